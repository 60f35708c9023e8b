/*
 * Maps key presses to actions through a constant table of packed key codes and plain handler
 * functions. A caller finds a row with findLegacyShortcut and runs its handler, if the row has
 * one. Handlers toggle windows by kind number, raise a flag in windowRequestFlags, send a gesture,
 * or step a bounded setting. Because a handler takes no arguments, the small templates bake the
 * window kind, flag or gesture number into a separate function for each row.
 */
#include "ui_legacy/legacy_shortcuts.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "base/settings.h"
#include "input/chat_bar.h"
#include "plat_core.h"
#include "ui/chat_bar.h"
#include "ui/gesture_menu.h"
#include "ui/hotkeys.h"
#include "ui/name_label_mode.h"
#include "ui/window_requests.h"
#include "ui_legacy/legacy_frame.h"
#include "ui_legacy/window_kind_table.h"

namespace {

// The request flags the rows set, in windowRequestFlags order.
enum {
    // These values index windowRequestFlags directly, from 0 for REQUEST_CTRL_G to 11 for
    // REQUEST_BACKQUOTE, so inserting or reordering a name shifts the flags that follow it.
    REQUEST_CTRL_G, REQUEST_CTRL_H, REQUEST_CTRL_L, REQUEST_CTRL_P, REQUEST_PERIOD, REQUEST_EQUALS,
    REQUEST_COMMA, REQUEST_SEMICOLON, REQUEST_SLASH, REQUEST_LEFT_BRACKET, REQUEST_RIGHT_BRACKET,
    REQUEST_BACKQUOTE,
};

enum { SYSTEM_MENU_KIND = 3 };

int inBattle(void)
{
    return GameMode == GAME_MODE_BATTLE;
}

// Sets the flag instead of flipping it, so several presses before the flag is cleared count as one
// request.
void request(int flag)
{
    windowRequestFlags[flag] = 1;
}

// A press during battle is dropped, not kept for later.
void requestOutOfBattle(int flag)
{
    if (!inBattle())
        request(flag);
}

// Closing comes first: while a window of the exclusive group is open, the key closes it and the
// system menu stays untouched. Only with none open does the key open the menu.
void escape(void)
{
    if (isWindowGroupOpen(WINDOW_GROUP_EXCLUSIVE)) {
        closeWindowKind(WINDOW_KIND_EXCLUSIVE);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else {
        openWindowKind(SYSTEM_MENU_KIND);
    }
}

// One press acts on one window, tested in the order 16, 15, 14. With 16 and 15 both open, the
// first press closes 16, the second closes 15 and the third toggles 14.
void itemsOrPads(void)
{
    if (isWindowKindOpen(16)) {
        closeWindowKind(16);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (isWindowKindOpen(15)) {
        closeWindowKind(15);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else {
        toggleWindowKind(14);
    }
}

void skillList(void)
{
    // Kind 31 is closed whichever way the toggle of kind 18 went.
    toggleWindowKind(18);
    closeWindowKind(31);
}

// A gesture from the number row; the generator moves on either way.
template <int G> void gesture(void)
{
    sendGesture(G);
    drawRandom();
}

void randomHand(void)
{
    // The remainder 0, 1 or 2 picks gesture 14, 16 or 17, using one draw like the fixed gestures.
    static const int hands[3] = {14, 16, 17};
    sendGesture(hands[drawRandom() % 3]);
}

// A step of a bounded count: sound 51, or 55 at the bound.
void stepCount(int* value, int delta, int bound)
{
    // Only equality with the bound stops the step, so the value has to start on the inner side of
    // the bound and move by one.
    if (*value == bound) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return;
    }
    *value += delta;
    playLegacySe(LEGACY_STEP_SOUND);
}

// At 511 a press gives 512; the next press leaves 512 and plays the refusal sound.
void moreChatLines(void) { stepCount(&chatLineCount, 1, LEGACY_CHAT_LINES_MAX); }
void fewerChatLines(void) { stepCount(&chatLineCount, -1, 0); }

// The range marker shows again even when the range stood at its bound.
void widerRange(void)
{
    stepCount(&SpeakingRange, 1, LEGACY_RANGE_MAX);
    RangeMarkerTimer = LEGACY_RANGE_SHOW_FRAMES;
}

void narrowerRange(void)
{
    stepCount(&SpeakingRange, -1, LEGACY_RANGE_MIN);
    RangeMarkerTimer = LEGACY_RANGE_SHOW_FRAMES;
}

template <int K> void toggle(void)
{
    toggleWindowKind(K);
}

template <int F> void requestFlag(void)
{
    request(F);
}

template <int F> void requestFlagOutOfBattle(void)
{
    requestOutOfBattle(F);
}

// The modifier fills the low byte and must stay below 0x100, or it would run into the key.
// Shift+F11 is 0x7A << 8 | 0x10 = 0x7A10.
constexpr uint32_t key(int vk, int modifier)
{
    return (uint32_t)vk << 8 | (uint32_t)modifier;
}

constexpr uint32_t ctrl(int vk)
{
    return key(vk, LEGACY_MOD_CTRL);
}

} // namespace

// A null handler marks a combination that is listed but does nothing, so test the pointer before
// calling it. Keys must be unique, since the search stops at the first match.
const LegacyShortcut LegacyShortcutTable[LEGACY_SHORTCUTS] = {
    {key(VK_ESCAPE, 0), escape},
    {key(VK_HOME, 0), nullptr},
    {key(VK_F9, 0), nullptr},
    {key(VK_F10, 0), nullptr},
    {key(VK_F11, 0), cycleNameLabelMode},
    {key(VK_F12, 0), takeScreenshotThrottled},
    {ctrl('A'), toggle<20>},
    {ctrl('B'), nullptr},
    {ctrl('C'), nullptr},
    {ctrl('D'), toggle<23>},
    {ctrl('E'), skillList},
    {ctrl('F'), toggle<17>},
    {ctrl('G'), requestFlag<REQUEST_CTRL_G>},
    {ctrl('H'), requestFlagOutOfBattle<REQUEST_CTRL_H>},
    {ctrl('I'), nullptr},
    {ctrl('J'), nullptr},
    {ctrl('K'), nullptr},
    {ctrl('L'), requestFlagOutOfBattle<REQUEST_CTRL_L>},
    {ctrl('M'), nullptr},
    {ctrl('N'), nullptr},
    {ctrl('O'), cycleChatFontSize},
    {ctrl('P'), requestFlagOutOfBattle<REQUEST_CTRL_P>},
    {ctrl('Q'), toggle<1>},
    {ctrl('R'), itemsOrPads},
    {ctrl('S'), toggle<42>},
    {ctrl('T'), nullptr},
    {ctrl('U'), nullptr},
    {ctrl('V'), nullptr},
    {ctrl('W'), toggle<2>},
    {ctrl('X'), nullptr},
    {ctrl('Y'), nullptr},
    {ctrl('Z'), nullptr},
    {ctrl('1'), gesture<0>},
    {ctrl('2'), gesture<2>},
    {ctrl('3'), gesture<4>},
    {ctrl('4'), gesture<6>},
    {ctrl('5'), gesture<8>},
    {ctrl('6'), gesture<10>},
    {ctrl('7'), gesture<12>},
    {ctrl('8'), gesture<1>},
    {ctrl('9'), gesture<3>},
    {ctrl('0'), gesture<5>},
    {ctrl(VK_OEM_MINUS), gesture<7>},
    {ctrl(VK_OEM_7), gesture<9>},
    {ctrl(VK_OEM_5), randomHand},
    {ctrl(VK_OEM_PERIOD), requestFlagOutOfBattle<REQUEST_PERIOD>},
    {ctrl(VK_OEM_PLUS), requestFlag<REQUEST_EQUALS>},
    {ctrl(VK_OEM_COMMA), requestFlagOutOfBattle<REQUEST_COMMA>},
    {ctrl(VK_OEM_1), requestFlag<REQUEST_SEMICOLON>},
    {ctrl(VK_OEM_2), requestFlag<REQUEST_SLASH>},
    {ctrl(VK_OEM_4), requestFlag<REQUEST_LEFT_BRACKET>},
    {ctrl(VK_OEM_6), requestFlag<REQUEST_RIGHT_BRACKET>},
    {ctrl(VK_OEM_3), requestFlag<REQUEST_BACKQUOTE>},
    {ctrl(VK_UP), moreChatLines},
    {ctrl(VK_DOWN), fewerChatLines},
    {ctrl(VK_RIGHT), widerRange},
    {ctrl(VK_LEFT), narrowerRange},
    {ctrl(VK_F9), nullptr},
    {ctrl(VK_F10), nullptr},
    {ctrl(VK_F11), nullptr},
    {ctrl(VK_F12), nullptr},
    {key(VK_F9, LEGACY_MOD_SHIFT), nullptr},
    {key(VK_F11, LEGACY_MOD_SHIFT), nullptr},
    {key(VK_F12, LEGACY_MOD_SHIFT), nullptr},
};

// Compares the whole packed value, so F9, Ctrl+F9 and Shift+F9 are three different rows. A result
// of 0 or more can still name a row with a null handler.
int findLegacyShortcut(int vk, int modifier)
{
    uint32_t k = key(vk, modifier);
    for (int i = 0; i < LEGACY_SHORTCUTS; ++i)
        if (LegacyShortcutTable[i].key == k)
            return i;
    return -1;
}
