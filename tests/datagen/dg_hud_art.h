// Placeholder art of the HUD windows: the status panels (backgrounds, the
// day strip of 360 pixels, the social toggle icons and the notice icons in
// their blink, normal and hover looks), the action bar with its fold tab and
// eight buttons in threes, the map bar's frame and plate, and the gesture
// menu with its eighteen buttons in threes. The countdown digits are the
// digit font 0 sets 243300 and 243360 of the window art.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddHudGraphics(DgSampleSet& set);
