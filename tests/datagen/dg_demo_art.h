// Simple drawn pictures for the graphics the demo shows that the other
// placeholder sets leave out, so that none of them appears as the
// missing-picture box: the marker of the cell under the mouse (245401), the
// dagger's item icon (7000), the character page's face (241405) and the
// faces character creation builds from a face, its colour, eyes and mouth
// (the 100 numbers from each face's base on).
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddDemoPictures(DgSampleSet& set);
