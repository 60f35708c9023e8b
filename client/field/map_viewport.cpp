/*
 * Holds the rectangle of map cells loaded around the player. updateViewport moves the rectangle,
 * and reloadViewport then fills the layers from the cache and builds the pass grid from them.
 * Between the two calls the arrays still hold the earlier cells.
 */
#include "field/map_viewport.h"

#include "field/map_files.h"
#include "field/own_walk.h"
#include "field/pass_grid.h"

MapViewportData MapViewport = {0, 0, 0, 0, 0, 0, {}, {}, {}, {}, -1, -1, {}, 0};

const int DirDeltaX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int DirDeltaY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// The result can be inverted when the rectangle lies wholly off the map; updateViewport turns that
// into a size of 0.
void clipToMap(int* x0, int* y0, int* x1, int* y1)
{
    if (*x0 < 0)
        *x0 = 0;
    if (*y0 < 0)
        *y0 = 0;
    if (*x1 > CurrentMap.width)
        *x1 = CurrentMap.width;
    if (*y1 > CurrentMap.height)
        *y1 = CurrentMap.height;
}

void updateViewport(void)
{
    // 30 cells west and 20 east of the player, 20 north and 30 south.
    int x0 = WalkState.playerX - 30, x1 = WalkState.playerX + 21;
    int y0 = WalkState.playerY - 20, y1 = WalkState.playerY + 31;
    // At player x = 10 on a wide map, -20 to 31 becomes 0 to 31, a width of 31 instead of 51.
    clipToMap(&x0, &y0, &x1, &y1);
    MapViewport.x0 = (int16_t)x0;
    MapViewport.y0 = (int16_t)y0;
    MapViewport.x1 = (int16_t)x1;
    MapViewport.y1 = (int16_t)y1;
    MapViewport.width = (int16_t)(x1 > x0 ? x1 - x0 : 0);
    MapViewport.height = (int16_t)(y1 > y0 ? y1 - y0 : 0);
}

void invalidateViewport(void)
{
    MapViewport.loadedForX = -1;
    MapViewport.loadedForY = -1;
}

void setViewportAttribute(int x, int y, uint16_t value)
{
    if (x < MapViewport.x0 || x >= MapViewport.x1 || y < MapViewport.y0 || y >= MapViewport.y1)
        return;
    // Rows are width cells long, not always 51, matching the stride loadMapRect used.
    int i = (y - MapViewport.y0) * MapViewport.width + (x - MapViewport.x0);
    if (i >= 0 && i < VIEWPORT_CELLS)
        MapViewport.attributes[i] = value;
}

int reloadViewport(void)
{
    if (loadMapRect(CurrentMap.kind, CurrentMap.id, MapViewport.x0, MapViewport.y0, MapViewport.x1, MapViewport.y1,
                    MapViewport.ground, MapViewport.objects, MapViewport.attributes) != 0)
        return -1;
    if (CurrentMap.mode == 1)
        rebuildPassGrid(MapViewport.x0, MapViewport.y0, MapViewport.x1, MapViewport.y1, MapViewport.ground,
                        MapViewport.objects, MapViewport.attributes, MapViewport.pass);
    else
        buildPassGrid(MapViewport.x0, MapViewport.y0, MapViewport.x1, MapViewport.y1, MapViewport.ground,
                      MapViewport.objects, MapViewport.attributes, MapViewport.pass);
    // Marked only after a successful load, so a failed one is tried again.
    MapViewport.loadedForX = WalkState.playerX;
    MapViewport.loadedForY = WalkState.playerY;
    return 0;
}
