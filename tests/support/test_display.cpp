#include "test_display.h"

#include <gtest/gtest.h>

#include "case_reset.h"
#include "plat_video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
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

// The GL driver is unloaded again when the window closes, long before the
// leak check at exit. What it keeps for good (on some processors its
// one-time processor detection keeps a buffer in a static pointer) would
// then be reported as our leak, with frames that name no library. Once the
// window's renderer exists, every library loaded by then stays loaded for
// the rest of the process (a second reference marked never to be unloaded):
// such a block stays reachable from the library's own data, and any frame
// of a real leak still names its library.
enum { PINNED_LIBRARIES = 256, LIBRARY_NAME_SIZE = 512 };

int collectLibraryName(struct dl_phdr_info* info, size_t, void* data)
{
    auto* names = static_cast<std::vector<std::string>*>(data);
    if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/' && names->size() < PINNED_LIBRARIES &&
        strlen(info->dlpi_name) < LIBRARY_NAME_SIZE)
        names->push_back(info->dlpi_name);
    return 0;
}

RendererMadeRecord LastRendererMade;

// The observer of the window's renderer: pins every library loaded by now.
void pinLoadedLibraries(const char* rendererName, void*)
{
    LastRendererMade.renderer = rendererName != nullptr ? rendererName : "";
    LastRendererMade.pinned.clear();
    std::vector<std::string> names;
    // Loading inside the walk would take the loader's lock it holds.
    dl_iterate_phdr(collectLibraryName, &names);
    for (const std::string& name : names)
        if (dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr)
            LastRendererMade.pinned.push_back(name);
}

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
    LastRendererMade = RendererMadeRecord{};
    platSetRendererMadeObserver(pinLoadedLibraries, nullptr);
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

const RendererMadeRecord& testDisplayRendererMade(void)
{
    return LastRendererMade;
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
