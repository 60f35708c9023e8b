// The titles page (window 9) of the character pages: the own titles in
// their sorted order, six rows at a time, worn ("ST"), taken off ("ST" -1)
// or deleted ("DT"), and the free title text ("FT").
#pragma once

#include "ui/window_controls.h"

struct TextInputBox;

enum {
    TITLE_PAGE_CONTROLS = 37,
    TITLE_SCROLL_MAX = 42,
    TITLE_VISIBLE_ROWS = 6,
    TITLE_FREE_TEXT_BYTES = 16,
    TITLE_FREE_TEXT_COLOUR = 6,
    // Controls.
    TITLE_FREE_FIELD = 0,
    TITLE_THUMB = 1,
    TITLE_TRACK = 2,
    TITLE_UP = 3,
    TITLE_DOWN = 4,
    TITLE_WHEEL_AREA = 5,
    TITLE_FREE_TEXT = 8,
    TITLE_CURRENT = 9,
    TITLE_NAME_FIRST = 10,
    TITLE_TAB_STATUS = 17,
    TITLE_TAB_DETAIL = 18,
    TITLE_TAB_PROFILE = 20,
    TITLE_SET_FREE = 21,
    TITLE_TAKE_OFF = 22,
    TITLE_DELETE_MODE = 23,
    TITLE_PAGE_DOWN = 24,
    TITLE_PAGE_UP = 25,
    TITLE_ROW_FIRST = 26,
    TITLE_PAGE_AREA = 35,
};

extern const ControlDef TitlePageControls[TITLE_PAGE_CONTROLS];

// 1 while a click on a title deletes it instead of wearing it.
extern int TitleDeleteMode;
// The first sorted title shown, 0..42.
extern int TitleScroll;
// The free title as being edited.
extern char FreeTitleEdit[TITLE_FREE_TEXT_BYTES + 1];
// The box of the free-title field.
extern TextInputBox FreeTitleBox;

// Both ints back to 0 when the game is entered.
void resetTitleWindow(void);

// Sends the free title text as FT, escaped as a field into at most 128
// bytes of text, the terminator apart, cut before the first escape or
// character that would pass them: this page's set button and the older
// status window's, under the sender's own cap.
void sendFreeTitle(const char* text);

int updateTitleWindow(int arg);
void refreshTitleWindow(void);
int focusFreeTitleField(int controlIndex, unsigned bits);
int dragTitleScrollThumb(int controlIndex, unsigned bits);
int handleTitleButton(int controlIndex, unsigned bits);
int handleTitleRow(int controlIndex, unsigned bits);
int scrollTitlesByWheel(int controlIndex, unsigned bits);
