// The amount dialog (window 42): a number between 0 and a maximum chosen
// with the number pad, the two step buttons and the digit keys, handed to a
// callback on OK. Its values live in its window slot, so they outlive the
// window; its owner (window id and control) tells the asking window whether
// the open dialog is its own.
#pragma once

#include "input/text_input.h"
#include "ui/window_controls.h"

struct Action;

typedef void (*AmountCallback)(int value);

enum {
    AMOUNT_DIALOG_CONTROLS = 8,
    AMOUNT_DEFAULT_MAXIMUM = 999999999,
    AMOUNT_ZOOM_FRAMES = 10,
    AMOUNT_DIGITS_SIZE = 16,
};

extern const ControlDef AmountDialogControls[AMOUNT_DIALOG_CONTROLS];

// The dialog's values (kept in WindowSlot[42].state).
struct AmountDialogState {
    int maximum;
    int padLimit;
    int ownerWindow, ownerControl;
};
AmountDialogState* amountDialogState(void);
// The callback is a pointer and lives beside the slot.
extern AmountCallback amountDialogCallback;
// The dialog's own text box, parked above the screen: it only carries the
// keyboard focus so that typed digits reach the pad.
extern TextInputBox AmountBox;
// The digits the dialog shows (its digit text control points here).
extern char AmountDigits[AMOUNT_DIGITS_SIZE];

void openAmountDialog(int ownerWindow, int ownerControl, int graphic, int maximum, int padLimit, int start,
                      AmountCallback callback);
// Opens after a growing box of 11 frames; the box, or null when none could
// be made (then the dialog opened at once). flags have no effect.
Action* openAmountDialogAnimated(int ownerWindow, int ownerControl, int graphic, int maximum, int padLimit, int start,
                                 AmountCallback callback, int flags, int zoomMode);
// 1 while the dialog is open and owned by that window and control.
int isAmountDialogOwnedBy(int ownerWindow, int ownerControl);
// The open dialog's current value (-1 when closed).
int amountDialogValue(void);
// Requests the open dialog's close (nothing when closed).
void closeAmountDialog(void);

int updateAmountDialog(int arg);
int focusAmountField(int controlIndex, unsigned bits);
int handleAmountPad(int controlIndex, unsigned bits);
int increaseAmount(int controlIndex, unsigned bits);
int decreaseAmount(int controlIndex, unsigned bits);
int closeAmountDialogButton(int controlIndex, unsigned bits);
