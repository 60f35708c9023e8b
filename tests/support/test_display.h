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
