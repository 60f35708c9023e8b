/*
 * Turns the ground, object and attribute layers of a viewport into a grid of free, blocked and
 * kept-free cells, and answers whether a cell is blocked. buildPassGrid applies the whole ground
 * layer first and then the objects, with the attribute check ending each cell; rebuildPassGrid
 * replaces this with a plain attribute test in map mode 1. Graphics are looked up through the
 * PassGraphicLookup pointer, which can be exchanged.
 */
#include "field/pass_grid.h"

#include "field/map_files.h"
#include "field/map_viewport.h"
#include "gfx/sprmgr.h"

#include <cstring>

int lookupGraphicForPass(int number, int* hitKind, int* east, int* north)
{
    int index = 0;
    getGraphicIndex(number, &index);
    return getGraphicHitKind(index, hitKind) && getGraphicTiles(index, east, north);
}

int (*PassGraphicLookup)(int number, int* hitKind, int* east, int* north) = lookupGraphicForPass;

static void markCell(int16_t* cell)
{
    // Kept free outranks an ordinary block in either order: it survives this call and overwrites
    // an earlier block.
    if (*cell != PASS_KEPT_FREE)
        *cell = PASS_BLOCKED;
}

static int hitKindOf(int number)
{
    int kind = -1, east = 0, north = 0;
    // -1 matches neither kind 0 nor kind 2, so the callers leave the cell alone.
    if (!PassGraphicLookup(number, &kind, &east, &north))
        return -1;
    return kind;
}

// The small tile codes shared by both layers: 2, 5, 6, 9, 10 block, 4 keeps free.
static void applySmallCode(int v, int16_t* cell)
{
    if (v == 2 || v == 5 || v == 6 || v == 9 || v == 10)
        markCell(cell);
    else if (v == 4)
        *cell = PASS_KEPT_FREE;
}

void buildPassGrid(int x0, int y0, int x1, int y1, const uint16_t* ground, const uint16_t* objects,
                   const uint16_t* attributes, int16_t* grid)
{
    int width = x1 - x0, height = y1 - y0;
    memset(grid, 0, VIEWPORT_CELLS * sizeof(int16_t));
    // The grid is already cleared, so bounds that are empty or too large leave it all free.
    if (width <= 0 || height <= 0 || width * height > VIEWPORT_CELLS)
        return;
    for (int i = 0; i < width * height; i++) {
        int g = remapTileId(ground[i]);
        if (g >= 1000 || (g >= 60 && g <= 79)) {
            int kind = hitKindOf(g);
            if (kind == 0)
                markCell(&grid[i]);
            else if (kind == 2)
                grid[i] = PASS_KEPT_FREE;
        } else if (g == 0) {
            // Empty ground blocks by itself only with this attribute bit; the object pass may
            // still block it.
            if (attributes[i] & 0x4000)
                markCell(&grid[i]);
        } else {
            applySmallCode(g, &grid[i]);
        }
    }
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            int i = y * width + x;
            int o = remapTileId(objects[i]);
            if (o >= 1000) {
                int kind = -1, east = 0, north = 0;
                if (PassGraphicLookup(o, &kind, &east, &north) && (kind == 0 || kind == 2)) {
                    // The footprint grows east and north from the object's cell,
                    // reaching back into rows already done.
                    for (int j = 0; j < north && y - j >= 0; j++) {
                        for (int k = 0; k < east && x + k < width; k++) {
                            int16_t* cell = &grid[(y - j) * width + x + k];
                            if (kind == 0)
                                markCell(cell);
                            else
                                *cell = PASS_KEPT_FREE;
                        }
                    }
                }
            } else if (o >= 60 && o <= 79) {
                int kind = hitKindOf(o);
                if (kind == 0)
                    markCell(&grid[i]);
                else if (kind == 2)
                    grid[i] = PASS_KEPT_FREE;
            } else {
                applySmallCode(o, &grid[i]);
            }
            // Uses the raw ids, before remapping. A cell that a tile or footprint has kept free is
            // not touched.
            if (ground[i] == 0 && objects[i] == 0 && grid[i] == PASS_FREE)
                grid[i] = PASS_BLOCKED;
            // Written directly instead of through markCell, so it also overrides a kept-free mark
            // already there.
            if ((attributes[i] & 0xFF) == 1)
                grid[i] = PASS_BLOCKED;
        }
    }
}

void rebuildPassGrid(int x0, int y0, int x1, int y1, const uint16_t* ground, const uint16_t* objects,
                     const uint16_t* attributes, int16_t* grid)
{
    if (CurrentMap.mode == 1) {
        int cells = (x1 - x0) * (y1 - y0);
        memset(grid, 0, VIEWPORT_CELLS * sizeof(int16_t));
        for (int i = 0; i < cells && i < VIEWPORT_CELLS; i++)
            if (attributes[i] & 0x100)
                grid[i] = PASS_BLOCKED;
        return;
    }
    buildPassGrid(x0, y0, x1, y1, ground, objects, attributes, grid);
}

int isViewportCellBlocked(int x, int y)
{
    const MapViewportData& v = MapViewport;
    // x1 and y1 are exclusive. Cells outside count as blocked, which keeps the index below within
    // the grid and paths inside the viewport.
    if (x < v.x0 || x >= v.x1 || y < v.y0 || y >= v.y1)
        return 1;
    return v.pass[(y - v.y0) * v.width + (x - v.x0)] == PASS_BLOCKED;
}
