/*
 * Supplies the actions behind the hot keys and the tables that tie keys to them. The actions flip
 * or step shared settings, ask windows to open or close, or pass a battle choice on to
 * BottomBarCalls. A table row carries either a function or a window id, and toggleWindowByHotkey
 * is the common way to open or close a window by id. Flags in the rows decide about the click
 * sound, battle and auto-repeat, so an action that plays its own sound needs a row without
 * HOTKEY_CLICK.
 */
#include "ui/hotkey_tables.h"

#include "field/field_characters.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "plat_core.h"
#include "sound/sound_effects.h"
#include "ui/action_bar.h"
#include "ui/chat_bar.h"
#include "ui/bottom_bar_calls.h"
#include "ui/hotkeys.h"
#include "ui/name_label_mode.h"
#include "ui/skill_window.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

namespace {

enum {
    CLICK_SOUND = 51,
    EDGE_SOUND = 55,
    CLOSE_SOUND = 57,
    SCREEN_CENTRE_X = 320,
    OPEN_FLAGS = 1,
    SPEAKING_RANGE_MAX = 5,
    ALL_WINDOW_GROUPS = WINDOW_GROUP_PLAYER | WINDOW_GROUP_SERVER | WINDOW_GROUP_COMPANION,
};

// The character pages, in the order they get their close requests.
const int CharacterPageWindows[4] = {WINDOW_CHARACTER_STATUS_WINDOW, WINDOW_CHARACTER_DETAIL_WINDOW,
                                     WINDOW_CHARACTER_TITLE_WINDOW, WINDOW_PROFILE_WINDOW};

// Any open page gets the close request (sound 57 each); none open: the
// status page opens.
void toggleCharacterPages(void)
{
    // Remembers whether a page was found, so one press either closes pages or opens the status
    // page, not both.
    int closed = 0;
    for (int id : CharacterPageWindows) {
        WindowInstance* w = findOpenWindow(id);
        if (w == nullptr)
            continue;
        w->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
        closed = 1;
    }
    if (!closed)
        openWindowAnimated(WINDOW_CHARACTER_STATUS_WINDOW, OPEN_FLAGS, ZOOM_VERTICAL, nullptr);
}

// Any value other than 0 counts as on and turns to 0.
void toggleLifeBars(void)
{
    LifeBarSwitch = LifeBarSwitch == 0 ? 1 : 0;
}

// The sound plays whether or not a window was open.
void closeWindowGroups(void)
{
    closeWindowsByGroup(ALL_WINDOW_GROUPS);
    playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
}

void toggleChatBarShown(void)
{
    ChatBarShown = ChatBarShown == 0 ? 1 : 0;
}

// Runs round 1 to 5: 4 becomes 5, and 5 goes back to 1. Setting the timer again gives the range
// marker its full time after each press.
void widenSpeakingRange(void)
{
    SpeakingRange = SpeakingRange >= SPEAKING_RANGE_MAX ? 1 : SpeakingRange + 1;
    RangeMarkerTimer = CHAT_RANGE_MARKER_FRAMES;
}

// The same ring the other way: 2 becomes 1, and 1 jumps to 5.
void narrowSpeakingRange(void)
{
    SpeakingRange = SpeakingRange <= 1 ? SPEAKING_RANGE_MAX : SpeakingRange - 1;
    RangeMarkerTimer = CHAT_RANGE_MARKER_FRAMES;
}

// The chat log one line further back; at the oldest line it stays and the
// edge sound plays.
void scrollChatBack(void)
{
    // The offset may equal ChatLogCount but not pass it: with 30 lines, 29 moves to 30 with a
    // click, and the next press stays at 30 with the edge sound. An offset above the count is
    // pulled back to it.
    if (ChatScrollOffset + 1 > ChatLogCount) {
        ChatScrollOffset = ChatLogCount;
        playSe(EDGE_SOUND, SCREEN_CENTRE_X);
    } else {
        ++ChatScrollOffset;
        playSe(CLICK_SOUND, SCREEN_CENTRE_X);
    }
}

// Mirror of scrollChatBack with its limit at 0, the newest end of the log.
void scrollChatForward(void)
{
    if (ChatScrollOffset - 1 < 0) {
        ChatScrollOffset = 0;
        playSe(EDGE_SOUND, SCREEN_CENTRE_X);
    } else {
        --ChatScrollOffset;
        playSe(CLICK_SOUND, SCREEN_CENTRE_X);
    }
}

// In battle the skill, item and pet keys choose their command of the
// command bar, as the bottom bar's buttons do.
void chooseBattleSkill(void)
{
    // This and the next two wrappers give the table plain functions to point at; BottomBarCalls is
    // read when the key is used, not when the table is built.
    BottomBarCalls.openBattleSkillList();
}

void chooseBattleItem(void)
{
    BottomBarCalls.openBattleItemWindow();
}

void chooseBattlePet(void)
{
    BottomBarCalls.openBattlePetWindow();
}

// A PlainHotkeyRow has no window field, so Escape needs this function without arguments to reach
// the toggle.
void toggleSettingsWindow(void)
{
    toggleWindowByHotkey(WINDOW_SYSTEM_SETTINGS_WINDOW);
}

} // namespace

