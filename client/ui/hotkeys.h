// Hot keys of the field and battle.
#pragma once

#include <cstdint>

enum { NAME_LABEL_MODES = 6 };

// The label shown over the own character, 0..5 (0 none); a hot key cycles it.
extern int16_t NameLabelMode;
