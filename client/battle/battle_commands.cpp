#include "battle/battle_commands.h"

#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "sound/sound_effects.h"

enum { SOUND_REFUSED = 55 };

// Stand-in for the battle.
void resetLastBattleCommand(void)
{
    noteStandInCall("resetLastBattleCommand");
}

// Stand-in until command input is built: nothing to prepare.
void startCommandInput(void)
{
    noteStandInCall("startCommandInput");
}

// Stand-in until command input is built: the turn's commands are sent at
// once as the time limit would send them (commands that do nothing), and the
// battle waits for the movie.
void updateCommandInput(void)
{
    noteStandInCall("updateCommandInput");
    int flags = BattleStateValues[BATTLE_TURN_FLAGS];
    int sentAny = 0;
    if (OwnBattlePosition < BATTLE_WATCHING_POSITION) {
        BattleUnit* own = getBattleUnit(getActiveUnit(OwnBattlePosition));
        if (own != nullptr && actionFromHandle(own->rider) != nullptr) {
            sendB(Connection.socket, "W|FF");
            sentAny = 1;
        } else if (flags & TURN_PET_COMMAND) {
            if (!(flags & TURN_SKIP_OWN)) {
                sendB(Connection.socket, "N");
                sentAny = 1;
            }
            sendB(Connection.socket, "W|FF");
            sentAny = 1;
        } else if (!(flags & TURN_SKIP_OWN)) {
            sendB(Connection.socket, "N");
            sendB(Connection.socket, "N");
            sentAny = 1;
        }
    }
    if (sentAny)
        playSe(SOUND_REFUSED, 320);
    ScreenStep = BATTLE_STEP_WAIT_MOVIE;
}
