#include "HostSim.h"

#include <cstring>

#include "sim_controls.h"
#include "sim_driver.h"

void RegisterSimulatedControls() { SimControls_RegisterAll(); }
void RevokeSimulatedControls() { SimControls_RevokeAll(); }

void SetUpSimulatedBoards() {
  static const char kCanFile[] =
      "[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\nPORT= 3\nExtension= CC\n\n";
  SimDriver_SetBoard(2, 9, 3000, "Sim Lumera Target");
  SimDriver_SetLumeraFile(2, "c:\\vo-rt\\system\\dmCANZR.ini", kCanFile, std::strlen(kCanFile));
}
