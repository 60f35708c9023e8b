// The renderer's speed: one frame of 2,000 queued sprites of 64 x 48 and 300
// texts rendered into the 16-bit back buffer, with the layer sort and the
// tile uploads, in drawing mode 1 (blits) and 2 (3D device); the typical
// frame of 400 sprites and 100 texts of 10 characters; and 100 texts alone.
// Each beside its baseline in the same run: the sprites' visible rows copied
// with memcpy, clipped as the blits clip them. "Warm" frames find every
// graphic in its tiles; "Reconverted" frames raise the palette version
// first, so every tile is converted again (as in the opening logo and
// loading loops).
#include "base/frame_pacing.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "datagen/dg_slot_files.h"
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

enum { SPRITES = 2000, TEXTS = 300, SPRITE_W = 64, SPRITE_H = 48 };

void writeFile(const std::string& path, const DgBytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// 2,000 graphics of their own (numbers 1000 on), keyed pixels at the edges.
bool loadSpriteData(void)
{
    static bool loaded = false;
    if (loaded)
        return true;
    setenv("TOVI_HEADLESS", "1", 1);
    if (platInit() != PLAT_BACKEND_HEADLESS)
        return false;
    std::string dir = (std::filesystem::temp_directory_path() / "tovi-render-bench").string();
    std::filesystem::create_directories(dir);
    std::vector<DgGraphic> graphics;
    for (int i = 0; i < SPRITES; ++i) {
        DgGraphic g;
        g.graphicNo = 1000 + i;
        g.image = dgMakeImage(SPRITE_W, SPRITE_H, 0);
        for (int y = 0; y < SPRITE_H; ++y)
            for (int x = 0; x < SPRITE_W; ++x)
                g.image.pixels[(size_t)y * SPRITE_W + x] = (x + y + i) % 9 ? (uint8_t)(16 + (x * 3 + y + i) % 200) : 0;
        graphics.push_back(g);
    }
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
    // The texts are drawn with the real fonts (or their boxes when no font
    // file is found), as in the client.
    createFonts(0);
    loaded = true;
    return true;
}

bool startDisplay(int mode)
{
    releaseDirectDraw();
    WindowMode = 1;
    RequestedDrawMode = (int8_t)mode;
    return initDirectDraw() == 0 && getDrawMode() == mode && createWorkSurfaces() == 1;
}

int spriteX(int i)
{
    return (i * 37) % 600 - 20;
}

int spriteY(int i)
{
    return (i * 53) % 450 - 10;
}

void queueFrame(int sprites, int texts)
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    for (int i = 0; i < sprites; ++i)
        putSprite(spriteX(i), spriteY(i), i % 200, 1000 + i, 0, nullptr);
    for (int i = 0; i < texts; ++i)
        putText((i * 41) % 560, (i * 29) % 460, i % 6, i % 12, "Text 12345", 0);
    closeDisplayQueue();
}

void renderFrames(benchmark::State& state, int mode, bool reconvert, int sprites, int texts)
{
    if (!loadSpriteData() || !startDisplay(mode)) {
        state.SkipWithError("the display or the data could not start");
        return;
    }
    queueFrame(sprites, texts);
    renderDisplayQueue();   // the first frame decodes and uploads everything
    for (auto _ : state) {
        if (reconvert)
            paletteVersion++;
        queueFrame(sprites, texts);
        clearBackBuffer();
        renderDisplayQueue();
        FrameCounter++;
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sprites * SPRITE_W * SPRITE_H * 2);
    releaseDirectDraw();
}

void BM_RenderWarmBlit(benchmark::State& state) { renderFrames(state, 1, false, SPRITES, TEXTS); }
void BM_RenderWarmDevice(benchmark::State& state) { renderFrames(state, 2, false, SPRITES, TEXTS); }
void BM_RenderReconvertedBlit(benchmark::State& state) { renderFrames(state, 1, true, SPRITES, TEXTS); }
// The typical frame: 400 sprites and 100 texts.
void BM_TypicalFrameBlit(benchmark::State& state) { renderFrames(state, 1, false, 400, 100); }
// 100 texts of 10 characters alone (with their shadows).
void BM_HundredTexts(benchmark::State& state) { renderFrames(state, 1, false, 0, 100); }

// The baseline of the sprite frames: a 640 x 480 picture cleared (the
// frames clear the back buffer too), then the visible rows of as many 64 x 48
// sprites at the same places copied into it with memcpy, clipped as the
// blits clip them, each sprite from a source of its own (the frames read as
// many different graphics). The frames' texts and layer sort have no part in
// it: what the baseline leaves out is the renderer's own cost.
void BM_RowCopySprites(benchmark::State& state)
{
    const int sprites = (int)state.range(0);
    const size_t spriteBytes = (size_t)SPRITE_W * SPRITE_H * 2;
    std::vector<uint8_t> from(spriteBytes * (size_t)sprites, 1), to((size_t)640 * 480 * 2);
    int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        memset(to.data(), 0, to.size());
        for (int i = 0; i < sprites; ++i) {
            int x0 = std::max(spriteX(i), 0), x1 = std::min(spriteX(i) + SPRITE_W, 640);
            int y0 = std::max(spriteY(i), 0), y1 = std::min(spriteY(i) + SPRITE_H, 480);
            const uint8_t* sprite = from.data() + (size_t)i * spriteBytes;
            for (int y = y0; y < y1; ++y)
                memcpy(to.data() + (size_t)y * 1280 + (size_t)x0 * 2,
                       sprite + (size_t)(y - spriteY(i)) * SPRITE_W * 2 + (size_t)(x0 - spriteX(i)) * 2,
                       (size_t)(x1 - x0) * 2);
            bytes += (int64_t)(x1 - x0) * (y1 - y0) * 2;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * bytes);
}

BENCHMARK(BM_RowCopySprites)->Arg(SPRITES)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWarmBlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWarmDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderReconvertedBlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowCopySprites)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypicalFrameBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredTexts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
