// Placeholder art of the catalog windows: the picker's chosen row (244483;
// its normal and hovered rows belong to the album art), its headings
// 246661-246663, the list window's hovered category button (246042), the
// search window's headings (246045, 246046), search button (246048, hovered
// 246047) and result rows (246058 shown, 246059 hovered, 246060 normal), and
// the category pictures 246100-246111 (sale and buy) and 246200-246205
// (description) the demo's lists name. Each shows its number; a number some
// other art already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddCatalogGraphics(DgSampleSet& set);
