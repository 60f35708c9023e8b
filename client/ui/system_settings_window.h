// The options of the system settings window (CursorKind, ItemMoveSetting,
// ScanLineSync, kept in the settings record).
#pragma once

#include "base/options.h"
