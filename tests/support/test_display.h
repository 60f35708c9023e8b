// The real SDL backend in tests, on the X server the test command starts
// (scripts/test.sh names it in TOVI_TEST_DISPLAY).
#pragma once

enum TestDisplayRenderer {
    // SDL's software renderer drawing straight to the window: no graphics
    // driver is loaded (and unloaded again, which would leave the leak
    // checker blind to its allocations), and under a virtual X server the
    // OpenGL one keeps drawing into a buffer of the old size once the
    // window goes full screen.
    TEST_DISPLAY_SOFTWARE_RENDERER,
    // Whatever the code under test chooses itself.
    TEST_DISPLAY_OWN_RENDERER,
};

// Points SDL at the test display and clears TOVI_HEADLESS, so that the next
// platInit starts the SDL backend. Without a display the current test is
// skipped (under CI, where there always is one, it fails instead) and false
// is returned: the caller returns at once.
bool useTestDisplay(TestDisplayRenderer renderer = TEST_DISPLAY_SOFTWARE_RENDERER);

#include <cstdint>
#include <string>
#include <vector>

// What the test display saw when the window's renderer was last made since
// useTestDisplay: SDL's name of the renderer ("" when none was made), and
// the libraries it then kept loaded for the rest of the process (so that
// what a GL driver keeps for good stays reachable for the leak checker).
struct RendererMadeRecord {
    std::string renderer;
    std::vector<std::string> pinned;
};
const RendererMadeRecord& testDisplayRendererMade(void);

// Reads the last presented frame and the window's own picture, both as 640
// by 480 RGB, into the two vectors. The window widens 5- and 6-bit channels
// to the full range, so bytes within 7 of each other count as equal.
// Returns how many bytes differ by more, or -1 when either picture cannot be
// read or the window is not 640 by 480.
int compareWindowWithPresentedFrame(std::vector<uint8_t>& presented, std::vector<uint8_t>& window);
