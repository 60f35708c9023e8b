// Placeholder art of the older item-skill and craft windows: their window
// pictures (23350-23355), the register, craft and item-skill buttons
// (23360-23374), the result button (23390, 23391), the recipe list's page
// arrows (23022, 23023, 23026, 23027) and the "not a material" mark
// (22739). A number some other art already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddLegacyCraftGraphics(DgSampleSet& set);
