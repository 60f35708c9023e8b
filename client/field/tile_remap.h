// Map tile numbers to graphic numbers: layer values of 20,000 and more stand
// for the graphics from 220,000 on.
#pragma once

#include <cstdint>

enum { TILE_REMAP_SIZE = 65536 };

extern int32_t TileRemap[TILE_REMAP_SIZE];

// The table entry for 0 <= value < 65,536, the value itself otherwise.
int remapTileId(int value);
// Identity below 20,000, value + 200,000 from there on.
void resetTileRemap(void);
