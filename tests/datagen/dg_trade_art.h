// Placeholder art of the trade window: the window (244360), the own offer's
// panels (244367 items, 244371 pets, 244369 gold), the partner's (244368,
// 244372, 244370), and the show (244361), confirm (244364) and retract
// (243042) buttons in their normal, held and hovered looks, each showing
// its number. A number some other art already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddTradeGraphics(DgSampleSet& set);
