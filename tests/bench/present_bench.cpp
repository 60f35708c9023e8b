// One idle frame from the back buffer to the screen: presenting a picture
// that did not change (the title screen between two blinks of the caret)
// and one that did (one pixel, the caret), beside a copy of the back
// buffer's bytes in the same run. In a real window when a display is there
// (DISPLAY set, TOVI_HEADLESS unset: the label says "sdl"), headless
// otherwise.
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

bool openDisplay(benchmark::State& state)
{
    static int backend = -1;
    if (backend < 0) {
        backend = platInit();
        if (backend == PLAT_BACKEND_SDL && platCreateMainWindow("present bench", CP_BIG5, 1, 0, 0) != 1)
            backend = 0;
    }
    if (backend != PLAT_BACKEND_SDL && backend != PLAT_BACKEND_HEADLESS) {
        state.SkipWithError("no display backend");
        return false;
    }
    if (platOpenDisplay(1) != PLAT_OK) {
        state.SkipWithError("the display could not open");
        return false;
    }
    state.SetLabel(backend == PLAT_BACKEND_SDL ? "sdl" : "headless");
    // A picture of bands and panels, as a title screen has.
    PlatSurface* bb = platDisplayBackBuffer();
    PlatPixelFormat f;
    platSurfaceFormat(bb, &f);
    for (int y = 0; y < 480; y += 8) {
        PlatRect band = {0, y, 640, y + 8};
        platFillRect(bb, &band, platMapRGB(&f, y / 2, 40, 255 - y / 2));
    }
    PlatRect panel = {200, 300, 440, 420};
    platFillRect(bb, &panel, platMapRGB(&f, 200, 180, 120));
    platPresent(0);
    return true;
}

void BM_PresentUnchanged(benchmark::State& state)
{
    if (!openDisplay(state))
        return;
    for (auto _ : state)
        platPresent(0);
    platCloseDisplay();
}
BENCHMARK(BM_PresentUnchanged)->Unit(benchmark::kMicrosecond);

void BM_PresentCaretBlink(benchmark::State& state)
{
    if (!openDisplay(state))
        return;
    PlatSurface* bb = platDisplayBackBuffer();
    PlatRect caret = {300, 350, 301, 364};
    uint32_t colours[2] = {0, 0xFFFF};
    int frame = 0;
    for (auto _ : state) {
        platFillRect(bb, &caret, colours[frame++ & 1]);
        platPresent(0);
    }
    platCloseDisplay();
}
BENCHMARK(BM_PresentCaretBlink)->Unit(benchmark::kMicrosecond);

// The baseline: the back buffer's bytes copied once.
void BM_CopyBackBufferBytes(benchmark::State& state)
{
    std::vector<uint8_t> from(640 * 480 * 2, 3), to(640 * 480 * 2);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBackBufferBytes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
