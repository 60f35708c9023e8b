// Receive handlers of the own character's place and the field's waits: the
// server's position correction (XYD), a new map's header (CC), the answer to
// an event or touch step (EV), the encounter rates (EP) and the battle start
// (EN).
#include "base/action.h"
#include "base/game_state.h"
#include "base/system_log.h"
#include "battle/battle_request.h"
#include "battle/battle_movie.h"
#include "battle/battle_texts.h"
#include "field/gate_return_pending.h"
#include "field/direction_wrap.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "handlers/handler_payload.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/message_dispatch.h"
#include "ui/map_banner.h"
#include "ui_legacy/window_kind_table.h"

#include <cstring>

// A scene change or battle begins: whether the map window was open is kept
// (once) so that it can be reopened afterwards.
static void rememberMapWindow(void)
{
    if (WalkState.mapWindowWasOpen == 0)
        WalkState.mapWindowWasOpen = isWindowKindOpen(MAP_WINDOW_KIND);
}

void recvXYD(int connection, int x, int y, int direction)
{
    (void)connection;
    if (!acceptCurrentMapCell("XYD", x, y))
        return;
    updateViewport();
    setOwnCell(x, y);
    syncOwnCharacterAction();
    setOwnDirection(wrapDirection(direction));
}

void recvCC(int connection, int kind, int mapId, int width, int height, int x, int y, int ident0, int ident1,
            int mode, int music, int cutId)
{
    (void)connection;
    // The new map's own size bounds its cell; a header with a cell off it
    // is refused whole.
    if (!acceptMapCell("CC", x, y, width, height))
        return;
    waitingForMap = 1;
    if (mapArrivalFlags == 0 && GameMode == GAME_MODE_FIELD) {
        // A map change during play tears the old map down; one caused by the
        // field's own event step has prepared the scene change already.
        if (!eventMapChange) {
            rememberMapWindow();
            ScreenStep = 200;
            prepareMapChange();
        }
        removeOwnCharacter();
        eventMapChange = 0;
    }
    // A size the cache refuses goes on as an unwritable cache would: the
    // header is kept and the map data lives only in memory.
    if (openMapCache(CurrentMap.group, kind, mapId, width, height, ident0, ident1) < 0)
        writeSystemLog("map cache not written");
    setMapHeader(kind, mapId, width, height, ident0, ident1, mode, cutId);
    setPlayerCell(x, y);
    removeAllFieldCharacters();
    WalkState.waitingForStrips = 0;
    WalkState.encounterRate = WalkState.encounterBaseRate;
    WalkState.encounterSteps = 0;
    resetWalkState();
    if (music > 0) {
        FieldMusicRequest.code = music;
        FieldMusicRequest.pending = 1;
    }
}

void recvEV(int connection, int sequence, int result)
{
    (void)connection;
    if (receiveSuspended)
        return;
    if (sequence == WalkState.lastEventSequence) {
        WalkState.waitingForEvent = 0;
        if (result == 0) {
            invalidateViewport();
            waitingForMap = 0;
        }
        sceneWaiting = 0;
    } else if (sequence == WalkState.lastTouchSequence && result == 0) {
        WalkState.waitingForTouch = 0;
    }
}

void recvEP(int connection, int base, int maximum)
{
    (void)connection;
    WalkState.encounterBaseRate = (int16_t)base;
    WalkState.encounterRate = (int16_t)base;
    WalkState.encounterMaxRate = (int16_t)maximum;
}

// An EN while watching another party's battle ends the watching: the field
// is torn down and comes up again at its first step.
static void endWatchingBattle(void)
{
    rememberMapWindow();
    removeOwnCharacter();
    removeAllFieldCharacters();
    resetWalkState();
    clearPartyMemberActions();
    MapBannerRequestTime = 0;
    updateMapBanner();
    WalkState.encounterRate = WalkState.encounterBaseRate;
    WalkState.waitingForBattle = 0;
    fieldSuspended = 1;
    WalkState.waitingForTouch = 0;
    setGameModeStep(GAME_MODE_FIELD, 1);
    KillAllActions();
    detachCharacterActions();
    fieldSuspended = 0;
    sendEO(Connection.socket, 0);
}

void recvEN(int connection, int type, int background)
{
    (void)connection;
    if (receiveSuspended)
        return;
    if (GateReturnPending) {
        // The player is leaving: no battle starts, the field goes on.
        WalkState.waitingForBattle = 0;
        sendEO(Connection.socket, 0);
        return;
    }
    // The EN that ends a watched battle comes while the battle runs; in the
    // field an EN answers the watch request and starts the watched battle.
    if (watchingBattle && GameMode == GAME_MODE_BATTLE) {
        endWatchingBattle();
        return;
    }
    if (type <= 0) {
        // The server refused the encounter (or the watch request).
        WalkState.waitingForBattle = 0;
        watchingBattle = 0;
        return;
    }
    if ((PlayerRecord.statusBits & OWN_STATUS_MEMBER) && !(PlayerRecord.statusBits & OWN_STATUS_LEADER))
        rememberMapWindow();
    BattleRequest.requested = 1;
    BattleRequest.encounterType = type;
    duelFlag = type == 2 ? 1 : 0;
    BattleRequest.background = background;
    clearBattleText(&BattleStatusRing);
    clearBattleText(&BattleMovieRing);
    sequencerBusy = 0;
    movieEnded = 0;
    // An end the server sent before (a "U" received in the field) is not
    // this battle's.
    BattleWatchEnd = 0;
    BattleFirstTurn = 1;
}
