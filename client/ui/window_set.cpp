/*
 * Decides which windows stand open in each game state. switchWindowsForMode looks at GameMode and
 * ScreenStep; where the set changes, the old windows are closed and a new set is opened from the
 * HUD settings. Windows marked before a close can come back with the next field set through
 * reopenMark in their slots, which the battle set leaves alone. Each set ends with the same steps:
 * work state reset, chat bar shown, chat line focused.
 */
#include "ui/window_set.h"

#include "base/game_state.h"
#include "battle/battle_result.h"
#include "sound/sound_effects.h"
#include "input/chat_bar.h"
#include "ui/chat_line.h"
#include "ui/drag_drop.h"
#include "ui/map_banner.h"
#include "ui/user_files.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/window_table.h"
#include "ui/work_state.h"
#include "ui/zoom_box.h"

#include <cstring>

int StatusPanelSize;
int ActionBarFold;
int ChatBarVariant;
int ChatLines = 4;
int HotkeyLayout = 1;
uint8_t ItemPanelState = 0xFF;
uint8_t BattleItemPanelState = 0xFF;
int AddressPreviewMode;
int GroupMailSelection;
int TargetListItemSlot = -1;
int TargetListOpenCount;

namespace {

// The field steps that rebuild the window set.
enum {
    FIELD_START = 1,
    // The field runs the preparations of its return from battle here, so
    // the rebuild of step 1 reaches the window set in this step.
    FIELD_START_PREPARED = 11,
    FIELD_TO_BATTLE = 4,
    FIELD_SCENE_START = 200,
    FIELD_SCENE_END = 204,
    FIELD_FLIGHT_START = 250,
    FIELD_FLIGHT_NEXT = 252,
    BATTLE_START = 1,
};

void emptyOpenList(void)
{
    // The windows were closed before; one opened since (a server window
    // during a scene change) is destroyed rather than dropped with its
    // records and its callbacks never told.
    for (WindowInstance*& w : OpenWindowList) {
        WindowInstance* open = w;
        w = nullptr;
        if (open != nullptr)
            destroyWindow(open);
    }
    for (WindowSlotRecord& slot : WindowSlot)
        slot.instance = nullptr;
    resetWindowInput();
    CurrentWindowId = 0;
    CurrentControlIndex = -1;
}

void openChatBar(void)
{
    if (ChatBarVariant == 0)
        openWindow(WINDOW_CHAT_BAR);
    else if (ChatBarVariant == 1)
        openWindow(WINDOW_CHAT_BAR_MINIMAL);
}

void openHudWindows(void)
{
    openWindow(WINDOW_BOTTOM_BAR);
    // The three panels have consecutive ids, so the size is added to the first: size 2 opens
    // window 3. A value outside 0 to 2 opens no panel.
    if (StatusPanelSize >= 0 && StatusPanelSize <= 2)
        openWindow(WINDOW_STATUS_PANEL_LARGE + StatusPanelSize);
    if (ActionBarFold == 0)
        openWindow(WINDOW_ACTION_BAR);
    else if (ActionBarFold == 1)
        openWindow(WINDOW_ACTION_BAR_COLLAPSED);
    openChatBar();
}

void finishSet(void)
{
    resetWorkState();
    GroupMailSelection = 0;
    ChatBarShown = 1;
    focusChatLine();
}

void finishFieldSet(void)
{
    TargetListItemSlot = -1;
    TargetListOpenCount = 0;
    finishSet();
}

void switchFieldWindows(void)
{
    switch (ScreenStep) {
    case FIELD_START:
    case FIELD_START_PREPARED:
        // The windows closed here are not marked: the marks that count were set when the field was
        // left for battle, and rebuildFieldWindows uses them now.
        closeAllWindows();
        rebuildFieldWindows();
        break;
    case FIELD_TO_BATTLE:
    case FIELD_SCENE_START:
        // Marking has to come first, since destroyWindow clears the slot's instance, from which
        // the marks are made.
        markOpenWindowsForReopen();
        closeAllWindows();
        break;
    case FIELD_SCENE_END:
        rebuildFieldWindows();
        break;
    case FIELD_FLIGHT_START:
    case FIELD_FLIGHT_NEXT:
        markOpenWindowsForReopen();
        closeAllWindows();
        rebuildFieldWindows();
        break;
    default:
        break;
    }
}

} // namespace

