// Small calls of the older window set: toggling and clearing kinds, the
// chat line's focus, Ctrl with a key, one-shot effects and the figures'
// animation.
#include "ui_legacy/legacy_frame.h"

#include "base/key_states.h"
#include "gfx/animation.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "ui_legacy/window_kind_table.h"

namespace {

enum {
    EFFECT_RUN_PRIORITY = 2,
    EFFECT_DIRECTION = 5,
    EFFECT_FLAGS = 0x16,
    LAST_KIND = 97,
};

} // namespace

// Open or closed is judged by whether the kind's table row has a frame object. Returns 1 after
// opening, 0 after closing and -1 for a kind that is not in the table. Only closing plays a sound
// here.
int toggleWindowKind(int kind)
{
    int row = findWindowKindRow(kind);
    if (row < 0)
        return -1;
    if (frameBoxOf(&WindowKindTable[row].frameObject) != nullptr) {
        closeWindowKind(kind);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return 0;
    }
    openWindowKind(kind);
    return 1;
}

// Empties mainKind and sideKind where they hold a different kind and returns 1 if either changed.
// For kind 84 with mainKind 73 and sideKind 84, mainKind becomes 0 and sideKind stays. A kind
// outside 1 to LAST_KIND changes nothing.
int clearOtherExclusiveKind(int kind)
{
    if (kind < 1 || kind > LAST_KIND)
        return 0;
    int cleared = 0;
    if (mainKind != kind && mainKind != 0) {
        mainKind = 0;
        cleared = 1;
    }
    if (sideKind != kind && sideKind != 0) {
        sideKind = 0;
        cleared = 1;
    }
    return cleared;
}

int isChatLineFocused(void)
{
    return FocusedTextBox == &ChatLineBox;
}

int isCtrlKeyRepeated(int vk)
{
    // The check keeps vk inside the 256 virtual key codes before it indexes the key table.
    if (vk < 0 || vk > 255)
        return 0;
    return (KeyStateTable[VK_CONTROL] & KEY_HELD) && (KeyStateTable[vk] & KEY_MESSAGE);
}

Action* spawnOneShotEffect(int animation, int x, int y, uint8_t layer)
{
    Action* act = GetAction(EFFECT_RUN_PRIORITY, 0);
    // GetAction may return null, so callers have to expect null from here too.
    if (act == nullptr)
        return nullptr;
    act->animId = animation;
    act->act = 0;
    act->dir = EFFECT_DIRECTION;
    act->x = x;
    act->y = y;
    // The position is kept twice, as integers and as floats; both have to be set to the same
    // point.
    act->posX = (float)x;
    act->posY = (float)y;
    act->drawPriority = layer;
    act->callback = nullptr;
    act->flags = EFFECT_FLAGS;
    return act;
}

int animateLegacyFigure(Action* act)
{
    int a = act->act;
    // Actions 0, 1 and 12 to 16 pass 0 to stepAnimation and repeat; any other, such as 5, passes 1
    // and plays through once.
    int loops = a == 0 || a == 1 || (a >= 12 && a <= 16);
    stepAnimation(act, 100, loops ? 0 : 1, 0);
    return 0;
}
