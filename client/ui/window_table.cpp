/*
 * Holds the fixed description of the windows and fills the tables the window manager works from.
 * resetWindowTable points WindowTable at the built-in rows, or at rows a hook supplies, and copies
 * the built-in groups and drag handles into writable arrays. openWindow then reads all three by
 * window id: the row gives size, layer, controls and procedures, the group decides which windows
 * an opening closes, and the handles say where the mouse can grab the window. A change to one
 * window's id or size therefore has to be carried through all three tables.
 */
#include "ui/window_table.h"

#include "ui/bottom_bar.h"
#include "ui/chat_bar.h"
#include "ui/command_bar.h"
#include "ui/detail_page.h"
#include "ui/family_title_choice.h"
#include "ui/action_bar.h"
#include "ui/album.h"
#include "ui/amount_dialog.h"
#include "ui/item_window.h"
#include "ui/skill_window.h"
#include "ui/battle_frame_box.h"
#include "ui/battle_boxes.h"
#include "ui/battle_pet_window.h"
#include "ui/battle_result_window.h"
#include "ui/battle_item_window.h"
#include "ui/gesture_menu.h"
#include "ui/hotkey_list_window.h"
#include "ui/map_banner.h"
#include "ui/map_bar.h"
#include "ui/pet_list_window.h"
#include "ui/pet_pages.h"
#include "ui/production_window.h"
#include "ui/profile_page.h"
#include "ui/status_page.h"
#include "ui/title_page.h"
#include "ui/gathering_window.h"
#include "ui/target_skill_window.h"
#include "ui/status_panels.h"
#include "ui/system_settings_window.h"

#include <cstring>

