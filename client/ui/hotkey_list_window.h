// The hot-key list (window 25): the keyboard shortcuts of the current
// HotkeyLayout on three pages of fixed texts, and on a fourth page the 24
// registered phrases, edited in place in their own boxes (so an edit works
// for the F keys at once). Only the close button copies the phrases into
// the working settings record; the boxes keep an edit however the window
// closes, and the next save-all stores it.
#pragma once

#include "ui/text_field_place.h"
#include "ui/window_controls.h"

enum {
    HOTKEY_LIST_CONTROLS = 25,
    HOTKEY_LIST_PAGES = 4,
    HOTKEY_LIST_PHRASE_PAGE = 3,
    HOTKEY_LIST_ROWS = 10,          // lines shown at once
    HOTKEY_LIST_LINE_SIZE = 51,     // a fixed row: 50 bytes and the terminator
    HOTKEY_LIST_ROW_FIRST = 9,      // controls 9-18: the rows
    HOTKEY_LIST_TAB_FIRST = 19,     // controls 19-22: the page tabs
    HOTKEY_LIST_STATE_PAGE = 0,     // window slot state ints
    HOTKEY_LIST_STATE_SCROLL = 1,
};

struct HotkeyListLine {
    char text[HOTKEY_LIST_LINE_SIZE];
    int codePage;   // CP_BIG5, or CP_GBK for the rows stored so
};

// The phrase being edited (0-23), -1 none.
extern signed char EditingPhraseRow;
// The edit field: its box is the chosen phrase's.
extern TextFieldDef phraseFieldDef;

extern const ControlDef HotkeyListControls[HOTKEY_LIST_CONTROLS];

// Lines of a page (0-3); 0 for any other page.
int hotkeyListLineCount(int page);
// Line of a page in a layout; a layout other than 0 and 1 reads layout 1's
// lines. Null outside the page's lines.
const HotkeyListLine* hotkeyListLine(int layout, int page, int line);

int updateHotkeyList(int arg);
int drawHotkeyList(int arg);
// The rows' handler on the phrase page: a press starts editing its phrase.
int choosePhraseRow(int controlIndex, unsigned bits);
