// Graphic and graphic-information files through the sprite manager and the
// tile upload: the information file is read into the graphic table, and
// every graphic it names is read, decoded, given tiles from the pool and
// converted into them (plain, unfaded, and through an own-palette slot), as
// the renderer does when it first draws a graphic.
//
// The input is two parts (fuzz_harness.h): slot 0's graphic-information
// file and its graphic file. Slot 3's files (required) hold one graphic.
#include "fuzz_harness.h"

#include "base/draw_params.h"
#include "gfx/graphic_data.h"
#include "gfx/own_palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static BinPath GraphicPaths[BIN_SLOT_COUNT], InfoPaths[BIN_SLOT_COUNT];

static void put32(std::string& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out += (char)(v >> (8 * k));
}

static void setUp(void)
{
    fuzzStartDisplay();
    if (!allocSpriteTables())
        abort();
    allocOwnPalettes();
    for (int s = 0; s < BIN_SLOT_COUNT; ++s) {
        snprintf(GraphicPaths[s], BIN_PATH_SIZE, "g%d.bin", s);
        snprintf(InfoPaths[s], BIN_PATH_SIZE, "gi%d.bin", s);
    }
    // Slot 3: one plain graphic of 2 x 2 pixels, number 7.
    std::string rd = "RD";
    rd += '\0';
    rd += '\0';
    put32(rd, 2);
    put32(rd, 2);
    put32(rd, 20);
    rd += std::string("\x01\x02\x03\x04", 4);
    std::string info;
    put32(info, 0);
    put32(info, 0);
    put32(info, (uint32_t)rd.size());
    put32(info, 0);
    put32(info, 0);
    put32(info, 2);
    put32(info, 2);
    put32(info, 0);
    put32(info, 0);
    put32(info, 7);
    fuzzWriteFile("g3.bin", rd);
    fuzzWriteFile("gi3.bin", info);
}

static int32_t read32(const std::string& s, size_t at)
{
    return (int32_t)((uint32_t)(uint8_t)s[at] | (uint32_t)(uint8_t)s[at + 1] << 8 |
                     (uint32_t)(uint8_t)s[at + 2] << 16 | (uint32_t)(uint8_t)s[at + 3] << 24);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int started;
    if (!started) {
        started = 1;
        setUp();
    }
    std::vector<std::string> parts = fuzzSplitParts(data, size, 2);
    const std::string& info = parts[0];
    fuzzWriteFile("gi0.bin", info);
    fuzzWriteFile("g0.bin", parts[1]);
    if (initSprMgr(GraphicPaths, InfoPaths) != 0)
        abort();

    // The graphic indexes the records name (slot 0's base is 0), and slot
    // 3's one record after them.
    std::vector<int> indexes;
    size_t records = info.size() / GRAPHIC_INFO_RECORD_SIZE;
    for (size_t r = 0; r < records; ++r) {
        int32_t index = read32(info, r * GRAPHIC_INFO_RECORD_SIZE);
        if (index >= 0 && index < MAX_GRAPHICS)
            indexes.push_back(index);
    }
    if ((long long)records < MAX_GRAPHICS)
        indexes.push_back((int)records);

    DrawParams plain = {};
    DrawParams unfaded = {};
    unfaded.flags = DRAW_NO_FADE;
    for (int index : indexes) {
        short w, h, x, y;
        int east, north, kind, drawClass;
        getGraphicSize(index, &w, &h);
        getGraphicOffset(index, &x, &y);
        getGraphicTiles(index, &east, &north);
        getGraphicHitKind(index, &kind);
        getGraphicDrawClass(index, &drawClass);
        int number = getGraphicNo(index), again = -1;
        getGraphicIndex(number, &again);
        if (!loadGraphicSurface(index))
            continue;
        for (SurfaceTile* t = SpriteCache[index].tiles; t != nullptr; t = t->next) {
            uploadGraphicTile(&plain, index, t);
            uploadGraphicTile(&unfaded, index, t);
        }
    }
    // An own-palette slot that takes its colours from graphic number 7, or
    // from whatever slot 0 gave that number.
    ownPaletteGraphics[1] = 7;
    DrawParams own = {};
    own.ownPaletteSlot = 1;
    if (OwnPaletteSlots[1] != nullptr)
        OwnPaletteSlots[1]->paletteVersion = -1;
    checkOwnPalette(&own);

    // What this input wrote goes, so the next one starts on empty tables.
    for (int index : indexes) {
        SpriteInfoTable[index] = SpriteInfo{};
        SpriteCache[index] = SpriteCacheEntry{};
    }
    resetSurfaceTiles();
    DecodeBuffer = DecodeBufferState{-1, nullptr, 0, 0, 0};
    return 0;
}
