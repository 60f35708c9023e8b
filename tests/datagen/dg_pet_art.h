// Placeholder art of the pet list and the pet pages: the list's background,
// panel and rows (normal and being dragged), the four state buttons in their
// three looks, the element bar pieces, the pages' background, panel, labels,
// tabs, ground button and technique row.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddPetGraphics(DgSampleSet& set);
