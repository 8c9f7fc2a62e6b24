// The driver stand-in's log, for expectations.
#pragma once

#include <string>
#include <vector>

#include "sim_common.h"

std::vector<SimCall> DriverLog();
// The texts of the calls whose text begins with `prefix`, in order.
std::vector<std::string> DriverCalls(const std::string& prefix = "");
