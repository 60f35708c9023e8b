// Placeholder art of the message window and the heal list: the button faces
// the login boxes do not already bring, the input strip and the injury
// icons.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddMessageWindowGraphics(DgSampleSet& set);
