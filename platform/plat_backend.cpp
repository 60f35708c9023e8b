// Choosing and starting the backend, and taking it down again.
#include "plat_audio.h"
#include "plat_device3d.h"
#include "plat_headless.h"
#include "plat_internal.h"
#include "plat_settings.h"
#include "plat_video.h"
#include "sdl_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Picks one backend and records it in platCurrentBackend, which other platform code reads to
// choose between SDL and headless behaviour. platInit tries SDL unless the setting asks for
// headless, and a failed SDL start also ends in headless. platShutdown puts the value back to
// none, so platInit can run again, and platReset also restores state that a shutdown leaves alone.
int platCurrentBackend = PLAT_BACKEND_NONE;

int platEnvWantsHeadless(void)
{
    const char* v = platSetting("TOVI_HEADLESS", nullptr);
    return v != nullptr && strcmp(v, "0") != 0;
}

int platIsHeadless(void)
{
    if (platCurrentBackend == PLAT_BACKEND_HEADLESS)
        return 1;
    // Before platInit the setting decides, so the clock can already pick its fake or real source.
    // Once SDL runs, the setting no longer counts.
    return platCurrentBackend == PLAT_BACKEND_NONE && platEnvWantsHeadless();
}

int platInit(void)
{
    if (platCurrentBackend != PLAT_BACKEND_NONE)
        return platCurrentBackend;

    if (platEnvWantsHeadless()) {
        platCurrentBackend = PLAT_BACKEND_HEADLESS;
    } else {
        char reason[256] = "";
        if (sdlStartBackend(reason, sizeof reason)) {
            platCurrentBackend = PLAT_BACKEND_SDL;
        } else {
            fprintf(stderr, "platform: no display could be opened (%s); running headless\n", reason);
            platCurrentBackend = PLAT_BACKEND_HEADLESS;
        }
    }

    if (platCurrentBackend == PLAT_BACKEND_HEADLESS) {
        const char* script = platSetting("TOVI_HEADLESS_SCRIPT", nullptr);
        // No script is fine and the run stays headless. A failed load goes back to none and
        // empties the queue, so a later platInit starts over instead of returning early.
        if (script != nullptr && !platHeadlessLoadScript(script)) {
            fprintf(stderr, "platform: the script %s was not loaded; the layer does not start\n", script);
            platCurrentBackend = PLAT_BACKEND_NONE;
            platQueueClear();
        }
    }
    return platCurrentBackend;
}

void platShutdown(void)
{
    if (platCurrentBackend == PLAT_BACKEND_NONE)
        return;
    // The sound output (and its MIDI sink) goes first, before SDL does.
    platAudioClose();
    if (platCurrentBackend == PLAT_BACKEND_SDL) {
        sdlDestroyMainWindow();
        sdlStopBackend();
    }
    memset(&platWindow, 0, sizeof platWindow);
    platQueueClear();
    platCurrentBackend = PLAT_BACKEND_NONE;
}

void platReset(void)
{
    platCloseDisplay();
    // Returns early when nothing was started, yet the resets below still run, since their state
    // can change without platInit.
    platShutdown();
    platResetClock();
    platResetMessageBoxes();
    platResetUrls();
    platHeadlessSetClipboardText(nullptr);
    platResetCursor();
    platResetKeyStates();
    platResetImeState();
    platResetInputEvents();
    platResetProcessStarts();
    platHeadlessAudioClearEvents();
    platResetFontSource();
    platTestSetDesktopFormat(nullptr);
    platSetSurfaceLimits(-1, -1);
    PlatDeviceRecord record;
    platDefaultDeviceRecord(&record);
    platSetDeviceRecord(&record);
    platSetPresentObserver(nullptr, nullptr);
    platSetRendererMadeObserver(nullptr, nullptr);
    platSetWindowReadBack(0);
}

int platBackend(void)
{
    return platCurrentBackend;
}
