#include "base/frame_pacing.h"

#include "base/main_window_state.h"
#include "plat_core.h"

#include <cmath>

double NextFrameTime;
int SkipCounter = 1;
int FrameCounter;
int FrameDrawMode;

// NextFrameTime stays within one turn of the 32-bit tick counter.
static const double TICK_TURN = 4294967296.0;

void resetFrameClock(void)
{
    NextFrameTime = (double)platTickCount();
}

double frameLateness(void)
{
    double whole = std::floor(NextFrameTime);
    uint32_t due = (uint32_t)(int64_t)whole;
    // The difference of two ticks, read as signed, is right across a wrap.
    int32_t ticks = (int32_t)(platTickCount() - due);
    return (double)ticks - (NextFrameTime - whole);
}

static void advanceFrameTime(void)
{
    NextFrameTime += FRAME_INTERVAL;
    if (NextFrameTime >= TICK_TURN)
        NextFrameTime -= TICK_TURN;
}

// Sleeps until the tick passes NextFrameTime: one sleep of the whole
// milliseconds still missing (the tick then reads just as it would after as
// many 1 ms sleeps), again only if the clock has not got there yet.
static void waitForFrameTime(void)
{
    for (;;) {
        double lateness = frameLateness();
        if (lateness > 0.0)
            return;
        platSleep((uint32_t)std::floor(-lateness) + 1u);
    }
}

int paceFrame(void (*drawFrame)(void))
{
    if (WindowActive == 0) {
        waitForFrameTime();
        advanceFrameTime();
        SkipCounter = 1;
        return 0;
    }
    if (frameLateness() > FRAME_INTERVAL && SkipCounter <= MAX_SKIPPED_FRAMES) {
        advanceFrameTime();
        SkipCounter++;
        return 0;
    }
    if (drawFrame)
        drawFrame();
    waitForFrameTime();
    advanceFrameTime();
    SkipCounter = 1;
    FrameCounter++;
    return 1;
}
