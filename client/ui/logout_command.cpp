/*
 * Requests the logout mode, then plays its sound.
 */
#include "ui/logout_command.h"

#include "base/game_state.h"
#include "sound/sound_effects.h"

void startLogoutCommand(void)
{
    requestGameMode(GAME_MODE_LOGOUT);
    // 320 centres the sound on the screen's x axis.
    playSe(60, 320);
}
