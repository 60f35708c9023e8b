// The renderer's speed: one frame of 2,000 queued sprites of 64 x 48 and 300
// texts rendered into the 16-bit back buffer, with the layer sort and the
// tile uploads, in drawing mode 1 (blits) and 2 (3D device), next to a plain
// copy of the same number of bytes. "Warm" frames find every graphic in its
// tiles; "Reconverted" frames raise the palette version first, so every tile
// is converted again (as in the opening logo and loading loops).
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

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

enum { SPRITES = 2000, TEXTS = 300, SPRITE_W = 64, SPRITE_H = 48 };
const size_t FRAME_BYTES = (size_t)SPRITES * SPRITE_W * SPRITE_H * 2;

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

void queueFrame(void)
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    for (int i = 0; i < SPRITES; ++i)
        putSprite((i * 37) % 600 - 20, (i * 53) % 450 - 10, i % 200, 1000 + i, 0, nullptr);
    for (int i = 0; i < TEXTS; ++i)
        putText((i * 41) % 560, (i * 29) % 460, i % 6, i % 12, "Text 12345", 0);
    closeDisplayQueue();
}

void renderFrames(benchmark::State& state, int mode, bool reconvert)
{
    if (!loadSpriteData() || !startDisplay(mode)) {
        state.SkipWithError("the display or the data could not start");
        return;
    }
    queueFrame();
    renderDisplayQueue();   // the first frame decodes and uploads everything
    for (auto _ : state) {
        if (reconvert)
            paletteVersion++;
        queueFrame();
        clearBackBuffer();
        renderDisplayQueue();
        FrameCounter++;
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)FRAME_BYTES);
    releaseDirectDraw();
}

void BM_RenderWarmBlit(benchmark::State& state) { renderFrames(state, 1, false); }
void BM_RenderWarmDevice(benchmark::State& state) { renderFrames(state, 2, false); }
void BM_RenderReconvertedBlit(benchmark::State& state) { renderFrames(state, 1, true); }

void BM_PlainCopySameBytes(benchmark::State& state)
{
    std::vector<uint8_t> from(FRAME_BYTES, 1), to(FRAME_BYTES);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), FRAME_BYTES);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)FRAME_BYTES);
}

BENCHMARK(BM_PlainCopySameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWarmBlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWarmDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderReconvertedBlit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
