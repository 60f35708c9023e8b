#include "core/main_window.h"

#include "base/frame_pacing.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "core/desktop_colour.h"
#include "field/field_mode.h"
#include "field/map_renderer.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "plat_game_name.h"
#include "plat_text.h"

// Set when a failed palette start has asked for a window-mode switch: a
// second failure right after closes the client instead of switching back and
// forth for ever.
int PaletteSwitchPending;

static void postToMainWindow(int kind, int key)
{
    PlatMessage m = {};
    m.kind = kind;
    m.key = key;
    platPostMessage(&m);
}

void createMainWindow(void)
{
    if (WindowMode)
        setWindowModeColor();
    int x = WindowMode ? WindowPos.x : 0;
    int y = WindowMode ? WindowPos.y : 0;
    // Creates the window, or re-styles the existing one after a mode switch.
    platCreateMainWindow(BIG5(TOVI_GAME_NAME), CP_BIG5, WindowMode, x, y);
    MainWindow = platMainWindowExists();
}

// The battle picture is drawn once into the battle surface, which the
// battle's frames start from.
static void redrawBattleBackground(void)
{
    drawBattleBackground();
    resetFrameClock();
}

int initDisplayInEitherMode(void)
{
    int result = initDirectDraw();
    if (result == 2) {
        // The desktop does not allow window mode: switch the mode only; the
        // window keeps its style.
        WindowMode = !WindowMode;
        result = initDirectDraw();
    }
    if (result != 0) {
        showErrorBox(BIG5("DirectDraw初始化失敗。"), CP_BIG5);
        return 0;
    }
    return 1;
}

void resetDisplay(void)
{
    releaseDirectDraw();
    if (!initDisplayInEitherMode()) {
        // Nothing more is made on a half-made display; the client closes.
        postToMainWindow(PM_CLOSE, 0);
        return;
    }
    createWorkSurfaces();
    if (initPalette()) {
        PaletteSwitchPending = 0;
    } else if (PaletteSwitchPending) {
        PaletteSwitchPending = 0;
        showErrorBox(BIG5("DirectDraw初始化失敗。"), CP_BIG5);
        postToMainWindow(PM_CLOSE, 0);
        return;
    } else {
        // Alt+Enter at the next pump switches the window mode.
        PaletteSwitchPending = 1;
        postToMainWindow(PM_SYSKEYDOWN, VK_RETURN);
    }
    if (GameMode == GAME_MODE_BATTLE)
        redrawBattleBackground();
    else if (GameMode == GAME_MODE_FIELD)
        redrawFieldNow();
    if (WindowMode == 1)
        refreshPaletteObject();
    freeOwnPalettes();
    allocOwnPalettes();
    MouseState.down = 0;
    MouseState.events = 0;
    resetFrameClock();
}
