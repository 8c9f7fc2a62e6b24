// What the real host has installed and the demo host stands in for: the
// settings controls, registered for this process only, the simulated boards
// beyond the driver's default one, and the store's settings of board 1.
#pragma once

void RegisterSimulatedControls();
void RevokeSimulatedControls();
// Board 2: a Lumera target (controller class 3000) with a CAN settings file.
// Board 1's store: its axes (count, list, names) and a find-reference
// sequence of three phases; its board type (8), settings type, settings name
// and initialization groups, current and defaults; its I/O counts and its
// axes' settings. In the driver's resource tables board 1 is at 0x300 with
// interrupt 10, board 2 at 0x308 with 11.
void SetUpSimulatedBoards();
