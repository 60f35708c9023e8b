#include "test_display.h"

#include <gtest/gtest.h>

#include "case_reset.h"
#include "plat_video.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

// Leaks inside the desktop's message bus library, which SDL's video start-up
// loads and never shuts down, are not ours. Every test program that opens the
// test display links this file, and the leak checker finds the list here.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

// One case at a time uses the display. Without a window manager the X
// server gives the keyboard to whichever window lies under the pointer, so a
// window that another test program opens or a pointer it moves would take
// key events away from this case's window. The lock is a file beside the
// display's own sockets, held from the case's start until its end.
int DisplayLock = -1;

void lockDisplay(const char* display)
{
    if (DisplayLock >= 0)
        return;
    std::string name = "/tmp/.tovi-test-display-";
    for (const char* c = display; *c != '\0'; ++c)
        name += (*c >= '0' && *c <= '9') ? *c : '_';
    DisplayLock = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (DisplayLock < 0)
        return;
    while (flock(DisplayLock, LOCK_EX) != 0) {
    }
}

void unlockDisplay(void)
{
    if (DisplayLock < 0)
        return;
    flock(DisplayLock, LOCK_UN);
    close(DisplayLock);
    DisplayLock = -1;
}

const int DisplayLockReset = addCaseReset(nullptr, unlockDisplay);

void missingDisplay(void)
{
    if (getenv("CI") != nullptr)
        FAIL() << "TOVI_TEST_DISPLAY is not set (scripts/test.sh starts an X server)";
    GTEST_SKIP() << "no X server: run through scripts/test.sh, or set TOVI_TEST_DISPLAY";
}

} // namespace

bool useTestDisplay(TestDisplayRenderer renderer)
{
    const char* display = getenv("TOVI_TEST_DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        missingDisplay();
        return false;
    }
    lockDisplay(display);
    setenv("DISPLAY", display, 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("TOVI_HEADLESS");
    if (renderer == TEST_DISPLAY_SOFTWARE_RENDERER) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    } else {
        // An earlier case of the same process may have asked for one.
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
    return true;
}

int compareWindowWithPresentedFrame(std::vector<uint8_t>& presented, std::vector<uint8_t>& window)
{
    presented.assign(640 * 480 * 3, 0);
    if (platReadPresentedFrameRGB(presented.data()) != 1)
        return -1;
    std::vector<uint8_t> shown(2048 * 2048 * 3);
    int w = 0, h = 0;
    if (platReadWindowFrame(shown.data(), (int)shown.size(), &w, &h) != 1 || w != 640 || h != 480)
        return -1;
    window.assign(shown.begin(), shown.begin() + presented.size());
    int differing = 0;
    for (size_t i = 0; i < presented.size(); ++i)
        differing += std::abs((int)presented[i] - (int)window[i]) > 7;
    return differing;
}