void resetWindowInput(void)
{
    clearItemBusyCounts();
    clearDrag();
}

void markOpenWindowsForReopen(void)
{
    for (WindowSlotRecord& slot : WindowSlot)
        if (slot.instance != nullptr)
            slot.reopenMark = 1;
}

void clearReopenMarks(void)
{
    for (WindowSlotRecord& slot : WindowSlot)
        slot.reopenMark = 0;
}

void reopenMarkedWindows(void)
{
    for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
        if (WindowSlot[id].reopenMark == 1 && (id == WINDOW_MAP_INFO_BAR || id == WINDOW_GESTURE_MENU))
            openWindow(id);
        // Every mark is cleared, also for windows that are not opened again, so an old mark cannot
        // act at a later rebuild.
        WindowSlot[id].reopenMark = 0;
    }
}

void openFieldWindows(void)
{
    emptyOpenList();
    openHudWindows();
    reopenMarkedWindows();
    // Comes after the openings, so a focus taken while a window opened is dropped as well;
    // rebuildFieldWindows clears it before them. In both cases finishSet then turns to the chat
    // line.
    clearFocusedTextField();
    finishFieldSet();
}

void rebuildFieldWindows(void)
{
    emptyOpenList();
    clearFocusedTextField();
    openHudWindows();
    reopenMarkedWindows();
    finishFieldSet();
}

void openBattleWindows(void)
{
    emptyOpenList();
    clearFocusedTextField();
    openWindow(WINDOW_BOTTOM_BAR);
    // The small panel is opened whatever StatusPanelSize says; the setting itself is kept for the
    // next field set.
    openWindow(WINDOW_STATUS_PANEL_SMALL);
    openChatBar();
    finishSet();
}

void switchWindowsForMode(void)
{
    switch (GameMode) {
    case GAME_MODE_ENTER_GAME:
        // The layout file's value replaces it at once.
        HotkeyLayout = 0;
        // Read before the windows open, since the layout file supplies the places and the HUD
        // variants that openFieldWindows goes by.
        loadUserFiles();
        openFieldWindows();
        break;
    case GAME_MODE_LOGOUT:
    case GAME_MODE_CONNECTION_LOST:
        // Leaving the field: no banner, and none still zooming open.
        clearMapBannerRequest();
        markOpenWindowsForReopen();
        // Closing writes each window's last place to its slot, so the files are saved only after
        // it; saved earlier, they would miss the moves of windows still open.
        closeAllWindows();
        saveUserFiles();
        break;
    case GAME_MODE_FIELD:
        switchFieldWindows();
        break;
    case GAME_MODE_BATTLE:
        if (ScreenStep == BATTLE_START)
            openBattleWindows();
        break;
    default:
        break;
    }
}

void showPendingBattleResult(void)
{
    enum { LEVEL_UP_SOUND = 64, SCREEN_CENTRE = 320 };
    if (AfterBattleRequest <= 0)
        return;
    if (AfterBattleRequest == AFTER_BATTLE_RESULT) {
        openWindowAnimated(WINDOW_BATTLE_RESULT_WINDOW, 1, 0, (Action**)nullptr);
        if (anyLevelUp())
            playSe(LEVEL_UP_SOUND, SCREEN_CENTRE);
    } else if (AfterBattleRequest == AFTER_BATTLE_DUEL) {
        openWindowAnimated(WINDOW_DUEL_RECORD_WINDOW, 1, 0, (Action**)nullptr);
    }
    AfterBattleRequest = 0;
}
