// The auto-map and the mini map.
#pragma once

#include "gfx/graphic_data.h"

// Start-up: the auto-map colours from auto.dat, or built and saved.
void initAutoMapColor(const BinPath* infoPaths);
// Draws the auto-map at a screen position (the renderer's auto-map entry).
void drawAutoMap(int x, int y);
// Set when the auto-map is to be refreshed from the viewport (the renderer's
// reload asks for it).
extern int AutoMapRefreshRequest;
