// Hot keys of the field and battle.
#pragma once

// NameLabelMode, the label a hot key cycles.
#include "base/options.h"

// The global hot keys, read at the end of the window manager's pass.
void handleHotkeys(void);
