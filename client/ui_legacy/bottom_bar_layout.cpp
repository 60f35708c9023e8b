/*
 * Sets up start-up values for a 640 by 24 bar at the bottom of a 480-high screen. initBottomBarTop
 * has to run before initBottomBarButton, because each button copies the bar's top edge into its
 * own coordinates and does not follow later changes.
 */
#include "ui_legacy/bottom_bar_layout.h"

enum { SCREEN_HEIGHT = 480, BUTTON_WIDTH = 80, FIRST_PRESSED = 22551 };

const int BottomBarWidth = 640;
const int BottomBarHeight = 24;
int bottomBarLeft;
int BottomBarTop;
BottomBarButton BottomBarButtons[BOTTOM_BAR_BUTTONS];
int bottomBarHeightCopy;
int bottomBarHeightSecondCopy;

void initBottomBarTop(void)
{
    BottomBarTop = SCREEN_HEIGHT - BottomBarHeight;
}

void copyBottomBarHeight(void)
{
    bottomBarHeightCopy = BottomBarHeight;
}

void copyBottomBarHeightAgain(void)
{
    bottomBarHeightSecondCopy = BottomBarHeight;
}

void initBottomBarButton(int i)
{
    if (i < 0 || i >= BOTTOM_BAR_BUTTONS)
        return;
    BottomBarButton& b = BottomBarButtons[i];
    // All buttons share the bar's centre as picture position; only the hit box and pressed picture
    // differ. Button 3 with left edge 0 gets hit x 240 and picture 22554.
    b.button = LegacyImageButton{bottomBarLeft + BottomBarWidth / 2, BottomBarTop + BottomBarHeight / 2,
                                 bottomBarLeft + BUTTON_WIDTH * i, BottomBarTop, BUTTON_WIDTH, BottomBarHeight,
                                 0, FIRST_PRESSED + i};
    b.state = 0;
}
