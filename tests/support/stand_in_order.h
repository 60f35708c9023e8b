// The order in which the client reached its stand-ins.
#pragma once

#include <string>
#include <vector>

// The stand-in calls since the last reset, oldest first, keeping only those
// named.
std::vector<std::string> callsAmong(const std::vector<std::string>& names);
