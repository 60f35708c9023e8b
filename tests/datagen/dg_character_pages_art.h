// Placeholder art of the character pages and the family title chooser: the
// page background and plate, the pictures of the pages, the tabs in their
// normal, own and hovered looks, the element icons and bar pieces, the
// injury icons, the battle row marker and buttons, the titles page's
// buttons and rows, and the chooser's buttons, rows and picture.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddCharacterPagesGraphics(DgSampleSet& set);
