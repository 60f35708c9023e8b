// Placeholder art of the older guild book windows: their window pictures,
// the row and page buttons, the server pictures, the mail and pet-mail
// buttons, the title and details buttons and the rights mark.
#pragma once

#include "datagen/dg_sample_set.h"

void dgAddLegacyGuildGraphics(DgSampleSet& set);