namespace {

// One row per window; ids 36 and 37 share row 36. Windows not written yet
// have no controls and the default procedures, so they draw nothing; each
// window's own file fills its row in.
// {type, layer, x, y, width, height, controlCount, controls, update, draw, close}
const WindowDef BuiltInRows[WINDOW_ID_COUNT - 1] = {
    {0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr},   // 0: never opened
    {0, 5, 0, 0, 197, 40, STATUS_PANEL_LARGE_CONTROLS, StatusPanelLargeControls, updateStatusPanelLarge, drawWindowDefault, returnOne},   // 1 StatusPanelLarge
    {0, 5, 0, 0, 197, 32, STATUS_PANEL_SMALL_CONTROLS, StatusPanelSmallControls, updateStatusPanelSmall, drawWindowDefault, returnOne},   // 2 StatusPanelSmall
    {0, 5, 0, 0, 19, 34, STATUS_PANEL_COLLAPSED_CONTROLS, StatusPanelCollapsedControls, returnOne, drawWindowDefault, returnOne},   // 3 StatusPanelCollapsed
    {0, 5, 456, 0, 191, 28, ACTION_BAR_CONTROLS, ActionBarControls, updateActionBar, drawWindowDefault, returnOne},   // 4 ActionBar
    {0, 5, 626, 0, 14, 33, ACTION_BAR_COLLAPSED_CONTROLS, ActionBarCollapsedControls, updateActionBar, drawWindowDefault, returnOne},   // 5 ActionBarCollapsed
    {2, 5, 0, 452, 640, 30, BOTTOM_BAR_CONTROLS, BottomBarControls, updateBottomBar, drawWindowDefault, returnOne},   // 6 BottomBar
    {0, 4, 15, 97, 315, 261, STATUS_PAGE_CONTROLS, StatusPageControls, updateCharacterStatus, drawWindowDefault, returnOne},   // 7 CharacterStatusWindow
    {0, 4, 15, 97, 315, 261, DETAIL_PAGE_CONTROLS, DetailPageControls, updateCharacterDetail, drawWindowDefault, returnOne},   // 8 CharacterDetailWindow
    {0, 4, 15, 97, 315, 261, TITLE_PAGE_CONTROLS, TitlePageControls, updateTitleWindow, drawWindowDefault, returnOne},   // 9 CharacterTitleWindow
    {0, 4, 25, 122, 241, 258, SKILL_WINDOW_CONTROLS, SkillWindowControls, updateSkillWindow, drawSkillWindow, closeSkillWindow},   // 10 SkillWindow
    {0, 4, 37, 102, 563, 239, PRODUCTION_WINDOW_CONTROLS, ProductionWindowControls, updateProductionWindow, drawProductionWindow, closeProductionWindow},   // 11 ProductionWindow
    {0, 4, 383, 118, 198, 232, GATHERING_WINDOW_CONTROLS, GatheringWindowControls, updateGatheringWindow, drawGatheringWindow, closeGatheringWindow},   // 12 GatheringWindow
    {0, 4, 383, 118, 198, 232, TARGET_SKILL_WINDOW_CONTROLS, TargetSkillWindowControls, updateTargetSkillWindow, drawTargetSkillWindow, closeTargetSkillWindow},   // 13 TargetSkillWindow
    {0, 4, 340, 120, 278, 259, ITEM_WINDOW_CONTROLS, ItemWindowControls, updateItemWindow, drawItemWindow, closeItemWindow},   // 14 ItemWindow
    {0, 4, 3, 85, 323, 281, PET_LIST_CONTROLS, PetListControls.data(), updatePetListWindow, drawWindowDefault, returnOne},   // 15 PetListWindow
    {0, 4, 365, 83, 250, 306, PET_ABILITY_CONTROLS, PetAbilityControls.data(), updatePetAbilityWindow, drawWindowDefault, returnOne},   // 16 PetAbilityWindow
    {0, 4, 365, 83, 250, 306, PET_DETAIL_CONTROLS, PetDetailControls.data(), updatePetDetailWindow, drawWindowDefault, returnOne},   // 17 PetDetailWindow
    {0, 4, 365, 83, 250, 306, PET_SKILL_CONTROLS, PetSkillControls.data(), updatePetSkillWindow, drawPetSkillWindow, returnOne},   // 18 PetSkillWindow
    {0, 4, 38, 95, 225, 220, ALBUM_WINDOW_CONTROLS, AlbumWindowControls, updateAlbumWindow, drawWindowDefault, returnOne},   // 19 AlbumWindow
    {0, 4, 357, 90, 256, 289, ALBUM_PAGE_WINDOW_CONTROLS, AlbumPageWindowControls, updateAlbumPageWindow, drawWindowDefault, returnOne},   // 20 AlbumPageWindow
    {0, 4, 2, 64, 331, 381, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 21 AddressBookWindow
    {0, 4, 383, 81, 232, 210, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 22 MailComposeWindow
    {0, 4, 383, 81, 232, 259, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 23 PetMailWindow
    {0, 4, 409, 100, 207, 222, SYSTEM_SETTINGS_CONTROLS, SystemSettingsControls, updateSystemSettings, drawSystemSettings, closeSystemSettings},   // 24 SystemSettingsWindow
    {0, 4, 15, 117, 286, 233, HOTKEY_LIST_CONTROLS, HotkeyListControls, updateHotkeyList, drawHotkeyList, returnOne},   // 25 HotkeyListWindow
    {2, 5, 100, 100, 299, 69, COMMAND_BAR_CONTROLS, CommandBarControls, updateCommandBar, drawCommandBar, returnOne},   // 26 BattleCommandBar
    {0, 4, 100, 100, 276, 253, BATTLE_ITEM_WINDOW_CONTROLS, BattleItemWindowControls, updateBattleItemWindow, drawBattleItemWindow, returnOne},   // 27 BattleItemWindow
    {0, 4, 100, 100, 356, 223, BATTLE_PET_CONTROLS, BattlePetControls, updateBattlePetWindow, drawWindowDefault, returnOne},   // 28 BattlePetWindow
    {2, 3, 492, 0, 148, 108, SPECTATE_END_CONTROLS, SpectateEndControls, returnOne, drawBattleFrameBox, returnOne},   // 29 SpectateEndWindow
    {1, 3, 40, 40, 490, 301, BATTLE_RESULT_CONTROLS, BattleResultControls.data(), updateBattleResultWindow, drawBattleResultWindow, returnOne},   // 30 BattleResultWindow
    {3, 3, 245, 170, 150, 140, DUEL_RECORD_CONTROLS, DuelRecordControls, updateDuelRecordWindow, drawDuelRecordWindow, returnOne},   // 31 DuelRecordWindow
    {2, 3, 224, 162, 192, 96, BATTLE_STATUS_BOX_CONTROLS, BattleStatusBoxControls, updateBattleStatusBox, drawBattleFrameBox, returnOne},   // 32 BattleStatusBox
    {0, 4, 353, 55, 184, 21, MAP_BAR_CONTROLS, MapBarControls, updateMapBar, drawWindowDefault, returnOne},   // 33 MapInfoBar
    {0, 4, 575, 97, 61, 260, GESTURE_MENU_CONTROLS, GestureMenuControls, updateGestureMenu, drawWindowDefault, returnOne},   // 34 GestureMenu
    {0, 4, 364, 428, 640, 25, CHAT_BAR_CONTROLS, ChatBarControls, updateChatBar, drawChatBar, returnOne},   // 35 ChatBar
    {2, 3, 0, 0, 0, 30, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 36 MessageWindowSpare
    {0, 4, 300, 82, 567, 339, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 38 FeedBoxWindow
    {3, 3, 196, 180, 256, 96, MAP_BANNER_CONTROLS, MapBannerControls, updateMapBannerWindow, drawBattleFrameBox, returnOne},   // 39 MapNameBanner
    {0, 4, 383, 71, 267, 223, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 40 MailHistoryWindow
    {0, 4, 20, 25, 567, 339, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 41 BankWindow
    {0, 4, 100, 100, 126, 136, AMOUNT_DIALOG_CONTROLS, AmountDialogControls, updateAmountDialog, drawWindowDefault, returnOne},   // 42 AmountDialog
    {0, 4, 20, 25, 567, 339, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 43 TradeWindow
    {0, 4, 160, 125, 320, 192, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 44 NamePickList
    {0, 4, 160, 125, 320, 192, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 45 CharacterPickList
    {0, 4, 60, 105, 520, 243, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 46 TargetDetailList
    {0, 4, 209, 159, 222, 162, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 47 ConfirmDialog
    {0, 4, 100, 60, 317, 325, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 48 FamilySettingsWindow
    {0, 4, 68, 84, 280, 317, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 49 GroupMailWindow
    {0, 4, 5, 20, 634, 424, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 50 MessageBoardWindow
    {0, 4, 100, 100, 231, 305, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 51 FamilyPetWindow
    {2, 4, 209, 117, 222, 216, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 52 ChoiceBox
    {0, 4, 10, 30, 549, 366, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 53 ShopWindow
    {0, 4, 10, 30, 549, 366, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 54 SkillMasterWindow
    {0, 4, 100, 100, 243, 206, TITLE_SELECT_CONTROLS, TitleSelectControls, updateTitleSelect, drawTitleSelect, returnOne},   // 55 TitleSelectWindow
    {0, 4, 96, 108, 448, 240, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 56 AppearanceWindow
    {0, 4, 0, 428, 0, 0, CHAT_BAR_MINIMAL_CONTROLS, ChatBarMinimalControls, updateChatBarMinimal, drawChatBar, returnOne},   // 57 ChatBarMinimal
    {0, 4, 15, 97, 315, 261, PROFILE_PAGE_CONTROLS, ProfilePageControls, updateProfilePage, drawWindowDefault, returnOne},   // 58 ProfileWindow
    {0, 4, 38, 95, 225, 220, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 59 CatalogEditWindow
    {0, 4, 5, 20, 634, 424, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 60 CatalogListWindow
    {0, 4, 5, 20, 305, 398, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 61 CatalogSearchWindow
    {0, 4, 5, 20, 317, 250, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 62 PlayerSheetWindow
    {0, 4, 383, 81, 232, 210, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 63 MiniMailWindow
    {0, 4, 15, 97, 317, 250, 0, nullptr, returnOne, drawWindowDefault, returnOne},   // 64 PlayerProfileWindow
};

// Indexed by window id, not by row number: 36 and 37 share a row and still have different groups,
// 1 and 2. The values 1, 2 and 4 are single bits, so one mask can name several groups, as
// openWindow does when a server window opens. Group 0 matches no mask, so the windows that have it
// (0 to 6, 26 to 32, 35, 39 and 57) stay open when a group is closed; closeAllWindows still closes
// them.
const int8_t BuiltInGroups[WINDOW_ID_COUNT] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 1, 2, 2, 0, 1, 2, 4, 2, 2, 2, 2, 2, 1, 1, 2, 4, 2, 2, 2, 1, 2, 0, 1, 1, 1, 1, 1, 1, 1};

// The number of handles, then x, y, width and height of each, counted from the window's corner. A
// count of 0 means the window cannot be dragged. Handles may reach past the window's box: the
// built-in row of window 10 is 241 wide, while its second handle covers x 243 to 260.
// hitTestWindow tests handles apart from the box, so a grab there moves the window without raising
// it. The count has to match the rectangles given; one too high only adds empty rectangles, which
// the mouse never hits, and one too low leaves a handle without effect.
const DragHandleList BuiltInHandles[WINDOW_ID_COUNT] = {
    {0, {}},   // 0
    {0, {}},   // 1
    {0, {}},   // 2
    {0, {}},   // 3
    {0, {}},   // 4
    {0, {}},   // 5
    {0, {}},   // 6
    {2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // 7
    {2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // 8
    {2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // 9
    {2, {{10, 0, 230, 33}, {243, 5, 18, 79}}},   // 10
    {2, {{10, 0, 553, 27}, {566, 5, 18, 79}}},   // 11
    {2, {{10, 0, 288, 27}, {201, 5, 18, 79}}},   // 12
    {2, {{10, 0, 288, 27}, {201, 5, 18, 79}}},   // 13
    {2, {{22, 0, 256, 33}, {282, 7, 18, 78}}},   // 14
    {2, {{0, 0, 343, 30}, {323, 0, 20, 122}}},   // 15
    {2, {{0, 0, 272, 30}, {252, 0, 20, 100}}},   // 16
    {2, {{0, 0, 272, 30}, {252, 0, 20, 100}}},   // 17
    {2, {{0, 0, 272, 30}, {252, 0, 20, 100}}},   // 18
    {2, {{0, 0, 231, 25}, {221, 0, 30, 100}}},   // 19
    {2, {{0, 0, 279, 25}, {249, 0, 25, 120}}},   // 20
    {2, {{0, 0, 342, 30}, {331, 0, 20, 120}}},   // 21
    {2, {{0, 0, 232, 30}, {207, 0, 25, 100}}},   // 22
    {2, {{0, 0, 232, 30}, {207, 0, 25, 100}}},   // 23
    {2, {{16, 0, 184, 30}, {209, 7, 18, 78}}},   // 24
    {2, {{10, 0, 275, 33}, {288, 5, 18, 79}}},   // 25
    {0, {}},   // 26
    {2, {{17, 0, 300, 33}, {320, 7, 18, 78}}},   // 27
    {2, {{17, 0, 339, 33}, {359, 7, 18, 78}}},   // 28
    {0, {}},   // 29
    {2, {{9, 0, 481, 27}, {493, 7, 18, 78}}},   // 30
    {0, {}},   // 31
    {0, {}},   // 32
    {1, {{0, 0, 184, 21}}},   // 33
    {1, {{0, 0, 61, 25}}},   // 34
    {1, {{0, 0, 100, 25}}},   // 35
    {0, {}},   // 36
    {0, {}},   // 37
    {2, {{9, 0, 558, 27}, {571, 7, 18, 78}}},   // 38
    {0, {}},   // 39
    {2, {{0, 0, 267, 25}, {247, 0, 20, 100}}},   // 40
    {2, {{9, 0, 558, 27}, {571, 7, 18, 78}}},   // 41
    {2, {{12, 0, 113, 26}, {128, 7, 18, 78}}},   // 42
    {2, {{9, 0, 558, 27}, {571, 7, 18, 78}}},   // 43
    {0, {}},   // 44
    {0, {}},   // 45
    {0, {}},   // 46
    {0, {}},   // 47
    {2, {{0, 0, 320, 25}, {317, 0, 20, 100}}},   // 48
    {2, {{0, 0, 280, 20}, {260, 0, 20, 120}}},   // 49
    {2, {{0, 0, 634, 30}, {604, 0, 30, 130}}},   // 50
    {2, {{10, 0, 231, 27}, {234, 5, 18, 79}}},   // 51
    {0, {}},   // 52
    {2, {{16, 0, 533, 27}, {552, 5, 18, 80}}},   // 53
    {2, {{16, 0, 533, 27}, {552, 5, 18, 80}}},   // 54
    {1, {{0, 0, 243, 10}}},   // 55
    {0, {}},   // 56
    {0, {}},   // 57
    {2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // 58
    {2, {{0, 0, 231, 25}, {221, 0, 30, 100}}},   // 59
    {2, {{0, 0, 634, 35}, {600, 0, 34, 130}}},   // 60
    {2, {{0, 0, 305, 25}, {300, 0, 30, 130}}},   // 61
    {2, {{0, 0, 317, 25}, {307, 0, 30, 130}}},   // 62
    {2, {{0, 0, 232, 30}, {207, 0, 25, 100}}},   // 63
    {2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // 64
};

const WindowDef* builtInRow(int id)
{
    // The rows are one fewer than the ids. Up to 36 the id is the row number; above it the row is
    // one lower, so 37 gives row 36, 38 gives row 37 and 64 gives row 63. The id is not checked
    // here and must lie in 0 to 64. A row added or removed in the middle shifts every window after
    // it.
    return &BuiltInRows[id <= WINDOW_MESSAGE_WINDOW_SPARE ? id : id - 1];
}

// The window manager's start object calls resetWindowTable as well. Whichever runs second writes
// the same values again while the hook is unchanged, so their order does not matter.
struct TableStart {
    TableStart() { resetWindowTable(); }
};

} // namespace

// Holds pointers, not copies, so a row supplied by the hook must stay valid as long as the table
// names it. After a reset the built-in rows leave no entry null, not even id 0, whose row is all
// zeros; it is the id test in openWindow that keeps window 0 from opening. An open window has its
// own copy of size, layer and procedures, so exchanging a row changes these only at the next
// opening.
const WindowDef* WindowTable[WINDOW_ID_COUNT];
// Asked for each id at every reset; a null answer keeps the built-in row. Setting the hook changes
// nothing until resetWindowTable runs again. The null start value is a constant, in place before
// any start object runs, so the first reset can test it without regard to order.
const WindowDef* (*UpperWindowRowHook)(int id) = nullptr;
// Read at the moment a group is closed, not stored in the instance, so a changed entry also counts
// for a window that is already open. The next reset brings the built-in value back.
int8_t WindowGroup[WINDOW_ID_COUNT];
// Copied into the instance when a window opens, with the count held between 0 and
// WINDOW_DRAG_HANDLE_MAX. A change here therefore reaches a window only at its next opening.
DragHandleList WindowDragHandles[WINDOW_ID_COUNT];

// Can run again at any time, since it touches neither the open windows nor the slots. The places
// in WindowSlot stay as they were: to take x and y from new rows, setDefaultWindowPositions has to
// be called after this, in the order the window manager's start object uses.
void resetWindowTable(void)
{
    for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
        // The hook gets the id itself, not the row number, so it can give 36 and 37 different rows
        // although the built-in table has one for both.
        const WindowDef* upper = UpperWindowRowHook ? UpperWindowRowHook(id) : nullptr;
        WindowTable[id] = upper ? upper : builtInRow(id);
    }
    // Both copies are byte for byte and take their length from the target, so source and target
    // must keep the same type and WINDOW_ID_COUNT entries.
    memcpy(WindowGroup, BuiltInGroups, sizeof WindowGroup);
    memcpy(WindowDragHandles, BuiltInHandles, sizeof WindowDragHandles);
}

namespace {
// The table is in place before main, for the first frame and the tests' start.
const TableStart tableStart;
} // namespace
