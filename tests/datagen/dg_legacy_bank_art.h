// Placeholder art of the older bank window: its window and page pictures,
// the OK and cancel buttons, the cell markers, the pet popups, the count
// pad and the money pages' buttons.
#pragma once

#include "datagen/dg_sample_set.h"

void dgAddLegacyBankGraphics(DgSampleSet& set);
