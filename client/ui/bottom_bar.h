// The bottom bar (window 6): seven buttons that open and close the player's
// main windows, the input-method indicator with Caps Lock, and the hint
// line that replaces the buttons while a control's hint is showing.
#pragma once

#include "ui/window_controls.h"

enum {
    BOTTOM_BAR_CONTROLS = 13,
    BOTTOM_BAR_AREA = 0,
    BOTTOM_BAR_FIRST_BUTTON = 1,
    BOTTOM_BAR_LAST_BUTTON = 7,
    BOTTOM_BAR_IME = 8,
    BOTTOM_BAR_BUTTON_BACK = 9,
    BOTTOM_BAR_HINT = 10,
    BOTTOM_BAR_HINT2 = 11,
    BOTTOM_BAR_BACK = 12,
    IME_MODE_COUNT = 28,
    IME_CLOSED_GRAPHIC = 245367,
};

extern const ControlDef BottomBarControls[BOTTOM_BAR_CONTROLS];
// 1 while the mouse was over the bar in the previous pass.
extern int MouseOverBottomBar;
// The indicator's graphic by conversion mode: [0] Caps Lock off, [1] on.
extern const int ImeModeGraphics[2][IME_MODE_COUNT];

// Window 6's update procedure.
int updateBottomBar(int arg);
// Handler of the bar's area (control 0) and its seven buttons (1-7).
int handleBottomBarButton(int controlIndex, unsigned bits);
// The indicator's graphic for the input method's state and Caps Lock:
// 245367 while no input method is open or the mode lies outside the table.
int imeIndicatorGraphic(int imeOpen, int conversionMode, int capsLock);
