// Placeholder art of the family pet window and the family settings window:
// the window pictures (244330 with the feed slot's cell and the feed
// button's place drawn in, 244210) and their half-alpha plates (244331,
// 244211), the rename (244215-244217) and feed (244332-244334) buttons, the
// title row picture (244212), the leader mark (244213) and the right cells
// set (244214) and clear (244221). The larger ones show their numbers; a
// number some other art already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddFamilyGraphics(DgSampleSet& set);
