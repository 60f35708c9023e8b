// Placeholder art of the family feed box: the window (245221, 567 by 339),
// the feed box panel (245220) and the bag panel (245222), each 273 by 280
// with its 20 cells outlined, and the not-storable overlay (23040) when no
// other art made it. A number some other art already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddFeedBoxGraphics(DgSampleSet& set);
