// Placeholder art of the player data sheet, the mini mail and the profile
// view: the mini-mail button (244251, hovered 244253; an envelope), the
// plate behind the mini mail's cost (246051) and the cost digits
// 245520-245529 where no other art gives them. A number some other art
// already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddPlayerSheetGraphics(DgSampleSet& set);
