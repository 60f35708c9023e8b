/*
 * Draws the map around the player on a 640 x 480 screen, one cell step being 32 pixels across and
 * 24 up or down. renderMap reloads a stale viewport, fixes the map origin for the frame, walks the
 * loaded cells, then merges and emits the depth lists that the walk filled. Ground goes straight
 * to the display queue and objects to the depth lists. CurrentMap.mode chooses between plain tiles
 * and cut records. saveMapOrigin must run before the next computeMapOrigin, or the previous
 * frame's origin is lost.
 */
#include "field/map_renderer.h"

#include "field/auto_map.h"
#include "field/cut_objects.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "field/walk_strip_wait.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "sound/bgm.h"
#include "sound/env_sound.h"

MapOriginData MapOrigin;
int MapRegionArrived;
int MapMusicMarkerSeen;

enum {
    GROUND_UNDER_FIRST = 5000,   // ground tiles drawn under everything else
    GROUND_UNDER_LAST = 5009,
    LAYER_GROUND_UNDER = 1,
    LAYER_GROUND = 5,
};

// The camera sits at (320, 240) and a cell is 64 units wide. One cell east of the camera lands at
// (352, 216), one cell south at (352, 264).
void worldToScreen(float wx, float wy, float* sx, float* sy)
{
    float u = (wx - WalkState.cameraX) / 64.0f;
    float v = (wy - WalkState.cameraY) / 64.0f;
    *sx = 32.0f * (u + v) + 320.0f;
    *sy = 24.0f * (v - u) + 240.0f;
}

// Scaling dy by 4/3 gives both axes 32 units a cell, so that dx - dy is the eastward distance.
// (352, 216) gives dx 32 and dy -32: 64 units east, 0 south.
void screenToWorld(float sx, float sy, float* wx, float* wy)
{
    float dx = sx - 320.0f;
    float dy = (sy - 240.0f) * 4.0f / 3.0f;
    *wx = dx - dy + WalkState.cameraX;
    *wy = dx + dy + WalkState.cameraY;
}

// Rounding happens once, here, and traverseViewport adds whole steps of 32 and 24, so neighbouring
// cells keep exact spacing while the camera moves.
void computeMapOrigin(void)
{
    float sx = 0, sy = 0;
    worldToScreen(0, 0, &sx, &sy);
    MapOrigin.x = (int32_t)(sx + 0.5f);
    MapOrigin.y = (int32_t)(sy + 0.5f);
    MapOrigin.cameraX = WalkState.cameraX;
    MapOrigin.cameraY = WalkState.cameraY;
}

void saveMapOrigin(void)
{
    MapOrigin.prevX = MapOrigin.x;
    MapOrigin.prevY = MapOrigin.y;
    MapOrigin.prevCameraX = MapOrigin.cameraX;
    MapOrigin.prevCameraY = MapOrigin.cameraY;
}

void resetMapRenderer(void)
{
    MapOrigin = {};
    resetTileRemap();
}

