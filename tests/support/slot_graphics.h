// Graphic files of a test's own: slot 0 holds the graphics given, slot 3 is
// empty, and the sprite manager is built on them.
#pragma once

#include "datagen/dg_slot_files.h"

#include <vector>

// Writes g0/i0 (the graphics) and g3/i3 (empty) into the working folder and
// builds the sprite manager on them; false after a test failure.
bool loadSlotGraphics(const std::vector<DgGraphic>& slot0);
