// The number pad drawn inside a control: digits 0-9, divide by ten,
// maximum, clear and OK. The value lives in the control's value field.
#pragma once

#include "ui/window_manager.h"

enum {
    NUMBER_PAD_NONE = 0,
    NUMBER_PAD_CHANGED = 1,
    NUMBER_PAD_OK = 3,
    NUMBER_PAD_OK_ALWAYS = 0x01,   // options: OK works at 0 too
    NUMBER_PAD_KEYBOARD = 0x02,    // options: the digit keys type digits
    NUMBER_PAD_HINTS = 6,
};

// Draws the keys at the layer in the ARGB colour and runs them with the
// control's bits; hints: digit, OK, OK refused, divide, maximum, clear
// (null entries show none). Returns NUMBER_PAD_NONE, _CHANGED or _OK.
int runNumberPad(WindowInstance* window, int controlIndex, unsigned bits, int maximum, int layer,
                 const char* const hints[NUMBER_PAD_HINTS], int options, int colour);
