// A copy of the host plug-in's string module ("VOMotionUI.orx") whose every
// text starts with "[ui] ", built into bin\marked\. Loaded by full path for
// the object's lifetime, so a test sees which table a text came from.
#pragma once

#include <windows.h>

#include <string>

extern const char kHostMark[];  // "[ui] "

class MarkedHostStrings {
public:
  MarkedHostStrings();
  ~MarkedHostStrings();
  MarkedHostStrings(const MarkedHostStrings&) = delete;
  MarkedHostStrings& operator=(const MarkedHostStrings&) = delete;

  HMODULE module() const { return module_; }
  // Frees it before the object ends (for the not-loaded case afterwards).
  void Free();

private:
  HMODULE module_ = nullptr;
};
