#include "HostSim.h"

#include "sim_controls.h"

void RegisterSimulatedControls() { SimControls_RegisterAll(); }
void RevokeSimulatedControls() { SimControls_RevokeAll(); }
