// Placeholder art of the system settings window: its frame and plate, the
// menu buttons, the four panels' backgrounds and the buttons and switches on
// them, each in its looks. The close button, the volume arrows, the digits
// and the drawing-mode digits are other windows' art.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddSettingsGraphics(DgSampleSet& set);
