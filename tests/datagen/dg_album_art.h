// Placeholder art of the monster album: the list's and the page's
// backgrounds and plates, the row background and its hovered form, the new
// mark, the stars and badges of the page, and the page buttons. The digits
// are the window art's digit rows; the element pieces are the pet windows';
// the figures are the sample body animations.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddAlbumGraphics(DgSampleSet& set);
