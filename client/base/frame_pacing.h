// Frame pacing at 60 frames a second with frame skipping, shared by the main
// loop and the logo and loading loops, and the frame counter every floor
// times by.
#pragma once

#include <cstdint>

// 1000 / 60 ms: the frame interval and the lateness threshold.
constexpr double FRAME_INTERVAL = 16.666666666666668;
// At most this many passes in a row go undrawn when the loop is late.
enum { MAX_SKIPPED_FRAMES = 19 };

enum {
    FRAME_DRAW_CLEAR = 0,    // a drawn frame starts from a cleared back buffer
    FRAME_DRAW_KEEP = 2,     // keeps the previous picture (screen transitions)
    FRAME_DRAW_BATTLE = 3,   // starts from the shaken battle picture
};

// The millisecond tick at which the next frame is due. It follows the 32-bit
// tick counter, wrap included (kept in [0, 2^32)); compare it only through
// frameLateness.
extern double NextFrameTime;
// 1 after a drawn frame, raised by every skipped one.
extern int SkipCounter;
// Frames drawn (main loop, logo and loading loops).
extern int FrameCounter;
// How a drawn frame starts (FRAME_DRAW_*).
extern int FrameDrawMode;
// NextFrameTime := the current tick.
void resetFrameClock(void);
// The current tick minus NextFrameTime in ms, correct across a wrap of the
// tick counter (positive: the frame is late).
double frameLateness(void);
// The pacing shared by the main loop and the logo and loading loops. A late
// pass (more than one interval behind, and fewer than 20 in a row) is
// skipped; otherwise drawFrame runs, the pass sleeps until the tick passes
// NextFrameTime and FrameCounter rises. While the window is minimised nothing is
// drawn and the pass only waits. Returns 1 when the frame was drawn.
int paceFrame(void (*drawFrame)(void));
