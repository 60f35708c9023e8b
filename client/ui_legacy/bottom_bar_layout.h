// The older bottom bar's layout: its top edge and its eight buttons, built
// once at start-up. Nothing reads it.
#pragma once

#include "ui_legacy/legacy_frame.h"

enum { BOTTOM_BAR_BUTTONS = 8 };

extern const int BottomBarWidth;    // 640
extern const int BottomBarHeight;   // 24
extern int bottomBarLeft;
extern int BottomBarTop;
// A button with the two ints that follow it (0 and unset).
struct BottomBarButton {
    LegacyImageButton button;
    int state;
    int spare;
};
extern BottomBarButton BottomBarButtons[BOTTOM_BAR_BUTTONS];
// The two copies of the bar height.
extern int bottomBarHeightCopy;
extern int bottomBarHeightSecondCopy;

void initBottomBarTop(void);
void copyBottomBarHeight(void);
void copyBottomBarHeightAgain(void);
// Button i (0..7); nothing for another.
void initBottomBarButton(int i);
