/*
 * Copies the simulated driver's recorded calls out afresh on each request, and can reduce that
 * copy to the texts with a given beginning.
 */
#include "DriverLog.h"

#include "sim_driver.h"

std::vector<SimCall> DriverLog() {
  std::vector<SimCall> calls;
  for (int i = 0, n = SimDriver_CallCount(); i < n; ++i) {
    SimCall c;
    if (SimDriver_GetCall(i, &c)) calls.push_back(c);
  }
  return calls;
}

std::vector<std::string> DriverCalls(const std::string& prefix) {
  std::vector<std::string> texts;
  for (const SimCall& c : DriverLog())
    if (std::string(c.text).compare(0, prefix.size(), prefix) == 0) texts.push_back(c.text);
  return texts;
}
