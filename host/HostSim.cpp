#include "HostSim.h"

#include <cstring>

#include "sim_controls.h"
#include "sim_init.h"
#include "sim_driver.h"

void RegisterSimulatedControls() { SimControls_RegisterAll(); }
void RevokeSimulatedControls() { SimControls_RevokeAll(); }

void SetUpSimulatedBoards() {
  static const char kCanFile[] =
      "[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\nPORT= 3\nExtension= CC\n\n";
  SimDriver_SetBoard(2, 9, 3000, "Sim Lumera Target");
  SimDriver_SetLumeraFile(2, "c:\\vo-rt\\system\\dmCANZR.ini", kCanFile, std::strlen(kCanFile));
}

void SeedSimulatedStore() {
  const long board = 1;
  SimStore_SetInt(board, 0, 0, 128, 8);  // board type
  SimStore_SetInt(board, 0, 0, 139, 3);  // settings type: servo
  SimStore_SetString(board, 0, 0, 138, "Bench Test");
  // Initialization groups and options, current and defaults.
  struct Seed {
    long attribute, current, defaults;
  };
  static const Seed seeds[] = {
      {181, 0, 1}, {182, 1, 1}, {183, 1, 1}, {184, 1, 1}, {185, 1, 1}, {186, 0, 1},
      {187, 1, 1}, {192, 1, 1}, {203, 1, 1}, {286, 1, 1}, {287, 1, 1}, {188, 1, 0},
      {189, 0, 1}, {190, 1, 0}, {233, 1, 0}, {234, 0, 0},
  };
  for (const Seed& s : seeds) {
    SimStore_SetInt(board, 0, 0, s.attribute, s.current);
    SimStore_SetDefaultInt(board, 0, 0, s.attribute, s.defaults);
  }
}
