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

// Board 1's settings type, name and initialization groups, with their
// defaults (source 2) for Reset.
void SeedInitializationSettings() {
  const long board = 1;
  SimStore_SetInt(board, 0, 0, 128, 8);  // board type
  SimStore_SetInt(board, 0, 0, 139, 3);  // settings type: servo
  SimStore_SetString(board, 0, 0, 138, "Bench Test");
  const char* const names[] = {"Default", "Bench Test", "Production"};
  SimStore_SetSettingsNames(board, names, 3);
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

// Board 1's I/O counts, and each axis's type, binding, device id and
// encoder.
void SeedBoardResources() {
  const struct {
    long attribute, value;
  } counts[] = {{292, 4}, {1, 16}, {2, 8}, {3, 4}, {4, 2}, {5, 0}, {260, 12}, {261, 6}};
  for (const auto& c : counts) SimStore_SetInt(1, 0, 0, c.attribute, c.value);
  const long axisTypes[] = {3004, 3002, 1001, 3005};
  for (long axis = 1; axis <= 4; ++axis) {
    SimStore_SetInt(1, axis, 0, 289, axisTypes[axis - 1]);
    SimStore_SetInt(1, axis, 0, 290, 1);
    SimStore_SetInt(1, axis, 0, 293, axis + 6);
    SimStore_SetInt(1, axis, 0, 3, 1);
  }
}

}  // namespace

void RegisterSimulatedControls() { SimControls_RegisterAll(); }
void RevokeSimulatedControls() { SimControls_RevokeAll(); }

// Board 1's onboard memory: programs and buffers in FLASH and RAM, with
// descriptions and states, for the memory manager.
void SeedMemoryObjects() {
  struct Object {
    unsigned short number, type;
    unsigned long start, size;
    const char* description;
    unsigned short state;
  };
  static const Object objects[] = {
      {1, 1, 0x00400, 120, "Home all axes", 0},
      {2, 1, 0x100000, 64, "Pick and place", 1},
      {3, 1, 0x100200, 48, "Conveyor sync", 2},
      {10, 2, 0x02000, 256, "Cam profile X", 1},
      {11, 2, 0x100800, 512, "Contour buffer", 2},
      {12, 2, 0x101000, 32, "Spline points", 4},
  };
  const char* const program = "brisca_read_program_status_rtn";
  const char* const buffer = "brisca_check_buffer_rtn";
  unsigned short slot = 0;
  for (const Object& o : objects) {
    // The 12-byte record, little-endian: number, type (u16), start, size (u32).
    unsigned char record[12];
    const unsigned long fields[] = {o.number, o.type, o.start, o.size};
    const int widths[] = {2, 2, 4, 4};
    for (int f = 0, at = 0; f < 4; at += widths[f++])
      for (int b = 0; b < widths[f]; ++b)
        record[at + b] = static_cast<unsigned char>(fields[f] >> (8 * b));
    SimDriver_SetOutput("brisca_read_registry_rtn", 1, slot, 0, record, sizeof record);
    slot = static_cast<unsigned short>(slot + (slot == 2 ? 3 : 1));  // empty slots between
    SimDriver_SetOutput("brisca_read_description_rtn", 1, o.number, 0, o.description,
                        std::strlen(o.description));
    if (o.type == 1)
      SimDriver_SetOutputValue(program, 1, o.number, 0, o.state);
    else
      SimDriver_SetOutputValue(buffer, 1, o.number, 1, o.state);
  }
  SimDriver_SetOutputValue("brisca_getu32", 1, 0x300, 0, 1);  // program 1 starts by itself
}

void SetUpSimulatedBoards() {
  static const char kCanFile[] =
      "[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\nPORT= 3\nExtension= CC\n\n";
  SimDriver_SetBoard(2, 9, 3000, "Sim Lumera Target");
  SimDriver_SetLumeraFile(2, "c:\\vo-rt\\system\\dmCANZR.ini", kCanFile, std::strlen(kCanFile));
  SeedFindSequence();
  SeedInitializationSettings();
  SeedBoardResources();
  SeedMemoryObjects();
  // Side by side, so that one step of board 1's range or interrupt meets
  // board 2's.
  SimDriver_SetResourceInfo(0, 0, 0x300);
  SimDriver_SetResourceInfo(3, 0, 10);
  SimDriver_SetResourceInfo(0, 1, 0x308);
  SimDriver_SetResourceInfo(3, 1, 11);
}
