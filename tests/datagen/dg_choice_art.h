// Placeholder art of the pick lists, the choice box and the confirm dialog:
// the 66 by 17 buttons close (245320), yes (245323), no (245326), next
// (245329) and back (245332), each in its normal, pressed and hovered look
// and showing its number. A number some other art already holds is left to
// it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddChoiceGraphics(DgSampleSet& set);
