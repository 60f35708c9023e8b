// The pass grid of the loaded viewport: for each cell whether the own
// character may enter it (0), is stopped by it (1) or may always walk
// through it (2, declared passable by a tile).
#pragma once

#include "field/tile_remap.h"

#include <cstdint>

// The hit kind and footprint of a graphic number; 0 when it has none. The
// sprite manager's records by default; tests put a table of their own here.
extern int (*PassGraphicLookup)(int number, int* hitKind, int* east, int* north);
int lookupGraphicForPass(int number, int* hitKind, int* east, int* north);

void buildPassGrid(int x0, int y0, int x1, int y1, const uint16_t* ground, const uint16_t* objects,
                   const uint16_t* attributes, int16_t* grid);
// Map mode 1: blocked only where the attribute has bit 0x100.
void rebuildPassGrid(int x0, int y0, int x1, int y1, const uint16_t* ground, const uint16_t* objects,
                     const uint16_t* attributes, int16_t* grid);
// 1 outside the loaded viewport or on a blocked cell.
int isViewportCellBlocked(int x, int y);
