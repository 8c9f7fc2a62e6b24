// What the real host has installed and the demo host stands in for: the
// settings controls, registered for this process only.
#pragma once

void RegisterSimulatedControls();
void RevokeSimulatedControls();

// The simulated store's board 1 as the demo shows it: a board of type 8
// with its current settings and their defaults.
void SeedSimulatedStore();
