// Placeholder art of the older gathering, treatment and split count
// windows: their window pictures, the repeat and run buttons, and the
// split count entry's pressed buttons, which are drawn at the window's
// centre and so carry their place in their offsets.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds those not made yet to slot 3 of the set.
void dgAddLegacyGatherGraphics(DgSampleSet& set);
