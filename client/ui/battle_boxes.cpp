/*
 * Handles two small battle windows. One offers a spectator a text to click, which sends a battle
 * command and moves the screen to its end step. The other shows one of two ambush texts, chosen
 * from the battle's turn flags, and requests its own close once the walk-in step is over or
 * neither flag is set.
 */
#include "ui/battle_boxes.h"

#include "base/game_state.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"

namespace {

enum {
    SOUND_X = 320,
    CLICK_SOUND = 51,
    TEXT_COLOUR = 0,
    TEXT_FONT = 0,
};

const TextControlDef EndText = {TEXT_COLOUR, TEXT_FONT, BIG5("觀戰結束"), 0};
const TextControlDef AmbushText = {TEXT_COLOUR, TEXT_FONT, BIG5(" 偷襲 "), 0};
const TextControlDef AmbushedText = {TEXT_COLOUR, TEXT_FONT, BIG5(" 被偷襲 "), 0};

void requestClose(void)
{
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
}

} // namespace

// The text has no size or handler of its own; the area at the same position takes the mouse for
// it.
const ControlDef SpectateEndControls[SPECTATE_END_CONTROLS] = {
    {CONTROL_TEXT, 32, 46, 0, 0, 1, &EndText, nullptr},
    {CONTROL_AREA, 32, 46, 83, 16, 1, nullptr, handleSpectateEnd},
};

// Both texts share one position, so at most one may be active at a time.
const ControlDef BattleStatusBoxControls[BATTLE_STATUS_BOX_CONTROLS] = {
    {CONTROL_TEXT, 38, 40, 0, 0, 0, &AmbushText, nullptr},
    {CONTROL_TEXT, 38, 40, 0, 0, 0, &AmbushedText, nullptr},
};

int handleSpectateEnd(int controlIndex, unsigned bits)
{
    WindowInstance* w = CurrentWindow;
    if (!(bits & CONTROL_OVER) || w == nullptr || controlIndex < 0 || controlIndex >= w->controlCount)
        return 0;
    const ControlInstance& c = w->controls[controlIndex];
    int x = w->x + c.x, y = w->y + c.y;
    // The frame stands 2 pixels outside the area. With the window at 100, 100 the area starts at
    // 132, 146 and the box runs from 130, 144 to 217, 164.
    putBox(x - 2, y - 2, x + c.width + 2, y + c.height + 2, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
    setHintText(BIG5("觀戰結束。"), CP_BIG5);
    if (bits & CONTROL_LEFT_PRESS) {
        playSe(CLICK_SOUND, SOUND_X);
        sendBattleCommand("U");
        ScreenStep = BATTLE_STEP_END_NOW;
    }
    return 1;
}

int updateBattleStatusBox(int arg)
{
    (void)arg;
    ambushBoxHandle = nullptr;
    ControlInstance* ambush = currentWindowControl(STATUS_BOX_AMBUSH_TEXT);
    ControlInstance* ambushed = currentWindowControl(STATUS_BOX_AMBUSHED_TEXT);
    // Both texts are switched off first, so one chosen by an earlier call cannot remain beneath
    // the other.
    setControlActive(ambush, 0);
    setControlActive(ambushed, 0);
    if (ScreenStep != BATTLE_STEP_WALK_IN)
        requestClose();
    int flags = BattleStateValues[BATTLE_TURN_FLAGS];
    // Our own ambush is tested first and wins if both flags are set.
    if (flags & TURN_AMBUSH_BY_US)
        setControlActive(ambush, 1);
    else if (flags & TURN_AMBUSHED)
        setControlActive(ambushed, 1);
    else
        requestClose();
    return 1;
}
