// Placeholder art of the bank window and the pet detail panel: the window
// background by mode, the left and right panels of items, pets and gold,
// the three tabs in their three looks, the pet row, the detail panel's frame
// and technique row, and the element bar pieces. A number some other art
// already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddBankGraphics(DgSampleSet& set);
