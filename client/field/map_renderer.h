// The map renderer.
#pragma once

// A world position (map units) on the screen, around the walk camera.
void worldToScreen(float wx, float wy, float* sx, float* sy);
void clearMapDrawLists(void);
void renderMap(int mode);
// After each drawn frame: the map origin becomes the previous frame's.
void saveMapOrigin(void);
