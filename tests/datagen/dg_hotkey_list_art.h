// Placeholder art of the hot-key list: the window's background with its
// title band and the frame of its ten lines, and the four page tabs in
// their normal, pressed and hovered looks, each tab showing its page number.
// The close button, the scroll parts, the ten-line buttons and the rows are
// other windows' art.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddHotkeyListGraphics(DgSampleSet& set);
