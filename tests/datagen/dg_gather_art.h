// Placeholder art of the gathering window and the target-skill window:
// their backgrounds (244270 and 244287, 198 by 232), the working and result
// labels (244272, 244276) and the result label of window 13 (244286), the
// found item's frame (243139, 48 by 48 around its centre), the start
// (243051-243053), stop and close (243045-243047) and again (244273-244275)
// buttons, each 49 by 17 in its normal, held and hover colours.
#pragma once

#include "datagen/dg_sample_set.h"

void dgAddGatherGraphics(DgSampleSet& set);
