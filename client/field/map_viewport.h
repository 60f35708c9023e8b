// The loaded viewport: 51 by 51 cells of the map's three layers around the
// own character, read from the map cache, and its pass grid.
#pragma once

#include <cstdint>

enum {
    VIEWPORT_SIDE = 51,
    VIEWPORT_CELLS = VIEWPORT_SIDE * VIEWPORT_SIDE,
    PASS_FREE = 0,
    PASS_BLOCKED = 1,
    PASS_KEPT_FREE = 2,
};

struct MapStrip {
    int16_t x1, y1, x2, y2;   // x2 and y2 exclusive
};

struct MapViewportData {
    int16_t x0, y0, x1, y1;
    int16_t width, height;
    uint16_t ground[VIEWPORT_CELLS];
    uint16_t objects[VIEWPORT_CELLS];
    uint16_t attributes[VIEWPORT_CELLS];
    int16_t pass[VIEWPORT_CELLS];
    int32_t loadedForX, loadedForY;   // -1, -1: stale
    MapStrip strips[2];
    int stripCount;
};
extern MapViewportData MapViewport;

// Cell deltas of the directions 0-7 (0 north, clockwise; y grows south).
extern const int DirDeltaX[8];
extern const int DirDeltaY[8];

// The viewport rectangle of the player cell (WalkState.playerX/Y), clipped to the map.
void updateViewport(void);
void clipToMap(int* x0, int* y0, int* x1, int* y1);
// The next render reloads the viewport from the cache.
void invalidateViewport(void);
// One attribute value into the loaded viewport at map cell (x, y), when inside.
void setViewportAttribute(int x, int y, uint16_t value);
// Loads the viewport's layers from the cache and rebuilds its pass grid, as
// the renderer's reload does; 0, or -1 when the cache cannot be read.
int reloadViewport(void);
