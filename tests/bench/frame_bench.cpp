// Whole frames as the client draws them, so that growth is measured every
// time: a field frame with N characters (10, 100, 500, 1,000) and a battle
// frame with 20 units and their effects, each from queuing to the finished
// 16-bit back buffer in drawing mode 1 (blits).
//
// The field frame: about 300 ground cells, 100 map objects, and the
// characters, each with its shadow; every fourth one a rider (a priority
// entry with its mount) with a name. 1,000 characters take about 2,900 of
// the display queue's 4,096 entries, so nothing is dropped. Every frame
// clears the depth lists and the queue, puts the entries, merges, sorts and
// renders, as the field does.
//
// The battle frame: the whole background picture, 20 units with shadows,
// life bars and names, and 40 effects (half of them half transparent).
//
// Beside each its baseline in the same run: the same frame's pictures
// copied row by row with memcpy into a cleared 640 x 480 picture, clipped as
// the blits clip them, each from a source of its own (as many sources as the
// frame reads) - what the frame could cost at best.
#include "base/frame_pacing.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "datagen/dg_slot_files.h"
#include "field/map_draw_lists.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/graphic_data.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "gfx/text_queue.h"
#include "plat_core.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The graphics: 1,000 unnumbered one-pixel records first, so the frame's
// pictures have the graphic indexes (1,000 on) that the map lists queue.
enum {
    PAD = 1000,
    GROUND = PAD,            // 8 ground diamonds 64 x 48
    OBJECT = GROUND + 8,     // 16 objects 64 x 96
    CHARACTER = OBJECT + 16, // 50 characters 40 x 64
    SHADOW = CHARACTER + 50, // 1 shadow 32 x 16
    MOUNT = SHADOW + 1,      // 10 mounts 64 x 64
    BACKGROUND = MOUNT + 10, // the battle background 640 x 480
    UNIT = BACKGROUND + 1,   // 20 units 64 x 80
    EFFECT = UNIT + 20,      // 10 effects 96 x 96
    GRAPHIC_COUNT = EFFECT + 10,
};

void writeFile(const std::string& path, const DgBytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

DgGraphic picture(int number, int w, int h, int seed, bool keyedCorners)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool keyed = keyedCorners && (std::abs(2 * x - w) * h + std::abs(2 * y - h) * w > w * h);
            g.image.pixels[(size_t)y * w + x] = keyed ? 0 : (uint8_t)(16 + (x * 3 + y + seed) % 200);
        }
    // Placed by its bottom middle, as characters and objects are.
    g.xOffset = -w / 2;
    g.yOffset = -h;
    return g;
}

bool loadFrameData(void)
{
    static bool loaded = false;
    if (loaded)
        return true;
    setenv("TOVI_HEADLESS", "1", 1);
    if (platInit() != PLAT_BACKEND_HEADLESS)
        return false;
    std::string dir = (std::filesystem::temp_directory_path() / "tovi-frame-bench").string();
    std::filesystem::create_directories(dir);
    std::vector<DgGraphic> graphics;
    for (int i = 0; i < PAD; ++i) {
        DgGraphic g;
        g.image = dgMakeImage(1, 1, 1);
        graphics.push_back(g);
    }
    int number = 10000;
    for (int i = 0; i < 8; ++i)
        graphics.push_back(picture(number++, 64, 48, i, true));
    for (int i = 0; i < 16; ++i)
        graphics.push_back(picture(number++, 64, 96, i, true));
    for (int i = 0; i < 50; ++i)
        graphics.push_back(picture(number++, 40, 64, i, true));
    graphics.push_back(picture(number++, 32, 16, 0, true));
    for (int i = 0; i < 10; ++i)
        graphics.push_back(picture(number++, 64, 64, i, true));
    DgGraphic background = picture(number++, 640, 480, 0, false);
    background.xOffset = background.yOffset = 0;
    graphics.push_back(background);
    for (int i = 0; i < 20; ++i)
        graphics.push_back(picture(number++, 64, 80, i, true));
    for (int i = 0; i < 10; ++i)
        graphics.push_back(picture(number++, 96, 96, i, true));
    DgSlotFiles s0 = dgBuildSlotFiles(graphics), s3 = dgBuildSlotFiles({});
    writeFile(dir + "/g0.bin", s0.graphic);
    writeFile(dir + "/i0.bin", s0.info);
    writeFile(dir + "/g3.bin", s3.graphic);
    writeFile(dir + "/i3.bin", s3.info);
    static BinPath graphicPaths[BIN_SLOT_COUNT], infoPaths[BIN_SLOT_COUNT];
    for (int s = 0; s < BIN_SLOT_COUNT; ++s) {
        snprintf(graphicPaths[s], BIN_PATH_SIZE, "%s/g%d.bin", dir.c_str(), s);
        snprintf(infoPaths[s], BIN_PATH_SIZE, "%s/i%d.bin", dir.c_str(), s);
    }
    if (!allocSpriteTables() || initSprMgr(graphicPaths, infoPaths) != 0)
        return false;
    for (int i = 1; i < 256; ++i)
        pixelTable16[i] = (uint16_t)(i * 257);
    createFonts(0);
    loaded = true;
    return true;
}

