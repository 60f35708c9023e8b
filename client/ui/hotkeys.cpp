/*
 * Turns the key state table into game actions by walking tables of rows. handleHotkeys picks one
 * table group by the modifier held, Ctrl before Shift, so a key struck with Ctrl does not reach
 * the plain rows. Within a group every struck row runs, not just the first. The screenshot
 * throttle stands apart and keeps its own tick.
 */
#include "ui/hotkeys.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "base/key_states.h"
#include "input/screenshot.h"
#include "plat_core.h"
#include "sound/sound_effects.h"
#include "ui/gesture_menu.h"
#include "ui/hotkey_tables.h"
#include "ui/window_set.h"

uint32_t lastScreenshotTick;

namespace {

enum {
    CLICK_SOUND = 51,
    SCREEN_CENTRE_X = 320,
};

int held(int vk)
{
    return (KeyStateTable[vk] & KEY_HELD) != 0;
}

// The first key-down of a press, or with repeat every key message.
int struck(int vk, int flags)
{
    return (KeyStateTable[vk] & ((flags & HOTKEY_REPEAT) ? KEY_MESSAGE : KEY_PRESSED)) != 0;
}

void runCtrlKeys(int layout, int battle)
{
    for (const CtrlHotkeyRow& row : CtrlHotkeys) {
        if (!struck(row.key[layout], row.flags))
            continue;
        // Tested before the click, so a field-only row is silent in battle too.
        if (battle && (row.flags & HOTKEY_FIELD_ONLY))
            continue;
        if (row.flags & HOTKEY_CLICK)
            playSe(CLICK_SOUND, SCREEN_CENTRE_X);
        // In battle a row's battleAct takes the place of its window and act; a row without one
        // does the same as in the field.
        if (battle && row.battleAct != nullptr)
            row.battleAct();
        else if (row.window != 0)
            toggleWindowByHotkey(row.window);
        else if (row.act != nullptr)
            row.act();
    }
    if (battle)
        return;
    for (const GestureHotkeyRow& row : GestureHotkeys) {
        if (!struck(row.key[layout], 0))
            continue;
        int gesture = row.gesture, mark = row.mark;
        if (gesture == RANDOM_GESTURE) {
            // One draw picks a whole pair, so the gesture and its mark stay matched.
            const int8_t* pick = RandomGestures[drawRandom() % 3];
            gesture = pick[0];
            mark = pick[1];
        }
        sendGesture(gesture);
        markGesture(mark);
        playSe(CLICK_SOUND, SCREEN_CENTRE_X);
    }
}

void runKeys(const PlainHotkeyRow* rows, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!struck(rows[i].key, rows[i].flags))
            continue;
        if (rows[i].flags & HOTKEY_CLICK)
            playSe(CLICK_SOUND, SCREEN_CENTRE_X);
        rows[i].act();
    }
}

} // namespace

void handleHotkeys(void)
{
    // The layout indexes each row's key array, so any other value has to stop here.
    if (HotkeyLayout != 0 && HotkeyLayout != 1)
        return;
    if (held(VK_CONTROL))
        runCtrlKeys(HotkeyLayout, GameMode == GAME_MODE_BATTLE);
    else if (held(VK_SHIFT))
        runKeys(ShiftHotkeys, SHIFT_HOTKEY_ROWS);
    else
        runKeys(PlainHotkeys, PLAIN_HOTKEY_ROWS);
}

void takeScreenshotThrottled(void)
{
    // An unsigned difference, so that a wrap of the tick cannot stop the
    // screenshots for 49 days.
    if (platTickCount() - lastScreenshotTick < (uint32_t)SCREENSHOT_SPACING_MS)
        return;
    saveScreenshot();
    // Read again after the save, so the time spent saving does not count towards the spacing.
    lastScreenshotTick = platTickCount();
}
