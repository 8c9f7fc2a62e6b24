// A stream that holds nothing: writes are dropped, reads fail.
#pragma once

#include <atlcom.h>

#include "vo/stream/IvoStream.h"

class CvoNULLStream : public CComObjectRootEx<CComMultiThreadModel>, public IvoStream {
public:
  BEGIN_COM_MAP(CvoNULLStream)
    COM_INTERFACE_ENTRY(IvoStream)
  END_COM_MAP()

  // Nothing read; the count is left as it was.
  STDMETHOD(Read)(void*, ULONG, ULONG*) override { return E_FAIL; }
  // The bytes are dropped; the count is left as it was.
  STDMETHOD(Write)(const void*, ULONG, ULONG*) override { return S_OK; }
  STDMETHOD(Seek)(LARGE_INTEGER, DWORD, ULARGE_INTEGER* newPosition) override {
    if (newPosition != nullptr) newPosition->QuadPart = 0;
    return S_OK;
  }
  STDMETHOD(SetSize)(ULARGE_INTEGER) override { return S_OK; }
  STDMETHOD(Flush)() override { return S_OK; }
};
