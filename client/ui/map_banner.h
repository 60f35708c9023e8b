// The map-name banner (window 39): opened for a map entry or the play-time
// notice, closed 2,000 ms after the request.
#pragma once

#include <cstdint>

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

// Window calls of the lower floors (the field's banner step, the battle's
// boxes) on the real window manager: the zoom's holder is emptied when the
// window opens; a holder whose zoom was already freed is only emptied.
enum { HELD_ZOOMS = 8 };
// The zooms handed out through a holder, by holder, with the handle that
// tells whether the zoom is still alive.
struct HeldZoom {
    void** holder;
    uint32_t zoom;   // ActionHandle
};
extern HeldZoom HeldZooms[HELD_ZOOMS];
int isWindowIdOpen(int id);
void openWindowZoomHeld(int id, int flags, int mode, void** holder);
void killWindowZoomHeld(void** holder);
