// What the real host has installed and the demo host stands in for: the
// settings controls, registered for this process only, and a store that
// holds a board's settings.
#pragma once

void RegisterSimulatedControls();
void RevokeSimulatedControls();

// Board 1's axes (count, list, names) and a find-reference sequence of three
// phases.
void SeedSimulatedStore();
