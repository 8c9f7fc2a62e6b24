#include "HostSim.h"

#include <cstring>

#include "sim_controls.h"
#include "sim_driver.h"
#include "sim_init.h"

namespace {

void SeedFindSequence() {
  const long board = 1;
  const char* names[] = {"X", "Y", "Z", "U"};
  const long axes = 4;
  SimStore_SetInt(board, 0, 0, 0, axes);
  SimStore_SetInt(board, 0, 0, 247, axes);
  const long list[] = {1, 2, 3, 4};
  SimStore_SetArray(board, 0, 0, 258, list, axes);
  for (long a = 1; a <= axes; ++a) {
    SimStore_SetString(board, a, 0, 251, names[a - 1]);
    for (long attribute = 194; attribute <= 198; ++attribute)
      SimStore_SetDouble(board, a, 1, attribute, 0);
  }
  // Phase 1: home of X and Y; phase 2: index of X, center of Z; phase 3:
  // forward limit of U.
  SimStore_SetDouble(board, 1, 1, 194, 1);
  SimStore_SetDouble(board, 2, 1, 194, 1);
  SimStore_SetDouble(board, 1, 1, 195, 2);
  SimStore_SetDouble(board, 3, 1, 198, 2);
  SimStore_SetDouble(board, 4, 1, 196, 3);
}

}  // namespace

void RegisterSimulatedControls() { SimControls_RegisterAll(); }
void RevokeSimulatedControls() { SimControls_RevokeAll(); }

void SetUpSimulatedBoards() {
  static const char kCanFile[] =
      "[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\nPORT= 3\nExtension= CC\n\n";
  SimDriver_SetBoard(2, 9, 3000, "Sim Lumera Target");
  SimDriver_SetLumeraFile(2, "c:\\vo-rt\\system\\dmCANZR.ini", kCanFile, std::strlen(kCanFile));
  SeedFindSequence();
}
