// The window system's map-name banner step.
#pragma once

enum { MAP_BANNER_SHOW_MS = 2000 };

// Runs right before the field's own banner step: the banner window 39
// closes 2,000 ms after the request, which ends with sound 57.
void updateMapBanner(void);
