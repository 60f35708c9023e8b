// Placeholder art of the item description box and of the pet carried from
// the bank: the box's frame 244317 (250 x 145, a dark panel with a light
// border and a title rule) and the carried-pet marker 243141.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddItemPopupGraphics(DgSampleSet& set);
