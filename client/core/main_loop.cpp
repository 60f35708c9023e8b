/*
 * Drives the client after start-up: each pass takes messages and network data, runs the current
 * game state, which fills the emptied display queue, and hands the drawing to the frame pacing.
 * drawMainFrame is passed to paceFrame as a callback, so game logic and drawing stay separate. A
 * quit message ends the loop, and shutdownGame follows.
 */
#include "core/main_loop.h"

#include "battle/battle_mode.h"
#include "core/game_mode.h"
#include "core/init_game.h"
#include "core/main_window.h"
#include "field/game_clock.h"
#include "field/map_ambient.h"
#include "field/map_renderer.h"
#include "field/wave_effect.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/frame_reuse.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "gfx/text_queue.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "sound/sound_system.h"

#include <cmath>

int KeepAlivePasses;
int KeepAliveLastPass;

void sendKeepAlive(void)
{
    if (!Connection.connected)
        return;
    KeepAlivePasses++;
    // At 60 passes a second, 3600 passes are about one minute. The count stands still while
    // disconnected.
    if (KeepAlivePasses - KeepAliveLastPass >= 3600) {
        KeepAliveLastPass = KeepAlivePasses;
        sendFC(Connection.socket);
    }
}

static void drawMainFrame(void)
{
    // A frame that repeats the last one drawn is not drawn again: the back
    // buffer holds its picture already.
    if (frameRepeatsLastDrawn(FrameDrawMode)) {
        // Both ways out of this function save the map origin, so a repeated frame keeps it current
        // too.
        saveMapOrigin();
        presentSameFrame();
        return;
    }
    if (FrameDrawMode == FRAME_DRAW_CLEAR)
        clearBackBuffer();
    else if (FrameDrawMode == FRAME_DRAW_BATTLE)
        presentBattleFrame();
    renderDisplayQueue();
    frameDrawn();
    saveMapOrigin();
    presentFrame();
}

int runMainLoopPass(void)
{
    if (!pumpMessages())
        return 0;
    sendKeepAlive();
    updateGameClock(&GameClock);
    // The queues are emptied before runGameMode fills them; otherwise entries of the last pass
    // would be drawn again.
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    pumpNetwork();
    soundFrame();
    runGameMode();
    // An inactive window still runs the network, sound and game state; only the mouse,
    // closeDisplayQueue and map ambience wait.
    if (WindowActive != 0) {
        updateMouse();
        closeDisplayQueue();
        updateMouseHover();
    }
    updatePaletteFade();
    if (WindowActive != 0)
        updateMapAmbient();
    // Key events last one pass, so they are cleared only after the state has had its chance to
    // read them.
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
