#include "HostSim.h"

#include "sim_controls.h"
#include "sim_init.h"

void RegisterSimulatedControls() { SimControls_RegisterAll(); }
void RevokeSimulatedControls() { SimControls_RevokeAll(); }

void SeedSimulatedStore() {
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
