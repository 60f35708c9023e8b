// Placeholder art of the older shop windows: their window pictures, the
// slot, page, OK and cancel buttons and the board's buttons.
#pragma once

#include "datagen/dg_sample_set.h"

void dgAddLegacyShopGraphics(DgSampleSet& set);
