// Hot keys of the field and battle.
#pragma once

// NameLabelMode, the label a hot key cycles.
#include "base/options.h"
