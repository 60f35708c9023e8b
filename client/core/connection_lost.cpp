// Game state 11: the connection broke. The picture slides away under the
// notice; its OK button ends the game and returns to server select.
#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/settings.h"
#include "core/game_mode.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "gfx/data_edition.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/screen_transition.h"
#include "input/settings_apply.h"
#include "model/own_character.h"
#include "net/connection.h"
#include "sound/bgm.h"
#include "ui/connection_lost_box.h"
#include "ui/window_set.h"

// ScreenStep carries the work across passes: step 0 clears the field and takes the picture once,
// step 1 runs the transition until it reports its end, step 2 only waits. The box is asked in all
// three steps, so an answer can end the state before the transition has finished.
void runConnectionLost(void)
{
    if (ScreenStep == 0) {
        removeOwnCharacter();
        clearFieldCharacters();
        KillAllActions();
        switchWindowsForMode();
        clearCarrierList();
        transitionStart = 1;
        snapshotScreen();
        FrameDrawMode = FRAME_DRAW_KEEP;
        fadeOutBgm();
        resetFrameClock();
        ScreenStep = 1;
    } else if (ScreenStep == 1) {
        if (runScreenTransition(2, 0, 0.6f)) {
            FrameDrawMode = FRAME_DRAW_CLEAR;
            ScreenStep = 2;
        }
    }
    if (showConnectionLostBox() == 0) {
        RunActions();
        putActions();
        return;
    }
    saveAllSettings();
    removeOwnCharacter();
    clearFieldCharacters();
    stopNetwork();
    // Probed before the palette request, which depends on it: edition 3 asks for palette 27, every
    // other value for 0. runLoginScreen later picks its screen by the same variable.
    DataEdition = probeDataEdition();
    requestPalette(DataEdition == 3 ? 27 : 0, 0);
    setGameMode(GAME_MODE_SERVER_SELECT);
    KillAllActions();
    Connection.disconnected = 0;
}
