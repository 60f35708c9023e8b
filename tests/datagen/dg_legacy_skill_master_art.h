// Placeholder art of the older skill master's windows: the menu and page
// pictures, the pet lesson's list, pet and slot pictures, the skill and slot
// marks, the cancel and page buttons. A number some other art already holds
// is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddLegacySkillMasterGraphics(DgSampleSet& set);
