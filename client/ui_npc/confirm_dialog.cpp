/*
 * Runs a question box whose text, buttons and callbacks come from one global setup, filled by the
 * opener before it opens the window. The first update switches the buttons on by mask, centres the
 * text into the row controls and then runs the opening callback. From then on the button procedure
 * picks each button's graphic and, on an accepted press, marks the window for closing and calls
 * that button's callback.
 */
#include "ui_npc/confirm_dialog.h"

#include "base/key_states.h"
#include "plat_core.h"
#include "sound/sound_effects.h"
#include "ui/window_manager.h"
#include "ui_npc/window_opening.h"

#include <cstring>

// The text is held by pointer and first read in the opening update, so it must stay valid until
// then; the button callbacks are read at the press.
ConfirmDialogSetupData ConfirmDialogSetup;

namespace {

enum {
    SOUND_X = 320,
    LINE_SIZE = 256,
    ROW_X = 30,
    ROW_Y = 10,
    ROW_STEP = 13,
    FRAME = 245300,
    CENTRE = 245304,
    CENTRE_BLEND = (int)0x80FFFFFF,
};

struct ButtonLook {
    int normal, hovered, sound;
};
// Indexed by control index less CONFIRM_YES, so the rows must keep the order of the mask bits and
// of controls 11 to 16.
const ButtonLook Looks[CONFIRM_BUTTONS] = {
    {245323, 245325, 51},   // yes
    {245326, 245328, 55},   // no
    {243048, 243050, 51},   // OK
    {245320, 245322, 55},   // cancel
    {245332, 245334, 51},   // back
    {245329, 245331, 51},   // next
};

const TextControlDef Row = {0, 1, "", 0};
const ImageControlData Yes = {245323, 0, 0, 0, 0, -1};
const ImageControlData No = {245326, 0, 0, 0, 0, -1};
const ImageControlData Ok = {243048, 0, 0, 0, 0, -1};
const ImageControlData Cancel = {245320, 0, 0, 0, 0, -1};
const ImageControlData Back = {245332, 0, 0, 0, 0, -1};
const ImageControlData Next = {245329, 0, 0, 0, 0, -1};
// FRAME + 4 is left out because it equals CENTRE, which is drawn as separate pieces with a blend.
const ImageControlData Frame[8] = {
    {FRAME, 0, 0, 0, 0, -1},     {FRAME + 1, 0, 0, 0, 0, -1}, {FRAME + 2, 0, 0, 0, 0, -1},
    {FRAME + 3, 0, 0, 0, 0, -1}, {FRAME + 5, 0, 0, 0, 0, -1}, {FRAME + 6, 0, 0, 0, 0, -1},
    {FRAME + 7, 0, 0, 0, 0, -1}, {FRAME + 8, 0, 0, 0, 0, -1},
};
const ImageControlData Centre = {CENTRE, 0, 0, 0, 0, CENTRE_BLEND};

#define TEXT_ROW(i) {CONTROL_TEXT, ROW_X, ROW_Y + ROW_STEP * (i), 0, 0, 1, &Row, nullptr}
#define CENTRE_PIECE(cx, cy) {CONTROL_IMAGE, cx, cy, 0, 0, 1, &Centre, nullptr}

// The position in this table is the control index, so the order must match the header. Back and
// next lie exactly over OK and cancel, so a mask should not show both pairs.
const ControlDef Controls[CONFIRM_DIALOG_CONTROLS] = {
    TEXT_ROW(0), TEXT_ROW(1), TEXT_ROW(2), TEXT_ROW(3), TEXT_ROW(4),   // 0-4
    TEXT_ROW(5), TEXT_ROW(6), TEXT_ROW(7), TEXT_ROW(8), TEXT_ROW(9),   // 5-9
    {CONTROL_TEXT, ROW_X, 140, 0, 0, 0, &Row, nullptr},                // 10
    {CONTROL_IMAGE, 45, 130, 66, 17, 1, &Yes, confirmButtonControl},    // 11
    {CONTROL_IMAGE, 111, 130, 66, 17, 1, &No, confirmButtonControl},    // 12
    {CONTROL_IMAGE, 15, 130, 66, 17, 1, &Ok, confirmButtonControl},     // 13
    {CONTROL_IMAGE, 81, 130, 66, 17, 1, &Cancel, confirmButtonControl}, // 14
    {CONTROL_IMAGE, 15, 130, 66, 17, 1, &Back, confirmButtonControl},   // 15
    {CONTROL_IMAGE, 81, 130, 66, 17, 1, &Next, confirmButtonControl},   // 16
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Frame[0], nullptr},                 // 17
    {CONTROL_IMAGE, 74, 0, 0, 0, 1, &Frame[1], nullptr},
    {CONTROL_IMAGE, 148, 0, 0, 0, 1, &Frame[2], nullptr},
    {CONTROL_IMAGE, 0, 54, 0, 0, 1, &Frame[3], nullptr},
    {CONTROL_IMAGE, 215, 54, 0, 0, 1, &Frame[4], nullptr},
    {CONTROL_IMAGE, 0, 108, 0, 0, 1, &Frame[5], nullptr},
    {CONTROL_IMAGE, 74, 156, 0, 0, 1, &Frame[6], nullptr},
    {CONTROL_IMAGE, 148, 108, 0, 0, 1, &Frame[7], nullptr},             // 24
    CENTRE_PIECE(0, 0), CENTRE_PIECE(74, 0), CENTRE_PIECE(148, 0),      // 25-27
    CENTRE_PIECE(0, 54), CENTRE_PIECE(74, 54), CENTRE_PIECE(148, 54),   // 28-30
    CENTRE_PIECE(0, 108), CENTRE_PIECE(74, 108), CENTRE_PIECE(148, 108),   // 31-33
};

