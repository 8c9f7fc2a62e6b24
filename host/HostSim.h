// What the real host has installed and the demo host stands in for: the
// settings controls, registered for this process only.
#pragma once

void RegisterSimulatedControls();
void RevokeSimulatedControls();
