/*
 * Runs two modal boxes by hand, one call per frame, with hit tests against the mouse and pictures
 * queued afresh in each call. A call first sees to it that the frame box is open, then computes
 * the button areas, and queues text and buttons only once the frame box reports ready. A click
 * plays a sound, closes the frame box and returns the decision; until then the result is 0, so the
 * caller calls again next frame. What lasts between calls is MessageBox and YesNoFrameBox.
 */
#include "login/login_boxes.h"

#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "login/login_button.h"
#include "sound/sound_effects.h"

#include <cstring>

MessageBoxState MessageBox;
FrameBoxRef YesNoFrameBox;

enum {
    MESSAGE_OK_WIDTH = 66,
    MESSAGE_OK_HEIGHT = 17,
    // A text of 255 bytes holding nothing but LF gives 256 lines, so the line array cannot
    // overflow.
    MESSAGE_LINES_MAX = MESSAGE_TEXT_MAX + 1,
    BOX_BUTTON_LAYER = 223,
    SE_BOX_BUTTON = 79,
};

void copyTextCut(char* dst, const char* text, int size)
{
    if (dst == nullptr || size < 1)
        return;
    int n = 0;
    if (text != nullptr) {
        while (text[n] != '\0') {
            // A high byte right before the terminator counts as one byte, so n cannot step over
            // the end of the text.
            int charBytes = ((unsigned char)text[n] >= 0x80 && text[n + 1] != '\0') ? 2 : 1;
            // One byte stays free for the terminator. With size 4, "ab" and a double-byte
            // character would need 2 + 2 = 4 bytes against 3, so only "ab" is kept.
            if (n + charBytes > size - 1)
                break;
            n += charBytes;
        }
        memcpy(dst, text, (size_t)n);
    }
    dst[n] = '\0';
}

void resetMessageBox(void)
{
    MessageBox.built = 0;
}

int showMessageBox(const char* text, const int* lineCodePages, int lineCodePageCount)
{
    // The text cut into lines at every LF.
    char work[MESSAGE_TEXT_MAX + 1];
    copyTextCut(work, text, (int)sizeof work);
    const char* lines[MESSAGE_LINES_MAX];
    int n = 0;
    lines[n++] = work;
    for (char* p = work; *p != '\0'; ++p) {
        if (*p == '\n') {
            *p = '\0';
            lines[n++] = p + 1;
        }
    }
    int widest = 0;
    for (int i = 0; i < n; ++i) {
        int w = getTextWidth(lines[i], 0);
        if (w > widest)
            widest = w;
    }
    int lineStep = FontSlots[0].lineHeight + 2;

    // The geometry is fixed by the first call. A click on OK leaves built set, so resetMessageBox
    // must run before the next message gets a box of its own.
    if (!MessageBox.built) {
        MessageBox.built = 1;
        // Rounds up to whole 64-pixel units with at least 32 pixels to spare: a widest line of 200
        // gives 295 / 64 = 4 units, 256 pixels; an empty text gives 64.
        MessageBox.width = (widest + 95) / 64 * 64;
        MessageBox.height = (n - 1) * lineStep + 96;
        MessageBox.x = (640 - MessageBox.width) / 2;
        MessageBox.y = (480 - MessageBox.height) / 2;
        openFrameBox(&MessageBox.box, MessageBox.x, MessageBox.y, MessageBox.width, MessageBox.height, 4, 1);
    }
    const int X = MessageBox.x, Y = MessageBox.y, W = MessageBox.width;

    // The OK area answers even while the box is still opening.
    int okLeft = X + (W - MESSAGE_OK_WIDTH) / 2;
    int okTop = Y + (n - 1) * lineStep + 61;
    int overOk = MouseState.x >= okLeft && MouseState.x < okLeft + MESSAGE_OK_WIDTH && MouseState.y >= okTop &&
                 MouseState.y < okTop + MESSAGE_OK_HEIGHT;
    if (overOk && (MouseState.events & MOUSE_LEFT_DOWN)) {
        playSe(SE_BOX_BUTTON, 320);
        closeFrameBox(&MessageBox.box);
        return 1;
    }
    if (!isFrameBoxReady(&MessageBox.box))
        return 0;

    for (int i = 0; i < n; ++i)
        putTextEx(X + (W - widest) / 2, Y + i * lineStep + 30, 2, 0, 0, lines[i], 0, TEXT_DEFAULT_BOX_COLOUR,
                  i < lineCodePageCount && lineCodePages != nullptr ? lineCodePages[i] : CP_BIG5);
    // The OK picture is centred on its hit area: its corner at the box's
    // middle (no offset) left most of it right of where it answers.
    int ok = overOk ? 243050 : 243048, okX = 0, okY = 0;
    graphicCornerCentredOn(ok, okLeft + MESSAGE_OK_WIDTH / 2, okTop + MESSAGE_OK_HEIGHT / 2, &okX, &okY);
    putUntintedSprite(okX, okY, BOX_BUTTON_LAYER, ok, 0, -1);
    return 0;
}

int runYesNoBox(int centreX, int centreY, const char* text, int colour, int width, int height)
{
    if (width <= 0)
        width = YES_NO_DEFAULT_WIDTH;
    if (height <= 0)
        height = YES_NO_DEFAULT_HEIGHT;
    int left = centreX - width / 2;
    int top = centreY - height / 2;

    if (frameBoxOf(&YesNoFrameBox) == nullptr && !openFrameBox(&YesNoFrameBox, left, top, width, height, 4, 1))
        return 0;
    if (!isFrameBoxReady(&YesNoFrameBox))
        return 0;

    const MouseStateRecord& m = MouseState;
    // With the default width of 192, left + 158 is centreX + 62, so Yes answers from centreX - 73
    // and No from centreX + 7 to centreX + 61.
    int overButton = m.x >= centreX - 73 && m.x < left + 158 && m.y >= top + 59 && m.y < top + 76;
    int overNo = overButton && m.x >= centreX + 7;
    int overYes = overButton && !overNo;
    if (overButton && (m.events & MOUSE_LEFT_DOWN)) {
        playSe(SE_BOX_BUTTON, 320);
        closeFrameBox(&YesNoFrameBox);
        return overNo ? 2 : 1;
    }

    putUntintedPlacedSprite(centreX - 40, top + 67, BOX_BUTTON_LAYER, overYes ? 245325 : 245323, 0);
    putUntintedPlacedSprite(centreX + 40, top + 67, BOX_BUTTON_LAYER, overNo ? 245328 : 245326, 0);
    if (text != nullptr)
        putTextEx(left + (width - getTextWidth(text, 0)) / 2, top + 24, 2, 0, colour, text, 0,
                  TEXT_DEFAULT_BOX_COLOUR);
    return 0;
}

int runYesNoBoxDefault(int centreX, int centreY, const char* text, int colour)
{
    return runYesNoBox(centreX, centreY, text, colour, YES_NO_DEFAULT_WIDTH, YES_NO_DEFAULT_HEIGHT);
}
