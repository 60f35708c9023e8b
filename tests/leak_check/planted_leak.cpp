// A program for the leak check's own test (leak_check_test.py): it opens the
// real window with the renderer the platform layer chooses itself (SDL's
// first choice asks the system's GL driver) or the one named by
// TOVI_LEAK_CHECK_RENDERER, reports what the test display kept loaded once
// the renderer was made, shows one frame, closes it and, when asked with
// TOVI_PLANT_LEAK=1, loses a block of its own.
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Not inlined, so that the report names it.
__attribute__((noinline)) void plantLeakOfOurOwn(void)
{
    static void* volatile lost;
    lost = malloc(24);
    memset(lost, 1, 24);
    lost = nullptr;
}

// A GL library by its file name: the GL and EGL dispatch libraries and
// their vendor parts, the driver's own files.
bool isGlLibrary(const std::string& path)
{
    std::string file = path.substr(path.rfind('/') + 1);
    return file.rfind("libGL", 0) == 0 || file.rfind("libEGL", 0) == 0 || file.find("_dri.so") != std::string::npos;
}

TEST(PlantedLeak, BesideTheGlDriver)
{
    if (!useTestDisplay(TEST_DISPLAY_OWN_RENDERER))
        return;
    // A renderer asked for by name (TOVI_LEAK_CHECK_RENDERER): the GL one
    // where the platform's own choice would fall back to software.
    const char* asked = getenv("TOVI_LEAK_CHECK_RENDERER");
    if (asked != nullptr && asked[0] != '\0')
        setenv("SDL_RENDER_DRIVER", asked, 1);
    ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
    ASSERT_EQ(platCreateMainWindow("leak check", CP_BIG5, 1, 0, 0), 1);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    ASSERT_EQ(platPresent(0), PLAT_OK);

    // What the test display kept loaded when the renderer was made: with a
    // GL renderer the GL driver must be among it, or nothing keeps the
    // driver's own blocks reachable at the leak check.
    const RendererMadeRecord& made = testDisplayRendererMade();
    ASSERT_NE(made.renderer, "") << "the test display saw no renderer made";
    printf("renderer: %s\n", made.renderer.c_str());
    int glLibraries = 0;
    for (const std::string& path : made.pinned) {
        printf("kept loaded: %s\n", path.c_str());
        glLibraries += isGlLibrary(path);
    }
    printf("GL libraries kept loaded: %d\n", glLibraries);
    if (made.renderer.rfind("opengl", 0) == 0)
        EXPECT_GT(glLibraries, 0) << "a GL renderer, and no GL library kept loaded";
    else
        printf("the check of the GL driver pin was not exercised: the renderer is %s, not GL\n", made.renderer.c_str());
    platCloseDisplay();
    platShutdown();
    const char* plant = getenv("TOVI_PLANT_LEAK");
    if (plant != nullptr && strcmp(plant, "1") == 0)
        plantLeakOfOurOwn();
}

} // namespace
