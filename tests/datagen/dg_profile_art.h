// Placeholder art of the profile page: its picture and own tab, the private
// mark over the portrait and a few catalog entry icons.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddProfileGraphics(DgSampleSet& set);
