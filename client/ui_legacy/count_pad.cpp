/*
 * Builds, reads and draws a number pad laid over a legacy frame. countPadAt computes the button
 * positions and samples the mouse once, and the resulting CountPad carries those bits to
 * pressCountPad and drawCountPad, so input and picture agree within a frame. The pad keeps nothing
 * between frames: the value belongs to the caller, who passes it in again and limits it to the
 * maximum.
 */
#include "ui_legacy/count_pad.h"

#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <climits>
#include <cstdio>

namespace {

enum { ITEM_KIND = 14 };

// The picture goes to the middle of the frame and only the hit box uses x and y, so the pad
// pictures have to be drawn relative to the frame's centre.
LegacyImageButton padButton(const LegacyFrame& f, int x, int y, int w, int h, int normal, int pressed)
{
    return LegacyImageButton{f.x + f.w / 2, f.y + f.h / 2, f.x + x, f.y + y, w, h, normal, pressed};
}

// A button without a normal picture shows only while pressed.
void drawPadButton(const LegacyImageButton& b, int bits, int layer)
{
    // Pressed needs the cursor on the button as well as the left button held, so dragging off the
    // button releases its picture.
    int pressed = (bits & BUTTON_OVER) && (MouseState.down & MOUSE_LEFT);
    int graphic = pressed ? b.pressedGraphic : b.normalGraphic;
    if (graphic > 0) {
        DrawParams p{};
        p.colour = -1;
        putSprite(b.x, b.y, layer, graphic, 1, &p);
    }
    if (bits & BUTTON_OVER)
        putBox(b.hitX - 2, b.hitY - 2, b.hitX + b.hitW + 2, b.hitY + b.hitH + 2, layer, HoverPulseColour, 0);
}

} // namespace

CountPad countPadAt(const LegacyFrame& f, const CountPadPictures& pictures, int value, int layer)
{
    CountPad pad;
    // At value 0 both OK pictures are okEmpty, so the button looks the same pressed or not. The
    // press itself is still reported.
    int empty = value == 0;
    pad.ok = padButton(f, 24, 167, 72, 18, empty ? pictures.okEmpty : 0, empty ? pictures.okEmpty : pictures.ok);
    pad.itemWindow = padButton(f, 107, 167, 72, 18, 0, pictures.itemWindow);
    pad.all = padButton(f, 138, 127, 52, 12, 0, pictures.all);
    pad.zero = padButton(f, 138, 143, 52, 12, 0, pictures.zero);
    pad.less = padButton(f, 138, 111, 52, 12, 0, pictures.less);
    pad.okBits = getLegacyButtonFlags(&pad.ok);
    pad.itemBits = getLegacyButtonFlags(&pad.itemWindow);
    pad.allBits = getLegacyButtonFlags(&pad.all);
    pad.zeroBits = getLegacyButtonFlags(&pad.zero);
    pad.lessBits = getLegacyButtonFlags(&pad.less);
    for (int d = 0; d < COUNT_PAD_DIGITS; ++d) {
        // Digits 0 to 4 form the lower row and 5 to 9 the upper one. Digit 7 lands in column 2, at
        // x 64 and y 111.
        pad.digits[d] = padButton(f, 16 + 24 * (d % 5), d < 5 ? 135 : 111, 20, 20, 0, pictures.firstDigit + d);
        pad.digitBits[d] = getLegacyButtonFlags(&pad.digits[d]);
    }
    pad.layer = layer;
    return pad;
}

int pressCountPad(const CountPad& pad, int* value, int maximum)
{
    // OK is tested first and returns before anything can change the value. The other buttons
    // exclude one another, so one call makes at most one change.
    if (pad.okBits & BUTTON_LEFT_PRESS)
        return 1;
    if (pad.itemBits & BUTTON_LEFT_PRESS) {
        openWindowKind(ITEM_KIND);
    } else if (pad.allBits & BUTTON_LEFT_PRESS) {
        *value = maximum;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (pad.zeroBits & BUTTON_LEFT_PRESS) {
        *value = 0;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (pad.lessBits & BUTTON_LEFT_PRESS) {
        *value /= 10;
        playLegacySe(LEGACY_STEP_SOUND);
    } else {
        // The bound is tested before multiplying, so the int never overflows: 214748364 still
        // takes a 7 but not an 8. The sound plays in both cases.
        for (int d = 0; d < COUNT_PAD_DIGITS; ++d) {
            if (!(pad.digitBits[d] & BUTTON_LEFT_PRESS))
                continue;
            // A value that could not take another digit stays; the caller
            // cuts it to its maximum afterwards.
            if (*value <= (INT_MAX - d) / 10)
                *value = *value * 10 + d;
            playLegacySe(LEGACY_STEP_SOUND);
            break;
        }
    }
    return 0;
}

void drawCountPad(const LegacyFrame& f, const CountPad& pad, int maximum, int value)
{
    char text[16];
    // Width 7 keeps shorter numbers right-aligned; a longer int still fits the 16 bytes.
    snprintf(text, sizeof text, "%7d", maximum);
    putLegacyText(f, 88, 46, 1, 0, text, CP_BIG5);
    snprintf(text, sizeof text, "%7d", value);
    putLegacyText(f, 88, 86, 1, 0, text, CP_BIG5);
    for (int d = 0; d < COUNT_PAD_DIGITS; ++d)
        drawPadButton(pad.digits[d], pad.digitBits[d], pad.layer);
    drawPadButton(pad.ok, pad.okBits, pad.layer);
    drawPadButton(pad.itemWindow, pad.itemBits, pad.layer);
    drawPadButton(pad.all, pad.allBits, pad.layer);
    drawPadButton(pad.zero, pad.zeroBits, pad.layer);
    drawPadButton(pad.less, pad.lessBits, pad.layer);
}