bool startDisplay(void)
{
    releaseDirectDraw();
    WindowMode = 1;
    RequestedDrawMode = 1;
    return initDirectDraw() == 0 && getDrawMode() == 1 && createWorkSurfaces() == 1;
}

// Screen position of map cell (cx, cy) with the camera on cell (16, 16).
int cellX(int cx, int cy)
{
    return 320 + 32 * ((cx - 16) + (cy - 16));
}

int cellY(int cx, int cy)
{
    return 240 + 24 * ((cy - 16) - (cx - 16));
}

void queueFieldFrame(int characters)
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    clearMapDrawLists();
    // The ground: the cells that reach the screen.
    for (int cy = 0; cy < 32; ++cy)
        for (int cx = 0; cx < 32; ++cx) {
            int sx = cellX(cx, cy), sy = cellY(cx, cy);
            if (sx > -32 && sx < 672 && sy > -24 && sy < 504)
                putSpriteIndex(sx, sy, 4, GROUND + (cx + cy) % 8, 0, nullptr);
        }
    // 100 objects scattered over the visible cells.
    for (int i = 0; i < 100; ++i) {
        int cx = 6 + i * 7 % 21, cy = 6 + i * 11 % 21;
        putObjectDrawEntry(OBJECT + i % 16, 64.0f * (float)cx, 64.0f * (float)cy, cellX(cx, cy), cellY(cx, cy),
                           nullptr);
    }
    // The crowd: on the visible cells, a few sharing one, walking half a
    // cell on now and then; every fourth a rider with a name.
    for (int i = 0; i < characters; ++i) {
        int cell = i * 193 % 441;
        int cx = 6 + cell % 21, cy = 6 + cell / 21;
        int step = i % 5 == 0 ? 16 : 0;
        int sx = cellX(cx, cy) + step, sy = cellY(cx, cy) - step / 2;
        bool rider = i % 4 == 0;
        int e = putMapCharacterEntry(CHARACTER + i % 50, 64.0f * (float)cx, 64.0f * (float)cy, sx, sy, rider ? 1 : 0,
                                     nullptr);
        attachMapDrawEntry(e, 0, SHADOW, sx, sy + 4, nullptr);
        if (rider) {
            attachMapDrawEntry(e, 0, MOUNT + i % 10, sx, sy + 8, nullptr);
            putText(sx - 20, sy - 80, 0, i % 8, "Rider 123", 0);
        }
    }
    mergeMapDrawLists();
    emitMapDrawEntries();
    closeDisplayQueue();
}

