/*
 * Runs a number pad for one frame: finds the key chosen by mouse or keyboard, draws all fourteen
 * keys, then applies the choice to the control's value. keyOf gives the hit box, draw point,
 * graphic and hint of a key, so the testing loop and the drawing loop agree on the layout. The
 * control's value is the only state kept between frames.
 */
#include "ui/number_pad.h"

#include "base/key_states.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "sound/sound_effects.h"

#include <cstdint>
#include <cstdio>

namespace {

enum {
    KEY_DIVIDE = 10,
    KEY_MAXIMUM = 11,
    KEY_CLEAR = 12,
    KEY_OK = 13,
    SOUND_CLICK = 51,
    SOUND_REFUSED = 55,
    SOUND_X = 320,
};

struct PadKey {
    int x1, y1, x2, y2;   // hit box, inclusive, relative to the control
    int drawX, drawY;
    int graphic;          // normal; + 1 pressed, + 2 hovered
    int hint;
};

PadKey keyOf(int key)
{
    if (key >= 1 && key <= 9) {
        // Digits run left to right and bottom to top, with 1 to 3 in the lowest of these rows. Key
        // 5 has c = 1 and r = 1: its box is 24 to 44 by 18 to 36, drawn at (34, 28) with graphic
        // 243185.
        int c = (key - 1) % 3, r = (key - 1) / 3;
        return {24 * c, 38 - 20 * r, 24 * c + 20, 56 - 20 * r, 10 + 24 * c, 48 - 20 * r, 243170 + 3 * key, 0};
    }
    if (key == 0)
        return {0, 58, 20, 76, 10, 68, 243170, 0};
    if (key == KEY_OK)
        return {48, 58, 68, 76, 58, 68, 243209, 1};
    // The right column, top to bottom: divide, maximum, clear. Clear has i = 2, so it spans y 58
    // to 76 and uses graphic 243206 and hint 5.
    int i = key - KEY_DIVIDE;
    return {75, 18 + 20 * i, 99, 36 + 20 * i, 87, 28 + 20 * i, 243200 + 3 * i, 3 + i};
}

// All four edges belong to the key, unlike the half-open rectangles of isMouseInRect.
int mouseOn(const PadKey& k, int cx, int cy)
{
    return MouseState.x >= cx + k.x1 && MouseState.x <= cx + k.x2 && MouseState.y >= cy + k.y1 &&
           MouseState.y <= cy + k.y2;
}

// A key's picture stands at its draw point with the graphic's own offset.
void putKey(const PadKey& k, int cx, int cy, int state, int layer, int colour)
{
    DrawParams params = {};
    params.colour = colour;
    params.flags = DRAW_NO_FADE;
    putSprite(cx + k.drawX, cy + k.drawY, layer, k.graphic + state, 1, &params);
}

void showHint(const char* const hints[NUMBER_PAD_HINTS], int hint)
{
    // Both the whole table and a single entry may be null; the hint text is then left alone.
    if (hints != nullptr && hints[hint] != nullptr)
        snprintf(HintText, sizeof HintText, "%s", hints[hint]);
}

} // namespace

int runNumberPad(WindowInstance* window, int controlIndex, unsigned bits, int maximum, int layer,
                 const char* const hints[NUMBER_PAD_HINTS], int options, int colour)
{
    if (window == nullptr || controlIndex < 0 || controlIndex >= window->controlCount)
        return NUMBER_PAD_NONE;
    ControlInstance& control = window->controls[controlIndex];
    int cx = window->x + control.x, cy = window->y + control.y;
    int chosen = -1;
    for (int key = 0; key <= KEY_OK; ++key) {
        PadKey k = keyOf(key);
        int on = mouseOn(k, cx, cy);
        if (on && (bits & CONTROL_LEFT_PRESS) && chosen < 0) {
            // OK at zero only plays the refusal sound and leaves chosen at -1, so the caller gets
            // NUMBER_PAD_NONE.
            if (key == KEY_OK && !(options & NUMBER_PAD_OK_ALWAYS) && control.value <= 0)
                playSe(SOUND_REFUSED, SOUND_X);
            else
                chosen = key;
        }
        if (on) {
            int hint = k.hint;
            // The same condition as for the press, so the hint explains the refusal before the
            // player clicks.
            if (key == KEY_OK && !(options & NUMBER_PAD_OK_ALWAYS) && control.value <= 0)
                hint = 2;
            showHint(hints, hint);
        }
    }
    // The keyboard is asked only if the mouse chose nothing; of several digit keys pressed
    // together the lowest wins.
    if ((options & NUMBER_PAD_KEYBOARD) && chosen < 0) {
        for (int d = 0; d <= 9 && chosen < 0; ++d)
            if (isKeyPressed('0' + d) || isKeyPressed(VK_NUMPAD0 + d))
                chosen = d;
    }
    // Backspace drops the last digit (123 becomes 12) and cancels any key chosen in this frame, so
    // one frame does not both remove and add a digit.
    if (isKeyPressed(VK_BACK)) {
        control.value /= 10;
        chosen = -1;
    }
    // Drawn after the choice so that OK shows pressed while it cannot work.
    for (int key = 0; key <= KEY_OK; ++key) {
        PadKey k = keyOf(key);
        int on = mouseOn(k, cx, cy);
        int state = on ? ((bits & CONTROL_LEFT_HELD) ? 1 : 2) : 0;
        if (key == KEY_OK && !(options & NUMBER_PAD_OK_ALWAYS) && control.value <= 0 && chosen < 0)
            state = 1;
        putKey(k, cx, cy, state, layer, colour);
    }
    if (chosen < 0)
        return NUMBER_PAD_NONE;
    if (chosen <= 9) {
        // In 64 bits: a maximum near the int limit would overflow value·10 + d.
        int64_t value = (int64_t)control.value * 10 + chosen;
        // With maximum 500 and value 60, key 7 gives 607, which is cut to 500.
        control.value = value > maximum ? maximum : (int)value;
    } else if (chosen == KEY_DIVIDE) {
        control.value /= 10;
    } else if (chosen == KEY_MAXIMUM) {
        control.value = maximum;
    } else if (chosen == KEY_CLEAR) {
        control.value = 0;
    }
    // Reached only with an accepted key, so a refused OK does not sound the click as well.
    playSe(SOUND_CLICK, SOUND_X);
    return chosen == KEY_OK ? NUMBER_PAD_OK : NUMBER_PAD_CHANGED;
}
