/*
 * Builds the graphics and the map that renderer tests draw. Small helpers paint diamonds and
 * blocks, which are gathered into one ordered list and handed to loadSlotGraphics. A scene is then
 * set up by writing a map file and filling the global map, walk and camera state to match it. Load
 * the graphics before asking msIndex for a scene number, since it looks the number up in the
 * loaded sprites.
 */
#include "map_scene.h"
#include "slot_graphics.h"

#include "base/options.h"
#include "datagen/dg_art.h"
#include "datagen/dg_bytes.h"
#include "datagen/dg_map.h"
#include "datagen/dg_slot_files.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "gfx/sprmgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// A new file (dgWriteFile): the old one may be a hard link into a
// generated set.
void writeFile(const std::string& path, const DgBytes& bytes)
{
    dgWriteFile(path, bytes, nullptr);
}

DgGraphic blank(int number)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(1, 1, 0);
    return g;
}

// A 64 x 48 diamond centred on the cell's point, with a darker rim.
DgGraphic diamond(int number, uint8_t fill, uint8_t rim)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(64, 48, 0);
    for (int y = 0; y < 48; ++y) {
        // Half the row's width, growing to the middle and shrinking again: 1 at y = 0, 32 at y =
        // 23 and 24, and 1 at y = 47. Rows are thus 2 to 64 pixels wide.
        int half = y < 24 ? (y + 1) * 32 / 24 : (48 - y) * 32 / 24;
        for (int x = 32 - half; x < 32 + half; ++x) {
            // Two pixels at each end of the row. The right end is exclusive, hence <= 2 there
            // against < 2 on the left.
            bool edge = x - (32 - half) < 2 || (32 + half) - x <= 2;
            g.image.pixels[(size_t)y * 64 + x] = edge ? rim : fill;
        }
    }
    g.xOffset = -32;
    g.yOffset = -24;
    return g;
}

// An upright block standing on its footprint: w wide, h high, its bottom
// centre at the cell's point plus (dx, dy).
DgGraphic block(int number, int w, int h, int dx, int dy, uint8_t fill, uint8_t rim, int east, int north,
                int attribute)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(w, h, 0);
    dgFillRect(g.image, 0, 0, w, h, fill);
    dgFrameRect(g.image, 0, 0, w, h, 2, rim);
    // A small mark at the bottom centre, just above the two-pixel frame, shows where the block
    // stands.
    dgFillRect(g.image, w / 2 - 2, h - 6, 4, 4, rim);
    // The offsets put the bottom centre at (dx, dy). The 3 x 1 object, 120 x 60 with (32, -24),
    // gets xOffset -28 and yOffset -84.
    g.xOffset = -w / 2 + dx;
    g.yOffset = -h + dy;
    g.tilesEast = (uint8_t)east;
    g.tilesNorth = (uint8_t)north;
    g.attribute = (uint16_t)attribute;
    return g;
}

} // namespace

bool loadMapSceneGraphics(void)
{
    std::vector<DgGraphic> slot0;
    slot0.push_back(blank(0));   // index 0: numbers without a record
    // With the blank before them these fill positions 0 to 999, so the anchor is entry 1000.
    // Adding or dropping one shifts every graphic after it.
    for (int i = 1; i < 1000; ++i)
        slot0.push_back(blank(0));
    slot0.push_back(blank(MS_ANCHOR));
    slot0.push_back(diamond(MS_GROUND, 120, 100));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            slot0.push_back(diamond(MS_GROUND_CELL + 10 * x + y, (uint8_t)(130 + 3 * x + y), 100));
    slot0.push_back(diamond(MS_GROUND_UNDER, 200, 60));
    slot0.push_back(diamond(MS_GROUND_4999, 170, 60));
    slot0.push_back(diamond(MS_GROUND_5010, 175, 60));
    slot0.push_back(diamond(MS_GROUND_HIGH, 40, 20));
    slot0.push_back(block(MS_OBJECT_1X1, 30, 70, 0, 0, 80, 10, 1, 1, 0));
    slot0.push_back(block(MS_OBJECT_2X2, 100, 110, 0, 24, 90, 12, 2, 2, 0));
    slot0.push_back(block(MS_OBJECT_3X1, 120, 60, 32, -24, 60, 14, 3, 1, 0));
    slot0.push_back(block(MS_OBJECT_CLASS3, 50, 40, 0, -40, 230, 16, 1, 1, 300));
    slot0.push_back(block(MS_OBJECT_WIDE, 240, 30, 100, 0, 66, 18, 1, 1, 0));
    slot0.push_back(block(MS_CHARACTER, 24, 56, 0, 0, 210, 1, 1, 1, 0));
    slot0.push_back(block(MS_CHARACTER_2, 24, 56, 0, 0, 190, 3, 1, 1, 0));
    slot0.push_back(block(MS_SHADOW, 36, 12, 0, 6, 2, 2, 1, 1, 0));
    slot0.push_back(block(MS_MARK, 12, 12, 0, -60, 250, 5, 1, 1, 0));
    DgGraphic sheet;
    sheet.graphicNo = MS_CUT_SHEET;
    sheet.image = dgMakeImage(256, 128, 0);
    // A checkerboard of 16-pixel squares, 60 or 140, brightened by 1 every 32 columns, so a
    // cut-out's pixels hint at where on the sheet it came from.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            sheet.image.pixels[(size_t)y * 256 + x] = (uint8_t)(((x / 16 + y / 16) % 2 ? 140 : 60) + x / 32);
    slot0.push_back(sheet);
    slot0.push_back(block(MS_CUT_ANIMATED, 20, 40, 0, 0, 245, 9, 1, 1, 0));
    return loadSlotGraphics(slot0);
}

int msIndex(int number)
{
    int index = 0;
    getGraphicIndex(number, &index);
    return index;
}

bool useMapScene(const std::string& description, int mode, int px, int py)
{
    DgMap map = dgParseMap(description);
    // Must name the same folder as the paths written below, which are relative to the working
    // folder.
    strcpy(MapFolder, "map");
    std::filesystem::create_directories("map/0");
    writeFile("map/0/" + std::to_string(map.id) + ".dat", dgMapCacheFile(map));
    // Cleared first so that nothing of an earlier scene's map remains in fields not set here.
    CurrentMap = {};
    CurrentMap.kind = map.kind;
    CurrentMap.id = map.id;
    CurrentMap.width = map.width;
    CurrentMap.height = map.height;
    CurrentMap.mode = mode;
    WalkState.playerX = px;
    WalkState.playerY = py;
    // The camera counts 64 units to a cell, so px = 5 gives 320.
    WalkState.cameraX = 64.0f * (float)px;
    WalkState.cameraY = 64.0f * (float)py;
    updateViewport();
    // Comes last, so the viewport is left marked stale after the position update.
    invalidateViewport();
    return true;
}
