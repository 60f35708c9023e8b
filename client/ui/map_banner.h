// The map-name banner (window 39): opened for a map entry or the play-time
// notice, closed 2,000 ms after the request.
#pragma once

enum {
    MAP_BANNER_SHOW_MS = 2000,
    MAP_BANNER_CONTROLS = 1,
};

struct ControlDef;
extern const ControlDef MapBannerControls[MAP_BANNER_CONTROLS];

// Runs right before the field's own banner step and at battle start: a
// request opens window 39 with one zoom and sound 56; no request cancels a
// pending opening.
void updateMapBanner(void);
// Drops the request and a pending opening.
void clearMapBannerRequest(void);
int updateMapBannerWindow(int arg);
