// The map renderer: the map's screen transforms and origin, and the frame's
// drawing of the map around the own character in both map modes.
#pragma once

#include "field/map_draw_lists.h"
#include "field/tile_remap.h"

#include <cstdint>

// Screen position of world (0, 0) this frame and in the frame drawn before,
// with the camera each was computed for.
struct MapOriginData {
    int32_t x, y;
    float cameraX, cameraY;
    int32_t prevX, prevY;
    float prevCameraX, prevCameraY;
};
extern MapOriginData MapOrigin;
// Set by the M handler when a received rectangle lies within 10 cells of the
// player: the next render reloads the viewport.
extern int MapRegionArrived;
// Set when a music marker cell was in view while the map was drawn (cleared
// at the start of every renderMap).
extern int MapMusicMarkerSeen;

// A world position (map units) on the screen, around the walk camera, and back.
void worldToScreen(float wx, float wy, float* sx, float* sy);
void screenToWorld(float sx, float sy, float* wx, float* wy);
void computeMapOrigin(void);
// After each drawn frame: the map origin becomes the previous frame's.
void saveMapOrigin(void);
// Field reset: origins zeroed, tile remap rebuilt.
void resetMapRenderer(void);

// Draws the map (ground into the display queue, everything standing through
// the depth lists); withMarkers 0 leaves music and ambient markers out.
// 0, or -1 when the viewport cannot be loaded (nothing drawn).
int renderMap(int withMarkers);
// The field mode's call: with markers.
int renderFieldMap(void);
// Loads the viewport, rebuilds the pass grid and queues only the ground on
// layer 5 (a redraw at once after the display was rebuilt). 0 or -1.
int drawMapGround(void);
