// Placeholder art of the older message, trade and exchange windows: the
// menu picture (23050, 292 by 260), the list picture (23330, 576 by 432),
// the OK buttons (23331, 23332 and the greyed 23333), the cancel buttons
// (23076, 23077), the page buttons (23022, 23023, 23026, 23027) and the plus
// and minus buttons (23020, 23021, 23024, 23025), each showing its number.
// A number some other art already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddLegacyMessageGraphics(DgSampleSet& set);
