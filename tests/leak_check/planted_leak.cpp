// A program for the leak check's own test (leak_check_test.py): it opens the
// real window with the renderer the platform layer chooses itself (SDL's
// first choice asks the system's GL driver), shows one frame, closes it
// and, when asked with --plant, loses a block of its own.
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Not inlined, so that the report names it.
__attribute__((noinline)) void plantLeakOfOurOwn(void)
{
    static void* volatile lost;
    lost = malloc(24);
    memset(lost, 1, 24);
    lost = nullptr;
}

TEST(PlantedLeak, BesideTheGlDriver)
{
    if (!useTestDisplay(TEST_DISPLAY_OWN_RENDERER))
        return;
    ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
    ASSERT_EQ(platCreateMainWindow("leak check", CP_BIG5, 1, 0, 0), 1);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    ASSERT_EQ(platPresent(0), PLAT_OK);
    platCloseDisplay();
    platShutdown();
    const char* plant = getenv("TOVI_PLANT_LEAK");
    if (plant != nullptr && strcmp(plant, "1") == 0)
        plantLeakOfOurOwn();
}

} // namespace
