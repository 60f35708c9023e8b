// Placeholder art of the older settings pages and the gold drop pad: the
// window pictures (centred on the frame), the word page's tab markers and
// the pad's buttons, each placed by its offset from the frame centre where
// the window draws it, and the word page's end button.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set, skipping every number already made.
void dgAddLegacySettingsGraphics(DgSampleSet& set);