void toggleWindowByHotkey(int id)
{
    WindowInstance* w = findOpenWindow(id);
    if (w != nullptr) {
        // Only a request: the window is not removed here. The hot-key list closed this way does
        // not pass through its close button's handler, which is where the phrases are stored.
        w->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    } else if (id == WINDOW_SKILL_WINDOW) {
        openSkillWindow();
    } else {
        openWindowAnimated(id, OPEN_FLAGS, ZOOM_VERTICAL, nullptr);
    }
}

// Keys by layout: {layout 0, layout 1}.
const CtrlHotkeyRow CtrlHotkeys[CTRL_HOTKEY_ROWS] = {
    {{'W', 'Q'}, 0, 0, toggleCharacterPages, nullptr},
    {{'E', 'W'}, 0, WINDOW_SKILL_WINDOW, nullptr, chooseBattleSkill},
    {{'R', 'E'}, 0, WINDOW_ITEM_WINDOW, nullptr, chooseBattleItem},
    {{'A', 'R'}, 0, WINDOW_PET_LIST_WINDOW, nullptr, chooseBattlePet},
    {{'S', 'T'}, 0, WINDOW_ADDRESS_BOOK_WINDOW, nullptr, nullptr},
    {{'D', 'Y'}, 0, WINDOW_ALBUM_WINDOW, nullptr, nullptr},
    {{'F', 'A'}, HOTKEY_FIELD_ONLY, WINDOW_GESTURE_MENU, nullptr, nullptr},
    {{'Q', 'S'}, HOTKEY_FIELD_ONLY, WINDOW_MAP_INFO_BAR, nullptr, nullptr},
    {{'Y', 'D'}, 0, WINDOW_HOTKEY_LIST_WINDOW, nullptr, nullptr},
    {{'O', 'Z'}, HOTKEY_CLICK, 0, cycleChatFontSize, nullptr},
    {{VK_UP, VK_UP}, HOTKEY_CLICK, 0, increaseChatLines, nullptr},
    {{VK_DOWN, VK_DOWN}, HOTKEY_CLICK, 0, decreaseChatLines, nullptr},
    {{VK_RIGHT, VK_RIGHT}, HOTKEY_CLICK, 0, narrowChatBar, nullptr},
    {{VK_LEFT, VK_LEFT}, HOTKEY_CLICK, 0, widenChatBar, nullptr},
    {{'P', 'U'}, HOTKEY_CLICK, 0, toggleDuelAllowed, nullptr},
    {{VK_OEM_PLUS, 'I'}, HOTKEY_CLICK, 0, togglePartyChat, nullptr},
    {{VK_OEM_PERIOD, 'O'}, HOTKEY_CLICK, 0, togglePartyAllowed, nullptr},
    {{'L', 'P'}, HOTKEY_CLICK, 0, toggleCardExchangeAllowed, nullptr},
    {{VK_OEM_COMMA, VK_OEM_3}, HOTKEY_CLICK, 0, toggleTradeAllowed, nullptr},
    {{'N', VK_OEM_4}, HOTKEY_CLICK, 0, toggleFamilyInviteAllowed, nullptr},
    {{VK_OEM_3, 'J'}, HOTKEY_FIELD_ONLY, 0, requestDuel, nullptr},
    {{VK_OEM_1, 'K'}, HOTKEY_FIELD_ONLY, 0, requestWatchBattle, nullptr},
    {{VK_OEM_2, 'L'}, HOTKEY_FIELD_ONLY, 0, requestPartyJoin, nullptr},
    {{VK_OEM_4, VK_OEM_PLUS}, HOTKEY_FIELD_ONLY, 0, requestCardExchange, nullptr},
    {{VK_OEM_6, VK_OEM_1}, HOTKEY_FIELD_ONLY, 0, requestTrade, nullptr},
    {{'M', VK_OEM_6}, HOTKEY_FIELD_ONLY, 0, requestFamilyInvite, nullptr},
    {{VK_F12, VK_F12}, HOTKEY_CLICK, 0, resetWindowPositions, nullptr},
    {{VK_F11, VK_F11}, HOTKEY_CLICK, 0, toggleLifeBars, nullptr},
    {{VK_HOME, VK_HOME}, 0, 0, switchChatBarVariant, nullptr},
};

