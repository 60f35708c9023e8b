// Placeholder art of the older window set: the close box, the window
// pictures (each centred on its frame), the buttons (centred on their
// sprite point), pips, marks and icons of the album, pet, gesture and item
// windows. Each is a panel showing a shade of its own and its number.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddLegacyGraphics(DgSampleSet& set);
