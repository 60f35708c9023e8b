/*
 * Runs one state of the game per call, chosen by GameMode, after taking over a pending change. The
 * login, select, create and load states set the draw mode, update themselves, then run and put the
 * actions here; the field, battle and connection-lost states are left to their own functions.
 * FrameDrawMode keeps its value between passes, and the main loop reads it when it draws the
 * frame.
 */
#include "core/game_mode.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "battle/battle_mode.h"
#include "field/field_mode.h"
#include "gfx/data_edition.h"
#include "gfx/display_queue.h"
#include "gfx/surface_blit.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/text_input.h"
#include "login/character_create.h"
#include "login/character_load.h"
#include "login/character_select.h"
#include "login/login_screen.h"
#include "login/server_select.h"

void snapshotScreen(void)
{
    copyBackBufferToBattleSurface();
}

static void runActionsAndQueue(void)
{
    RunActions();
    putActions();
}

static void runLoginScreen(void)
{
    switch (DataEdition) {
    case 0:
    case 1:
        updateLoginMode();
        break;
    case 2:
        updateLoginModeEdition2();
        break;
    case 3:
        updateLoginModeEdition3();
        break;
    case 4:
        updateLoginModeEdition4();
        break;
    default:
        // No data edition installed: an empty screen until the client closes.
        break;
    }
}

void runGameMode(void)
{
    // A change takes effect only here, so a state that asks for one still finishes its pass under
    // the old GameMode. ScreenStep changes together with it, so the new state never starts on a
    // step left by the old one. A negative PendingGameMode means that no change is waiting.
    if (PendingGameMode >= 0) {
        GameMode = PendingGameMode;
        ScreenStep = PendingScreenStep;
        PendingGameMode = -1;
    }
    switch (GameMode) {
    case GAME_MODE_LOGIN:
        FrameDrawMode = FRAME_DRAW_CLEAR;
        // Only the two states with typed text, this one and character creation, handle editing
        // keys before their update and draw the composition and caret after the actions.
        handleEditingKeys();
        runLoginScreen();
        runActionsAndQueue();
        drawImeComposition();
        drawTextCaret();
        break;
    case GAME_MODE_SERVER_SELECT:
        FrameDrawMode = FRAME_DRAW_CLEAR;
        updateServerSelectMode();
        runActionsAndQueue();
        break;
    case GAME_MODE_CHARACTER_SELECT:
        FrameDrawMode = FRAME_DRAW_CLEAR;
        updateCharacterSelectMode();
        runActionsAndQueue();
        break;
    case GAME_MODE_CHARACTER_CREATE:
        FrameDrawMode = FRAME_DRAW_CLEAR;
        handleEditingKeys();
        updateCharacterCreateMode();
        runActionsAndQueue();
        drawImeComposition();
        drawTextCaret();
        break;
    case GAME_MODE_ENTER_GAME:
        runEnterGameReset();
        break;
    case GAME_MODE_LOAD_CHARACTER:
        FrameDrawMode = FRAME_DRAW_CLEAR;
        updateLoadCharacterMode();
        runActionsAndQueue();
        break;
    case GAME_MODE_LOGOUT:
        // Logout runs the actions without putActions and leaves FrameDrawMode as it was.
        updateLogoutMode();
        RunActions();
        break;
    case GAME_MODE_FIELD:
        runFieldMode();
        break;
    case GAME_MODE_BATTLE:
        updateBattleMode();
        break;
    case GAME_MODE_CONNECTION_LOST:
        runConnectionLost();
        break;
    default:
        // 8, 12 and anything else: nothing runs.
        break;
    }
}
