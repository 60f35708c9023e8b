#include "core/main_loop.h"

#include "battle/battle_mode.h"
#include "field/game_clock.h"
#include "core/game_mode.h"
#include "core/init_game.h"
#include "input/keyboard.h"
#include "core/main_window.h"
#include "input/mouse.h"
#include "field/map_ambient.h"
#include "field/map_renderer.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "gfx/text_queue.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "sound/sound_system.h"

#include <cmath>

double NextFrameTime;
int SkipCounter = 1;
int FrameCounter;
int FrameDrawMode;
int KeepAlivePasses;
int KeepAliveLastPass;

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

static void waitForFrameTime(void)
{
    while (frameLateness() <= 0.0)
        platSleep(1);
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

void sendKeepAlive(void)
{
    if (!Connection.connected)
        return;
    KeepAlivePasses++;
    if (KeepAlivePasses - KeepAliveLastPass >= 3600) {
        KeepAliveLastPass = KeepAlivePasses;
        sendFC(Connection.socket);
    }
}

static void drawMainFrame(void)
{
    if (FrameDrawMode == FRAME_DRAW_CLEAR)
        clearBackBuffer();
    else if (FrameDrawMode == FRAME_DRAW_BATTLE)
        presentBattleFrame();
    renderDisplayQueue();
    saveMapOrigin();
    presentFrame();
}

int runMainLoopPass(void)
{
    if (!pumpMessages())
        return 0;
    sendKeepAlive();
    updateGameClock(&GameClock);
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    pumpNetwork();
    soundFrame();
    runGameMode();
    if (WindowActive != 0) {
        updateMouse();
        closeDisplayQueue();
        updateMouseHover();
    }
    updatePaletteFade();
    if (WindowActive != 0)
        updateMapAmbient();
    clearKeyEvents();
    if (paceFrame(drawMainFrame))
        saveWaveCameraPos();
    return 1;
}

int runMainLoop(void)
{
    if (!initGame())
        return 0;
    while (runMainLoopPass()) {
    }
    shutdownGame();
    return 0;
}