void queueBattleFrame(void)
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    DrawParams plain = {};
    plain.colour = -1;
    putSpriteIndex(0, 0, 1, BACKGROUND, 0, nullptr);
    for (int u = 0; u < 20; ++u) {
        // Two sides of ten, in two rows each.
        int x = (u < 10 ? 120 : 440) + (u % 5) * 40 - (u / 5 % 2) * 30;
        int y = 160 + (u % 5) * 50 + (u / 5 % 2) * 20;
        putSpriteIndex(x, y + 6, 20, SHADOW, 0, nullptr);
        putSpriteIndex(x, y, 30 + y / 10, UNIT + u, 2, &plain);
        putBox(x - 20, y - 90, x + 20, y - 87, 60, 40 + u, 1);
        putText(x - 20, y - 102, 1, u % 8, "Unit 1234", 0);
    }
    DrawParams half = plain;
    half.colour = (int32_t)0x80FFFFFFu;
    for (int i = 0; i < 40; ++i)
        putSpriteIndex(60 + i * 137 % 520, 120 + i * 71 % 320, 70 + i % 5, EFFECT + i % 10, 0, i % 2 ? &half : &plain);
    closeDisplayQueue();
}

struct Rect {
    int x, y, w, h;
};

// The pictures the queue holds, where they land (offsets applied).
std::vector<Rect> queuedRects(void)
{
    std::vector<Rect> rects;
    for (int k = 0; k < DisplayQueue.count; ++k) {
        const DisplayEntry& e = DisplayQueue.entries[k];
        if (e.kind != DISPLAY_SPRITE || e.graphic < PAD)
            continue;
        short w = 0, h = 0;
        getGraphicSize(e.graphic, &w, &h);
        rects.push_back({e.x, e.y, w, h});
    }
    return rects;
}

void frameLoop(benchmark::State& state, void (*queue)(int), int arg)
{
    if (!loadFrameData() || !startDisplay()) {
        state.SkipWithError("the display or the data could not start");
        return;
    }
    queue(arg);
    renderDisplayQueue();   // the first frame decodes and uploads everything
    state.counters["entries"] = DisplayQueue.count;
    for (auto _ : state) {
        queue(arg);
        clearBackBuffer();
        renderDisplayQueue();
        FrameCounter++;
    }
    releaseDirectDraw();
}

// The baseline: the same pictures copied, each from a source of its own.
void copyLoop(benchmark::State& state, void (*queue)(int), int arg)
{
    if (!loadFrameData()) {
        state.SkipWithError("the data could not load");
        return;
    }
    queue(arg);
    std::vector<Rect> rects = queuedRects();
    std::vector<size_t> from(rects.size());
    size_t total = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        from[i] = total;
        total += (size_t)rects[i].w * rects[i].h * 2;
    }
    std::vector<uint8_t> sources(total + 1, 1), to((size_t)640 * 480 * 2);
    for (auto _ : state) {
        memset(to.data(), 0, to.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& r = rects[i];
            int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, 640);
            int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, 480);
            if (x0 >= x1)
                continue;   // wholly left or right of the picture
            for (int y = y0; y < y1; ++y)
                memcpy(to.data() + (size_t)y * 1280 + (size_t)x0 * 2,
                       sources.data() + from[i] + ((size_t)(y - r.y) * r.w + (size_t)(x0 - r.x)) * 2,
                       (size_t)(x1 - x0) * 2);
        }
        benchmark::ClobberMemory();
    }
}

void queueBattle(int)
{
    queueBattleFrame();
}

void BM_FieldFrame(benchmark::State& state) { frameLoop(state, queueFieldFrame, (int)state.range(0)); }
void BM_FieldFrameRowCopy(benchmark::State& state) { copyLoop(state, queueFieldFrame, (int)state.range(0)); }
void BM_BattleFrame(benchmark::State& state) { frameLoop(state, queueBattle, 0); }
void BM_BattleFrameRowCopy(benchmark::State& state) { copyLoop(state, queueBattle, 0); }

BENCHMARK(BM_FieldFrameRowCopy)->Arg(10)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldFrame)->Arg(10)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameRowCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