// The second number is the gesture sent and the third the button marked, and they often differ:
// '8' sends 1 and marks 9. Within a layout no key appears both here and in CtrlHotkeys, so a new
// row needs a key free in both tables. The last row takes its pair from RandomGestures.
const GestureHotkeyRow GestureHotkeys[GESTURE_HOTKEY_ROWS] = {
    {{'1', '1'}, 0, 0},
    {{'2', '2'}, 2, 1},
    {{'3', '3'}, 4, 2},
    {{'4', '4'}, 6, 3},
    {{'5', '5'}, 8, 4},
    {{'6', '6'}, 10, 5},
    {{'7', '7'}, 12, 6},
    {{'8', '8'}, 1, 9},
    {{'9', '9'}, 3, 10},
    {{'0', 'B'}, 5, 11},
    {{'T', 'N'}, 15, 16},
    {{VK_OEM_MINUS, 'M'}, 7, 12},
    {{VK_OEM_7, VK_OEM_COMMA}, 9, 13},
    {{'G', VK_OEM_PERIOD}, 11, 14},
    {{'B', VK_OEM_2}, 13, 15},
    {{VK_OEM_5, VK_OEM_5}, RANDOM_GESTURE, 0},
};

// A draw of 7 gives 7 mod 3 = 1, so gesture 16 with mark 8. These three gestures have no fixed key
// above.
const int8_t RandomGestures[3][2] = {{14, 7}, {16, 8}, {17, 17}};

// The two scroll rows repeat so that a held key keeps moving through the log. They and Escape lack
// HOTKEY_CLICK because their actions play sounds themselves.
const PlainHotkeyRow ShiftHotkeys[SHIFT_HOTKEY_ROWS] = {
    {VK_ESCAPE, 0, closeWindowGroups},
    {VK_HOME, HOTKEY_CLICK, toggleChatBarShown},
    {VK_RIGHT, HOTKEY_CLICK, widenSpeakingRange},
    {VK_LEFT, HOTKEY_CLICK, narrowSpeakingRange},
    {VK_UP, HOTKEY_REPEAT, scrollChatBack},
    {VK_DOWN, HOTKEY_REPEAT, scrollChatForward},
};

// Escape and Home also stand in ShiftHotkeys, and F11, F12 and Home in CtrlHotkeys, with other
// actions, so these rows are right only when neither Ctrl nor Shift is held.
const PlainHotkeyRow PlainHotkeys[PLAIN_HOTKEY_ROWS] = {
    {VK_ESCAPE, 0, toggleSettingsWindow},
    {VK_F11, HOTKEY_CLICK, cycleNameLabelMode},
    {VK_F12, HOTKEY_CLICK, takeScreenshotThrottled},
    {VK_HOME, HOTKEY_CLICK, clearChatLog},
};