bool ctrlHeld(void)
{
    return (KeyStateTable[VK_CONTROL] & KEY_HELD) != 0;
}

} // namespace

const WindowDef ConfirmDialogRow = {0,        WINDOW_LAYER_WINDOW, 209, 159, 222, 162, CONFIRM_DIALOG_CONTROLS,
                                    Controls, confirmDialogUpdate, drawWindowDefault, returnOne};

int openConfirmDialog(void)
{
    if (WindowTable[WINDOW_CONFIRM_DIALOG] == nullptr)
        return 0;
    openServerWindowOnce(WINDOW_CONFIRM_DIALOG);
    return 1;
}

// With 3 columns and 5 bytes, (222 - 60 - 20) / 24 gives 5 blanks; with 17 bytes the width left is
// -2, which gives none.
int centreConfirmLine(int columns, int length)
{
    // C division: a negative width rounds toward zero, and gives no blanks.
    int pad = (columns * CONFIRM_COLUMN_WIDTH - 12 * length - 20) / 24;
    return pad > 0 ? pad : 0;
}

void fillConfirmLines(void)
{
    for (int i = 0; i < CONFIRM_TEXT_ROWS; ++i)
        setCurrentControlText(CONFIRM_ROW_FIRST + i, "");
    // strtok_r writes into its input, so the setup's text is split in a copy; text past 1023 bytes
    // is dropped.
    char copy[LINE_SIZE * 4];
    const char* text = ConfirmDialogSetup.text != nullptr ? ConfirmDialogSetup.text : "";
    size_t length = strnlen(text, sizeof copy - 1);
    memcpy(copy, text, length);
    copy[length] = '\0';
    int row = 0;
    char* save = nullptr;
    // Only the ten text rows take lines; the rest is dropped, never put
    // into the button or frame controls that follow them.
    for (char* line = strtok_r(copy, "\n", &save); line != nullptr && row < CONFIRM_TEXT_ROWS;
         line = strtok_r(nullptr, "\n", &save)) {
        char padded[LINE_SIZE];
        int pad = centreConfirmLine(ConfirmDialogSetup.widthColumns, (int)strlen(line));
        if (pad > LINE_SIZE - 1)
            pad = LINE_SIZE - 1;
        // The terminator must stand before strncat looks for the end. After 5 blanks strncat adds
        // at most 250 bytes, and its own terminator fills the 256th.
        memset(padded, ' ', (size_t)pad);
        padded[pad] = '\0';
        strncat(padded, line, sizeof padded - 1 - (size_t)pad);
        setCurrentControlText(CONFIRM_ROW_FIRST + row++, padded);
    }
}

void showConfirmButtons(void)
{
    // Mask 12 gives 1 for k = 2 and k = 3 only, so OK and cancel show and the other four are
    // switched off.
    for (int k = 0; k < CONFIRM_BUTTONS; ++k)
        setControlActive(currentWindowControl(CONFIRM_YES + k), (ConfirmDialogSetup.buttonMask >> k) & 1);
}

int confirmDialogUpdate(int arg)
{
    if (arg != -1)
        return 1;
    showConfirmButtons();
    fillConfirmLines();
    // Called last, so that what the callback changes in the rows or buttons is not overwritten by
    // the two fills above.
    if (ConfirmDialogSetup.onOpen != nullptr)
        ConfirmDialogSetup.onOpen(-1);
    return 1;
}

int confirmButtonControl(int controlIndex, unsigned bits)
{
    int k = controlIndex - CONFIRM_YES;
    if (k < 0 || k >= CONFIRM_BUTTONS)
        return 0;
    const ButtonLook& look = Looks[k];
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_OVER) ? look.hovered : look.normal);
    if (!(bits & CONTROL_LEFT_PRESS) || CurrentWindow == nullptr || (CurrentWindow->flags & WINDOW_CLOSE_REQUEST))
        return 0;
    if (controlIndex == CONFIRM_YES && !ctrlHeld())
        return 0;
    // Set before the callback runs; the test above then refuses any further press while the window
    // is closing.
    CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    if (ConfirmDialogSetup.onButton[k] != nullptr)
        ConfirmDialogSetup.onButton[k](controlIndex, (int)bits);
    playSe(look.sound, SOUND_X);
    return 1;
}
