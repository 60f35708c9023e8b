// Placeholder art of the older trade window: its window picture, the page
// pictures of both halves, the show, trade-OK and cancel buttons, the gold
// page's pressed buttons and the pet detail pictures.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds those not made yet to slot 3 of the set.
void dgAddLegacyTradeGraphics(DgSampleSet& set);
