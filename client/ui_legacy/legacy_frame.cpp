/*
 * Runs and draws the frame that the older windows share. A window procedure calls runLegacyFrame
 * once per frame, acts on the result, and calls drawLegacyFrame last if it is still open. The
 * window's row in WindowKindTable holds the frame box and the mark that it was just closed, while
 * LegacyFrame holds position, tabs and close box. The hover tab found while running is what the
 * drawing marks, so the two have to be called in that order.
 */
#include "ui_legacy/legacy_frame.h"

#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"
#include "ui_legacy/window_kind_table.h"

#include <cstring>

int hoverKind;

namespace {

enum {
    CLOSE_BOX_SIZE = 20,
    TAB_BOX_LAYER = 214,
    MARKER_LAYER = 218,
    PICTURE_LAYER = 212,
    NO_BOX_STYLE = -2,
    PICTURE_MIN = 1000,
};

void placeCloseBox(LegacyFrame* f)
{
    // The hit box lies centred on the sprite's point: for a frame at 0 with width 576 the sprite
    // is at 560 and the box runs from 550 to 570.
    f->closeButton = {f->x + f->w - 16, f->y + 16, f->x + f->w - 26, f->y + 6, CLOSE_BOX_SIZE, CLOSE_BOX_SIZE,
                      LEGACY_CLOSE_NORMAL, LEGACY_CLOSE_PRESSED};
}

int mouseInFrame(const LegacyFrame* f)
{
    return isMouseInRect(f->x, f->y, f->x + f->w + 1, f->y + f->h + 1, -1);
}

DrawParams unfaded(void)
{
    DrawParams p{};
    p.colour = -1;
    p.flags = DRAW_NO_FADE;
    return p;
}

} // namespace

void playLegacySe(int sound)
{
    playSe(sound, LEGACY_SCREEN_CENTRE);
}

int getLegacyButtonFlags(const LegacyImageButton* b)
{
    return getButtonFlagsInRect(b->hitX, b->hitY, b->hitW, b->hitH);
}

int getLegacyButtonFlags(const LegacyTextButton* b)
{
    return getButtonFlagsInRect(b->hitX, b->hitY, b->hitW, b->hitH);
}

int runLegacyFrame(int open, LegacyFrame* f, void (*onOpen)(void), int closeFlags)
{
    placeCloseBox(f);
    // A kind without a row in the table is treated as closed, and neither sound nor onOpen runs
    // for it.
    int row = findWindowKindRow(f->kind);
    if (row < 0)
        return LEGACY_FRAME_CLOSED;
    WindowKindRow& r = WindowKindTable[row];
    if (!open) {
        closeFrameBox(&r.frameObject);
        // Clearing the mark makes the just-closed result come once per closing, so the owner's
        // cleanup is not repeated on later calls.
        if (r.changed) {
            r.changed = 0;
            return LEGACY_FRAME_JUST_CLOSED;
        }
        return LEGACY_FRAME_CLOSED;
    }
    // No frame box yet means the window is opening. onOpen runs here, before the box is ready, and
    // runs again if the box could not be made, so it must bear being repeated.
    if (frameBoxOf(&r.frameObject) == nullptr) {
        int style = f->titles[0] < PICTURE_MIN ? f->titles[0] : NO_BOX_STYLE;
        openFrameBox(&r.frameObject, f->x, f->y, f->w, f->h, style, 1);
        playLegacySe(LEGACY_OPEN_SOUND);
        if (onOpen)
            onOpen();
    }
    // A box that could not be made is tried again next frame.
    if (!isFrameBoxReady(&r.frameObject))
        return LEGACY_FRAME_CLOSED;
    f->hoverTab = LEGACY_NO_TAB;
    // The first tab's marker decides for the whole frame: if it is 0, the other tabs are not
    // looked at.
    if (f->tabs[0].marker != 0) {
        for (int i = 0; i < LEGACY_TABS; ++i) {
            if (i == f->currentTab)
                continue;
            const LegacyTab& t = f->tabs[i];
            if (!isMouseInRect(f->x + t.hitX, f->y + t.hitY, f->x + t.hitX + t.hitW, f->y + t.hitY + t.hitH, -1) ||
                t.marker == 0)
                continue;
            f->hoverTab = (uint8_t)i;
            if (t.tip)
                setHintText(t.tip);
            if (MouseState.events & MOUSE_LEFT_DOWN) {
                // The change takes effect in this same call, so the owner already sees the new
                // currentTab when it reads the frame after the return.
                f->currentTab = (uint8_t)i;
                playLegacySe(LEGACY_TAB_SOUND);
                break;
            }
        }
    }
    int closeBits = getLegacyButtonFlags(&f->closeButton);
    if (mouseInFrame(f) && !(closeBits & BUTTON_OVER))
        hoverKind = f->kind;
    if ((closeFlags & LEGACY_CLOSE_ENABLED) && (closeBits & BUTTON_LEFT_PRESS)) {
        // The call still returns open after a press on the close box; the just-closed result
        // follows on a later call. Owners that draw afterwards have to check whether the window is
        // still open.
        closeWindowKind(f->kind);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    return LEGACY_FRAME_OPEN;
}

void drawLegacyFrame(LegacyFrame* f, int closeFlags)
{
    DrawParams p = unfaded();
    // LEGACY_NO_TAB is 255, so this range check also covers the case of no hovered tab.
    if (f->hoverTab < LEGACY_TABS) {
        const LegacyTab& t = f->tabs[f->hoverTab];
        putBox(f->x + t.hitX - 3, f->y + t.hitY - 3, f->x + t.hitX + t.hitW + 4, f->y + t.hitY + t.hitH + 3,
               TAB_BOX_LAYER, HoverPulseColour, 0);
    }
    int cx = f->x + f->w / 2, cy = f->y + f->h / 2;
    for (int i = 0; i < LEGACY_TABS; ++i)
        if (i != f->currentTab && f->tabs[i].marker >= PICTURE_MIN)
            putSprite(cx, cy, MARKER_LAYER, f->tabs[i].marker, 0, &p);
    if (closeFlags & LEGACY_CLOSE_ENABLED)
        drawLegacyImageButton(&f->closeButton, MARKER_LAYER, 1, HoverPulseColour, 0);
    // A current tab out of range falls back to the first title, so the array is not read past its
    // end.
    int tab = f->currentTab < LEGACY_TABS ? f->currentTab : 0;
    if (f->titles[tab] >= PICTURE_MIN)
        putSprite(cx, cy, PICTURE_LAYER, f->titles[tab], 1, &p);
}

int isLegacyCloseHovered(const LegacyFrame* f)
{
    return mouseInFrame(f) && (getLegacyButtonFlags(&f->closeButton) & BUTTON_OVER) != 0;
}
