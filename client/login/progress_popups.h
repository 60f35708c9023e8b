// Progress popups of the character screens: a fixed text in a frame box
// while one server request is pending. Each popup sends its request itself
// and polls it; run() returns 0 while pending and the popup's result once
// known, reset() makes the next run() build the box and send again.
#pragma once

#include "ui/frame_box.h"

struct ProgressPopupState {
    int16_t step;        // 0 build, 1 send, 2 poll
    FrameBoxRef box;
    int units;           // width in 64-pixel units
    int left, top;
};
extern ProgressPopupState CharListPopup;
extern ProgressPopupState CharDeletePopup;
extern ProgressPopupState CreateCharPopup;
extern ProgressPopupState CharLoginPopup;
extern ProgressPopupState CharLogoutPopup;

// 1 list in, -3 server out of service, -2 refused, -1 timed out.
int runCharListPopup(void);
void resetCharListPopup(void);
// 1 deleted, -2 refused, -1 timed out.
int runCharDeletePopup(void);
void resetCharDeletePopup(void);
// 1 created, 2 refused or timed out.
int runCreateCharPopup(void);
void resetCreateCharPopup(void);
// 1 loaded, -2 refused, -1 timed out.
int runCharLoginPopup(void);
void resetCharLoginPopup(void);
// 1 done, 2 the server ended the game on its own, -2 refused, -1 timed out.
int runCharLogoutPopup(void);
void resetCharLogoutPopup(void);
