// What the real host has installed and the demo host stands in for: the
// settings controls, registered for this process only.
#pragma once

void RegisterSimulatedControls();
void RevokeSimulatedControls();

// Board 1's store as the simulated controller has it configured: its I/O
// counts, and each axis's type, device id and binding.
void SeedSimulatedStore();
