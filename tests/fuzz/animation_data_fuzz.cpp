// Animation, animation-information, coordinate and coordinate-information
// files together through the animation start, loading and stepping: the
// table is built from the information file, every animation it names is
// loaded with its coordinates and each of its actions is stepped through
// its frames (field and battle forms, held and looping, mirrored), with
// the own-palette slot a frame names checked as the renderer does.
//
// The input is four parts (fuzz_harness.h): slot 0's animation-information
// and animation files, and the coordinate-information and coordinate files
// that every slot uses. The graphic data are fixed: four graphics in slot
// 0 and two in slot 3.
#include "fuzz_harness.h"

#include "base/action.h"
#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "gfx/own_palette.h"
#include "gfx/sprmgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

enum {
    // Most steps of one action, and of one input.
    STEPS_PER_ACTION = 40,
    STEPS_PER_INPUT = 20000,
};

static void put32(std::string& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out += (char)(v >> (8 * k));
}

// Plain RD records of the given sizes and their information records
// (indexes from 0, numbers from firstNumber).
static void writeSlotGraphics(int slot, const std::vector<std::pair<int, int>>& sizes, int firstNumber)
{
    std::string graphics, info;
    for (size_t i = 0; i < sizes.size(); ++i) {
        int w = sizes[i].first, h = sizes[i].second;
        std::string rd = "RD";
        rd += '\0';
        rd += '\0';
        put32(rd, (uint32_t)w);
        put32(rd, (uint32_t)h);
        put32(rd, (uint32_t)(16 + w * h));
        for (int p = 0; p < w * h; ++p)
            rd += (char)(1 + p % 200);
        put32(info, (uint32_t)i);
        put32(info, (uint32_t)graphics.size());
        put32(info, (uint32_t)rd.size());
        put32(info, (uint32_t)-(w / 2));
        put32(info, (uint32_t)-h);
        put32(info, (uint32_t)w);
        put32(info, (uint32_t)h);
        put32(info, 0);
        put32(info, 0);
        put32(info, (uint32_t)(firstNumber + (int)i));
        graphics += rd;
    }
    char name[32];
    snprintf(name, sizeof name, "g%d.bin", slot);
    fuzzWriteFile(name, graphics);
    snprintf(name, sizeof name, "gi%d.bin", slot);
    fuzzWriteFile(name, info);
}

static void setUp(void)
{
    fuzzStartDisplay();
    for (int s = 0; s < BIN_SLOT_COUNT; ++s) {
        snprintf(BinFilePaths[BIN_GRAPHIC][s], BIN_PATH_SIZE, "g%d.bin", s);
        snprintf(BinFilePaths[BIN_GRAPHIC_INFO][s], BIN_PATH_SIZE, "gi%d.bin", s);
        snprintf(BinFilePaths[BIN_ANIME][s], BIN_PATH_SIZE, "a%d.bin", s);
        snprintf(BinFilePaths[BIN_ANIME_INFO][s], BIN_PATH_SIZE, "ai%d.bin", s);
        snprintf(BinFilePaths[BIN_COORD][s], BIN_PATH_SIZE, "Crd.bin");
        snprintf(BinFilePaths[BIN_COORD_INFO][s], BIN_PATH_SIZE, "CrdInfo.bin");
    }
    writeSlotGraphics(0, {{1, 1}, {70, 50}, {64, 48}, {5, 3}}, 1000);
    writeSlotGraphics(3, {{2, 2}, {9, 60}}, 2000);
    if (!allocSpriteTables() || initSprMgr(BinFilePaths[BIN_GRAPHIC], BinFilePaths[BIN_GRAPHIC_INFO]) != 0)
        abort();
    allocOwnPalettes();
    // A few own-palette slots take their colours from the graphics.
    ownPaletteGraphics[1] = 1000;
    ownPaletteGraphics[2] = 2001;
}

// Steps one action of an animation: up to STEPS_PER_ACTION steps in the
// field form (held or looping, mirrored or not) and as many in the battle
// form. Returns the steps taken.
static int stepAction(int number, int act, int dir, int variant)
{
    Action a;
    memset(&a, 0, sizeof a);
    a.animId = number;
    a.act = act;
    a.dir = dir;
    a.graphic = -1;
    a.animSpeed = 1 + variant * 37 % 200;
    a.drawParams.colour = -1;
    int steps = 0;
    for (; steps < STEPS_PER_ACTION; ++steps) {
        int r = stepAnimation(&a, 1 + variant * 13 % 150, variant & 1, (uint8_t)(variant & 2));
        DrawParams p = a.drawParams;
        checkOwnPalette(&p);
        getAnimationFrameOffset(&a, 0);
        getAnimationFrameOffset(&a, 1);
        if (r != 0)
            break;
    }
    memset(&a, 0, sizeof a);
    a.animId = number;
    a.act = act;
    a.dir = dir;
    a.animSpeed = 1 + variant * 29 % 300;
    a.drawParams.colour = -1;
    for (int k = 0; k < STEPS_PER_ACTION; ++k, ++steps)
        if (stepBattleAnimation(&a, variant & 1) != 0)
            break;
    return steps;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int started;
    if (!started) {
        started = 1;
        setUp();
    }
    std::vector<std::string> parts = fuzzSplitParts(data, size, 4);
    fuzzWriteFile("ai0.bin", parts[0]);
    fuzzWriteFile("a0.bin", parts[1]);
    fuzzWriteFile("CrdInfo.bin", parts[2]);
    fuzzWriteFile("Crd.bin", parts[3]);
    if (InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]) != ANIME_INIT_OK)
        return 0;
    openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
    if (AnimeCount < 0 || AnimeCount > ANIME_LIMIT)
        abort();

    int steps = 0;
    for (int row = 0; row < AnimeCount && steps < STEPS_PER_INPUT; ++row) {
        int number = ANIME_NUMBER_BASE + AnimeTable[row].number;
        if (getAnimationRow(AnimeTable[row].number) != row)
            abort();
        if (!loadAnimation(row) || AnimeTable[row].actions == nullptr)
            continue;
        int actions = AnimeTable[row].actionCount;
        for (int i = 0; i < actions && steps < STEPS_PER_INPUT; ++i) {
            // The action may be unloaded by a step (the cache reuses its
            // node), so its numbers are read before each.
            if (AnimeTable[row].actions == nullptr && !loadAnimation(row))
                break;
            const AnimeAction& action = AnimeTable[row].actions[i];
            steps += stepAction(number, action.act, action.dir, row + i);
        }
    }
    // A single graphic, and numbers without rows.
    steps += stepAction(1001, 0, 3, 2);
    steps += stepAction(ANIME_NUMBER_BASE + ANIME_LIMIT - 1, 0, 0, 0);
    releaseAnimationData();
    return 0;
}
