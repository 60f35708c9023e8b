// The map renderer.
#pragma once

void clearMapDrawLists(void);
void renderMap(int mode);
// After each drawn frame: the map origin becomes the previous frame's.
void saveMapOrigin(void);
