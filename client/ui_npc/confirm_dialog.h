// The confirm dialog (window 47): a framed question of up to ten centred
// lines with up to six buttons, each calling the callback its opener chose.
// Its yes button acts only while Ctrl is held, so that a stray click never
// confirms a delete.
#pragma once

#include "ui/window_table.h"

enum {
    CONFIRM_TEXT_ROWS = 10,
    CONFIRM_BUTTONS = 6,
    CONFIRM_DIALOG_CONTROLS = 34,
    CONFIRM_COLUMN_WIDTH = 74,
    // Controls.
    CONFIRM_ROW_FIRST = 0,
    CONFIRM_EXTRA_ROW = 10,
    CONFIRM_YES = 11,
    CONFIRM_NO = 12,
    CONFIRM_OK = 13,
    CONFIRM_CANCEL = 14,
    CONFIRM_BACK = 15,
    CONFIRM_NEXT = 16,
    CONFIRM_FRAME_FIRST = 17,
    CONFIRM_CENTRE_FIRST = 25,
    // Bits of buttonMask: button k is control CONFIRM_YES + k.
    CONFIRM_MASK_YES = 1,
    CONFIRM_MASK_NO = 2,
    CONFIRM_MASK_OK = 4,
    CONFIRM_MASK_CANCEL = 8,
    CONFIRM_MASK_BACK = 16,
    CONFIRM_MASK_NEXT = 32,
};

struct ConfirmDialogSetupData {
    int buttonMask;
    int widthColumns;   // the width in frame columns, for centring
    const char* text;   // lines separated by line feeds
    void (*onOpen)(int value);
    void (*onButton[CONFIRM_BUTTONS])(int controlIndex, int mouseBits);
};
extern ConfirmDialogSetupData ConfirmDialogSetup;

extern const WindowDef ConfirmDialogRow;

// Opens window 47 with the opening effect from ConfirmDialogSetup as the
// opener filled it. Returns 1 when it opens, 0 when it cannot.
int openConfirmDialog(void);

// The blanks that centre a line of length bytes in a dialog of columns
// frame columns; none when the line is too wide.
int centreConfirmLine(int columns, int length);
// The text rows of the window being run: rows 0 to 9 emptied, then line i of
// the setup's text (empty lines skipped) in row i, centred; lines past the
// tenth are dropped.
void fillConfirmLines(void);
void showConfirmButtons(void);

int confirmDialogUpdate(int arg);
int confirmButtonControl(int controlIndex, unsigned bits);
