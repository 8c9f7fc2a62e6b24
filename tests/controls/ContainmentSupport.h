// Shared by the containment tests: COM and the stand-in controls set up
// once for the process (as a host does: OleInitialize, the class objects,
// AfxEnableControlContainer), a reset of the stand-ins around every test,
// and helpers to read a hosted control.
#pragma once

#include "DialogGeometry.h"

#include <windows.h>

#include <string>
#include <vector>

#include "sim_controls.h"

// The texts of an instance's log entries (0: every instance), in order.
std::vector<std::string> ControlLog(int instance);

// The stand-in hosted at `ctrlId` of the dialog (0 when there is none) and
// its state.
int HostedInstance(HWND dialog, int ctrlId);
SimControlInfo HostedInfo(HWND dialog, int ctrlId);


// The thread's locale for the lifetime of the object.
class ThreadLocale {
 public:
  explicit ThreadLocale(LANGID lang);
  ~ThreadLocale();

 private:
  LCID previous_;
};
