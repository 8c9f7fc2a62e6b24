// Holds an HRESULT; assigning a failure throws it as a long.
#pragma once

#include <windows.h>

class CvoHResult {
public:
  CvoHResult() = default;

  CvoHResult& operator=(HRESULT hr) {
    hr_ = hr;
    if (FAILED(hr)) throw static_cast<long>(hr);
    return *this;
  }

  HRESULT value() const { return hr_; }
  operator HRESULT() const { return hr_; }

private:
  HRESULT hr_ = S_OK;
};
