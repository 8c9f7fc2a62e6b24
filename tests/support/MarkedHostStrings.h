// A copy of the host plug-in's string module ("VOMotionUI.orx") whose every
// text starts with "[ui] ", and one of the sibling module's
// ("VOMCInteractive.orx") with "[mci] ", built into bin\marked\. Loaded by
// full path for the object's lifetime, so a test sees which table a text
// came from.
#pragma once

#include <windows.h>

#include <string>

extern const char kHostMark[];         // "[ui] "
extern const char kInteractiveMark[];  // "[mci] "

class MarkedHostStrings {
public:
  MarkedHostStrings() : MarkedHostStrings("VOMotionUI.orx") {}
  ~MarkedHostStrings();
  MarkedHostStrings(const MarkedHostStrings&) = delete;
  MarkedHostStrings& operator=(const MarkedHostStrings&) = delete;

  HMODULE module() const { return module_; }
  // Frees it before the object ends (for the not-loaded case afterwards).
  void Free();

protected:
  explicit MarkedHostStrings(const char* file);

private:
  HMODULE module_ = nullptr;
};

class MarkedInteractiveStrings : public MarkedHostStrings {
public:
  MarkedInteractiveStrings() : MarkedHostStrings("VOMCInteractive.orx") {}
};
