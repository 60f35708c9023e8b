/*
 * Connects the field, battle, window and sound code by filling the hook variables and tables
 * through which they call each other. installClientHooks does this in one pass, mostly by storing
 * function pointers. The static functions before it are small adapters for hooks that need a fixed
 * argument, another signature or a value read from a global. They keep no state of their own and
 * look at the live globals on each call. The install has to run before anything relies on a hook
 * set here.
 */
#include "core/client_hooks.h"

#include "base/action.h"
#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "battle/battle_commands.h"
#include "battle/battle_request.h"
#include "battle/effect_screen.h"
#include "field/auto_map.h"
#include "field/carriers.h"
#include "field/character_overlay.h"
#include "field/field_mode_hooks.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/walk_steps.h"
#include "field/wave_effect.h"
#include "field/weather.h"
#include "gfx/display_queue.h"
#include "gfx/frame_reuse.h"
#include "input/chat_log.h"
#include "sound/env_emitter.h"
#include "ui/battle_skill_lists.h"
#include "ui/bottom_bar_calls.h"
#include "ui/chat_line.h"
#include "ui/command_bar.h"
#include "ui/frame_box.h"
#include "ui/frame_click_flags.h"
#include "ui/handler_handover.h"
#include "ui/map_banner.h"
#include "ui/status_panels.h"
#include "ui/window_manager.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/item_popup.h"
#include "ui/item_swap_sync.h"
#include "ui/npc_window_services.h"
#include "ui/user_files.h"
#include "ui/window_set.h"
#include "ui/window_table.h"
#include "ui/window_requests.h"
#include "ui/work_state.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/feed_box_window.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/npc_window_rows.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/character_pick_list.h"
#include "ui_npc/server_window.h"
#include "ui_npc/target_detail_list.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/trade_data.h"
#include "ui_npc/mini_mail_reset.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_target.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/message_board.h"
#include "plat_core.h"

#include <cstdio>

static void openBattleCommandBar(int mode, int x, int y)
{
    openCommandBar(mode, x, y);
}

static int serverWindowOpen(void)
{
    // A type of -1 stands for no server window, so any other value, 0 included, counts as open.
    return ServerWindowState.type != -1;
}

static int serverWindowType(void)
{
    return ServerWindowState.type;
}

// Copies the values as they stand, without checking that a server window is open, so the caller
// should look at the type first. Both pointers are written to and must not be null.
static void serverWindowTarget(int* sequence, int* object)
{
    *sequence = ServerWindowState.sequence;
    *object = ServerWindowState.object;
}

// Binds the map's window kind, so the hook can be called without an argument.
static int mapKindOpen(void)
{
    return isWindowKindOpen(WINDOW_KIND_MAP);
}

// Asking does not use the request up. It stays set until clearBattleRequest is called, so it can
// be read several times before it is dealt with.
static int battleRequested(void)
{
    return BattleRequest.requested;
}

static void clearBattleRequest(void)
{
    BattleRequest.requested = 0;
}

// The own character boards a carrier: the player's and the server's windows
// close, no server window is current and a running spirit transformation
// ends without a message: slot 7 gives back its count.
static void ownBoardsCarrier(void)
{
    closeWindowsByGroup(WINDOW_GROUP_PLAYER | WINDOW_GROUP_SERVER);
    resetServerWindowType();
    // The busy count is lowered only if a transformation was running, and the flag is cleared
    // along with it. A second boarding therefore leaves the count alone, and raising and lowering
    // stay in balance.
    if (spiritTransformed) {
        spiritTransformed = 0;
        lowerItemBusyCount(TRANSFORMATION_ITEM_SLOT);
    }
}

// The battle message box's frame box: ready once its frame shows.
static int battleFrameBoxReady(Action* box, int* x, int* y)
{
    // Only an Action drawn by drawFrameBoxObject is known to hold a FrameBoxObject in yobi, so the
    // callback is compared before the cast. Any other box gives 0 and leaves x and y unwritten. A
    // proper box fills them even while it is not ready yet.
    if (box == nullptr || box->callback != drawFrameBoxObject || box->yobi == nullptr)
        return 0;
    const FrameBoxObject* f = (const FrameBoxObject*)box->yobi;
    *x = f->x;
    *y = f->y;
    return f->ready;
}

