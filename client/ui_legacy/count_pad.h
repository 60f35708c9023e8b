// The number pad of the older gold drop pad and split count windows: ten
// digit buttons, the all, zero and one-digit-less buttons, the OK button and
// the way back to the item window, at the same places of a 200 by 200 frame.
#pragma once

#include "ui_legacy/legacy_frame.h"

enum { COUNT_PAD_DIGITS = 10 };

// The pictures each button shows while pressed (digit d: firstDigit + d);
// okEmpty stands for the OK button while the value is 0.
struct CountPadPictures {
    int firstDigit;
    int okEmpty, ok, itemWindow, all, zero, less;
};

// The pad's buttons in one frame and the mouse's bits on each.
struct CountPad {
    LegacyImageButton ok, itemWindow, all, zero, less, digits[COUNT_PAD_DIGITS];
    int okBits, itemBits, allBits, zeroBits, lessBits, digitBits[COUNT_PAD_DIGITS];
    int layer;
};

// The pad of frame f for the value, its buttons drawn on the layer.
CountPad countPadAt(const LegacyFrame& f, const CountPadPictures& pictures, int value, int layer);
// A left press on the pad: 1 for OK, which the caller carries out. The item
// window button opens the item window; all sets the value to maximum, zero
// clears it, less drops its last digit and a digit appends one (a value that
// could not take it stays), each with the step sound. 0 otherwise.
int pressCountPad(const CountPad& pad, int* value, int maximum);
// Puts the maximum and the value at their places and draws the buttons with
// their hover boxes.
void drawCountPad(const LegacyFrame& f, const CountPad& pad, int maximum, int value);
