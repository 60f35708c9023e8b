// The reset run once when the player enters the game with a chosen
// character (game state 5): everything of a previous game is forgotten
// before the character is loaded.
#include "base/frame_pacing.h"
#include "battle/battle_commands.h"
#include "battle/battle_request.h"
#include "core/game_mode.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/gate_return_pending.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/weather.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "sound/bgm.h"
#include "ui/album.h"
#include "ui/title_page.h"
#include "ui/window_requests.h"
#include "ui/window_set.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/server_window.h"
#include "ui_legacy/window_kind_table.h"
#include "plat_text.h"

#include <cstring>

void runEnterGameReset(void)
{
    FrameDrawMode = FRAME_DRAW_CLEAR;
    resetIme();
    resetChat();
    clearPendingStepEvent();
    resetField();
    resetGameModel();
    clearFieldCharacters();
    resetServerWindowType();
    resetWindowRequests();
    resetWindowKinds();
    resetTitleWindow();
    initWeather();
    clearMapDrawLists();
    BattleRequest.requested = 0;
    receiveSuspended = 0;
    loadChatHistoryAndClearResults();
    resetLastBattleCommand();
    clearPendingWindowFlags();
    clearMailImages();
    readMailFiles();
    FieldMusicRequest.code = -1;
    FieldMusicRequest.pending = 0;
    watchingBattle = 0;
    // A return to the login point that ended in a logout instead of a scene
    // change must not skip records or refuse encounters in the next game.
    GateReturnPending = 0;
    emptyHook();
    readAlbumFile();
    switchWindowsForMode();
    clearCarrierList();
    FieldFlightCount = 0;
    MapName[0] = '\0';
    MapNameCodePage = CP_BIG5;
    setGameMode(GAME_MODE_LOAD_CHARACTER);
    fadeOutBgm();
    clearItemBusyCounts();
}