namespace {

// The reload at the start of a frame when the player changed cell or a
// rectangle near the player arrived; -1 when the cache cannot be read.
int reloadMapIfStale(void)
{
    if (MapViewport.loadedForX == WalkState.playerX && MapViewport.loadedForY == WalkState.playerY && !MapRegionArrived)
        return 0;
    // This reads the rectangle last set by updateViewport and does not move it. On failure
    // MapRegionArrived stays set, so the next frame tries again.
    if (reloadViewport() != 0)
        return -1;
    int direction = 0;
    if (walkWaitsForMapStrips(&direction)) {
        // While edges are still missing, the auto-map refresh is held back.
        if (!findMissingEdges(direction)) {
            endMapStripWait();
            AutoMapRefreshRequest = 1;
        }
    } else {
        AutoMapRefreshRequest = 1;
    }
    MapRegionArrived = 0;
    return 0;
}

// Music (200-249) and ambient sound (250-299) markers of a cell layer value.
void mapMarker(int value, int sx, int sy)
{
    // Markers lie below 1000, where putGround draws nothing, so drawPlainCell can hand the same
    // value to both.
    if (value >= 250 && value <= 299) {
        addEnvSound(value, sx, sy);
    } else if (value >= 200 && value <= 249) {
        requestBgm(value);
        bgmChangePending = 1;
        MapMusicMarkerSeen = 1;
    }
}

void putGround(int g, int sx, int sy, int groundOnly)
{
    if (g < 1000 || sx < -32 || sx >= 672 || sy < -24 || sy >= 504)
        return;
    // Ground 5000 to 5009 goes under the rest, except in a ground-only pass, which puts all ground
    // on layer 5.
    int layer = !groundOnly && g >= GROUND_UNDER_FIRST && g <= GROUND_UNDER_LAST ? LAYER_GROUND_UNDER : LAYER_GROUND;
    putSprite(sx, sy, layer, g, 0, nullptr);
}

void drawPlainCell(int x, int y, int i, int sx, int sy, int withMarkers)
{
    int g = remapTileId(MapViewport.ground[i]);
    putGround(g, sx, sy, 0);
    if (withMarkers)
        mapMarker(g, sx, sy);

    int o = remapTileId(MapViewport.objects[i]);
    if (o >= 1000) {
        int index = 0;
        getGraphicIndex(o, &index);
        short ox = 0, oy = 0, w = 0, h = 0;
        getGraphicOffset(index, &ox, &oy);
        getGraphicSize(index, &w, &h);
        int left = sx + ox, top = sy + oy;
        // Objects are tested by their real picture bounds, since one can reach into view from a
        // cell that is itself off screen.
        if (left < 640 && left + w > 0 && top < 480 && top + h > 0)
            putMapObject(index, 64.0f * (float)x, 64.0f * (float)y, sx, sy, nullptr);
    } else if (withMarkers && o == 1) {
        int index = 0;
        getGraphicIndex(1, &index);
        putMapCharacterEntry(index, 64.0f * (float)x, 64.0f * (float)y, sx, sy, 0, nullptr);
    } else if (withMarkers) {
        mapMarker(o, sx, sy);
    }
}

DrawParams cutParams(const CutRecord* r)
{
    DrawParams p = {};
    p.srcX = (int16_t)(r->srcX - 320);
    p.srcY = (int16_t)(r->srcY - 240);
    p.srcWidth = r->srcWidth;
    p.srcHeight = r->srcHeight;
    p.colour = -1;
    p.useSrcRect = 1;
    return p;
}

void putCutGround(int v, int sx, int sy)
{
    const CutRecord* r = cutRecordOfLayerValue(v);
    // The test uses the cell's position before the record's offset is applied, with wider left and
    // top margins than putGround.
    if (r == nullptr || sx < -64 || sx >= 672 || sy < -48 || sy >= 504)
        return;
    DrawParams p = cutParams(r);
    putSpriteAt(sx - r->offsetX, sy - r->offsetY, LAYER_GROUND, r->graphicNo, 0, 1, &p);
}

void drawCutCell(int x, int y, int i, int sx, int sy)
{
    putCutGround(MapViewport.ground[i], sx, sy);

    const CutRecord* r = cutRecordOfLayerValue(MapViewport.objects[i]);
    if (r == nullptr)
        return;
    if (r->kind == 0) {
        int index = 0;
        getGraphicIndex(r->graphicNo, &index);
        DrawParams p = cutParams(r);
        putMapObject(index, 64.0f * (float)x, 64.0f * (float)y, sx - r->offsetX, sy - r->offsetY, &p);
    } else if (r->kind == 1) {
        // The per-cell table covers 399 x 399 cells; cells beyond it get no
        // Action (and their animated object is not drawn).
        if (x < 0 || y < 0 || x >= CUT_MAP_SIDE || y >= CUT_MAP_SIDE)
            return;
        CutCellAction& c = CutCellActions[x * CUT_MAP_SIDE + y];
        // The first visit creates the Action and sets its offset; later visits draw it. hasAction
        // is set even if creation fails, so a failure is not retried each frame.
        if (c.hasAction == 0) {
            c.hasAction = 1;
            c.action = createCutObjectAction(r->graphicNo, x, y);
            if (c.action != nullptr)
                setCutObjectOffset(c.action, r->offsetX, r->offsetY);
        } else if (c.action != nullptr) {
            drawCutObjectAction(c.action);
        }
    }
}

// Visits the viewport's cells in horizontal screen rows from the bottom of
// the screen to the top, each row from right to left. mode: 0 ground only,
// 1 everything without markers, 2 with markers.
void traverseViewport(int mode)
{
    const MapViewportData& v = MapViewport;
    // The cell index below must stay inside the viewport arrays.
    if (v.width <= 0 || v.height <= 0 || v.width * v.height > VIEWPORT_CELLS)
        return;
    int cut = CurrentMap.mode == 1;
    // Cells with equal y - x share a screen row. For a 3 x 3 viewport at (0, 0) the rows are
    // (0,2); (1,2) (0,1); (2,2) (1,1) (0,0); (2,1) (1,0); (2,0). The start runs east along the
    // south edge, then north along the east edge.
    int rowX = v.x0, rowY = v.y1 - 1;
    while (rowX < v.x1 && rowY >= v.y0) {
        for (int x = rowX, y = rowY; x >= v.x0 && y >= v.y0; x--, y--) {
            int i = (y - v.y0) * v.width + (x - v.x0);
            int sx = MapOrigin.x + 32 * (x + y);
            int sy = MapOrigin.y + 24 * (y - x);
            if (mode == 0) {
                if (cut)
                    putCutGround(v.ground[i], sx, sy);
                else
                    putGround(remapTileId(v.ground[i]), sx, sy, 1);
            } else if (cut) {
                drawCutCell(x, y, i, sx, sy);
            } else {
                drawPlainCell(x, y, i, sx, sy, mode == 2);
            }
        }
        if (rowX + 1 < v.x1)
            rowX++;
        else
            rowY--;
    }
}

} // namespace

// The origin must be computed before the traversal, which places cells by it. Emitters are fed
// last, after mapMarker has added the ambient sounds in view. Map mode 1 ignores markers.
int renderMap(int withMarkers)
{
    MapMusicMarkerSeen = 0;
    if (reloadMapIfStale() != 0)
        return -1;
    computeMapOrigin();
    traverseViewport(withMarkers ? 2 : 1);
    mergeMapDrawLists();
    emitMapDrawEntries();
    MapViewport.loadedForX = WalkState.playerX;
    MapViewport.loadedForY = WalkState.playerY;
    feedEnvEmitters();
    return 0;
}

int renderFieldMap(void)
{
    return renderMap(1);
}

// Reloads without a staleness test but leaves MapRegionArrived set, so a pending rectangle still
// makes the next renderMap reload and refresh the auto map.
int drawMapGround(void)
{
    if (reloadViewport() != 0)
        return -1;
    computeMapOrigin();
    traverseViewport(0);
    return 0;
}