// The status panel's mail icon: the list of the first unread mail.
static int firstUnreadMail(int* index)
{
    // Starting at -1 means that a search which writes nothing is reported as no list; index then
    // keeps whatever the caller had in it.
    int list = -1;
    findFirstUnreadMail(&list, index);
    return list;
}

// The field asks for the first unread contact when it builds itself.
static void selectUnreadContactOnField(void)
{
    selectFirstUnreadContact();
}

// The mail icon found an unread mail: the history window shows that
// correspondent (the icon opens the window).
static void openMailHistory(int list, int index)
{
    MailHistoryView.kind = list;
    MailHistoryView.contact = index;
}

// A headless script's "await state <mode> <step>": the game mode and its
// screen step reached (as a player sees a screen come up before clicking).
static int scriptConditionHolds(const char* condition)
{
    int mode, step;
    char more;
    // Exactly two matches are wanted. The last %c catches any text left after the numbers, so
    // "state 3 4" passes, while "state 3 4 x" matches three and "state 3" only one. Both of those
    // return -1, which keeps a condition that was not understood apart from 0, one that does not
    // hold yet.
    if (sscanf(condition, "state %d %d %c", &mode, &step, &more) != 2)
        return -1;
    return GameMode == mode && ScreenStep == step;
}

// The assignments write separate fields and do not depend on each other's order. A new hook needs
// its line here, or it keeps whatever value it started with.
void installClientHooks(void)
{
    platSetScriptAwaitHook(scriptConditionHolds);
    KillAllActionsHook = killCutMapActions;
    DrawAutoMapHook = drawAutoMap;
    DrawWaveEffectHook = drawWaveEffect;
    FlushWeatherHook = flushWeatherParticles;
    WeatherPlotPendingHook = weatherPlotPending;
    ChatLineSubmitHook = sendChatLine;
    ItemBusyClearedHook = forgetShopBusyCounts;
    ServerWindowOpenHook = serverWindowOpen;
    MapWindowOpenHook = mapKindOpen;
    DrawFrameBoxHook = drawFrameBox;
    FieldModeHooks.runWindowFrame = runWindowFrame;
    FieldModeHooks.windowUnderMouse = isWindowUnderMouse;
    FieldModeHooks.switchWindowsForMode = switchWindowsForMode;
    FieldModeHooks.showPendingBattleResult = showPendingBattleResult;
    FieldModeHooks.clearFrameClickFlags = clearFrameClickFlags;
    FieldModeHooks.updateMapBanner = updateMapBanner;
    FieldModeHooks.openWindowKind = openWindowKind;
    FieldModeHooks.closeWindowKind = closeWindowKind;
    FieldModeHooks.isWindowKindOpen = isWindowKindOpen;
    // These entries use the variants for window ids with a held zoom. CommandWindowHooks below has
    // entries of the same names that lead to other functions, so the two tables cannot be swapped
    // for each other.
    FieldModeHooks.openWindowAnimated = openWindowZoomHeld;
    FieldModeHooks.isWindowOpen = isWindowIdOpen;
    FieldModeHooks.killWindowZoom = killWindowZoomHeld;
    FieldModeHooks.resetServerWindowType = resetServerWindowType;
    FieldModeHooks.selectFirstUnreadContact = selectUnreadContactOnField;
    FieldModeHooks.battleRequested = battleRequested;
    FieldModeHooks.clearBattleRequest = clearBattleRequest;
    UserFileHooks.clearMessageBoard = clearMessageBoard;
    UserFileHooks.resetMailHistoryWindow = resetMailHistoryWindow;
    UserFileHooks.writeMailFile = writeMailFile;
    UserFileHooks.writeGuildMailFile = writeGuildMailFile;
    UserFileHooks.readCategoryDat = readCategoryDat;
    UserFileHooks.writeCategoryDat = writeCategoryDat;
    UserFileHooks.resetMiniMailContactNumber = resetMiniMailContactNumber;
    UserFileHooks.clearMiniMailContacts = clearMiniMailContacts;
    UpperWindowRowHook = npcWindowRow;
    // This is a call that acts at once, not a stored pointer. Running the install again later
    // would therefore reset the window table as well.
    resetWindowTable();
    ItemPopupSources.shopItem = readShopItemPopup;
    ItemPopupSources.storedItem = readStoredItemPopup;
    ItemDragHooks.storageRow = readStorageRowGraphic;
    ItemDragHooks.storedPet = readStoredPetUsed;
    ItemDragHooks.drawPetRow = drawPetRow;
    ItemDragHooks.drawStoredPetRow = drawStoredPetRow;
    ItemMoveHooks.storageRow = readStorageRowCount;
    ItemMoveHooks.bankWindow = bankWindowTarget;
    ItemPopupSources.requestedItem = readShopGivePopup;
    ItemPopupSources.tradeItem = readTradeItemPopup;
    ItemSwapHooks.syncTrade = syncItemSwapInTrade;
    NpcWindowServices.openCharacterPickList = openCharacterPickList;
    NpcWindowServices.openTargetDetailList = openTargetDetailList;
    OwnBoardingHook = ownBoardsCarrier;
    ItemMoveHooks.feedBoxWindow = feedBoxWindowTarget;
    // The item move code gets type, target and reset from the same ServerWindowState that
    // serverWindowOpen reads, so they agree on which window is current.
    ItemMoveHooks.serverWindowType = serverWindowType;
    ItemMoveHooks.serverWindowTarget = serverWindowTarget;
    ItemMoveHooks.resetServerWindowType = resetServerWindowType;
    ItemSwapHooks.syncFeedBox = syncItemSwapInFeedBox;
    EnvWorldToScreenHook = worldToScreen;
    BattleFrameBoxHooks.create = createFrameBoxObject;
    // Accepts only boxes whose callback is drawFrameBoxObject. If create is ever pointed at
    // another kind of box, this check has to change with it.
    BattleFrameBoxHooks.ready = battleFrameBoxReady;
    CommandWindowHooks.openCommandBar = openBattleCommandBar;
    CommandWindowHooks.slideCommandBarOut = slideCommandBarOut;
    CommandWindowHooks.commandBarState = getCommandBarState;
    CommandWindowHooks.isWindowOpen = isCommandWindowOpen;
    CommandWindowHooks.requestWindowClose = requestCommandWindowClose;
    CommandWindowHooks.openWindowAnimated = openCommandWindowAnimated;
    CommandWindowHooks.killWindowZoom = killCommandWindowZoom;
    CommandWindowHooks.openSkillWindowForBattle = openSkillWindowForBattle;
    CommandWindowHooks.openSkillLevelsForBattle = openSkillLevelsForBattle;
    CommandWindowHooks.closeSkillWindowOrBack = closeSkillWindowOrBack;
    CommandWindowHooks.openPetTechniqueList = openPetTechniqueList;
    CommandWindowHooks.openUnitTechniqueList = openUnitTechniqueList;
    BottomBarCalls.openBattleSkillList = openBattleSkillList;
    BottomBarCalls.openBattleItemWindow = openBattleItemWindow;
    BottomBarCalls.openBattlePetWindow = openBattlePetWindow;
    // Each of the three open calls above has its matching test here; keep them in pairs when
    // adding one.
    BottomBarCalls.canOpenBattleSkillList = canOpenBattleSkillList;
    BottomBarCalls.canOpenBattleItemWindow = canOpenBattleItemWindow;
    BottomBarCalls.canOpenBattlePetWindow = canOpenBattlePetWindow;
    // The list returned here and the index it fills in are the two arguments openMailHistory
    // takes, so both must number mails in the same way.
    StatusPanelHooks.findFirstUnreadMail = firstUnreadMail;
    StatusPanelHooks.openMailHistory = openMailHistory;
}
