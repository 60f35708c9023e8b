// Placeholder art of the battle's command input: the command bar's four
// backgrounds (244160-244163, 299 by 69), its buttons in threes of normal,
// chosen and hovered (244164-244187, 64 by 20, each kind its own colour and
// a mark per state), and the countdown's twenty digits (22160-22169 from ten
// seconds up, 22170-22179 below, 28 by 36).
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddCommandBarGraphics(DgSampleSet& set);
