// Placeholder art of the older status, skill list, skill ability and map
// windows: their pictures (centred on the frame), buttons (centred on their
// sprite point), row pictures and marks. Each is a panel with a shade of its
// own and its number.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set, skipping every number already made.
void dgAddLegacyStatusGraphics(DgSampleSet& set);
