// Placeholder art of the older address book, its mail windows, the item
// choices for stamp, bury and pet mail, and the older battle result and
// duel record: window pictures, buttons, server icons and marks.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds those not made yet to slot 3 of the set.
void dgAddLegacyAddressGraphics(DgSampleSet& set);
