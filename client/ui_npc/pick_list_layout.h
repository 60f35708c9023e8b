// The layout the name pick list (window 44) and the character pick list
// (window 45) share: a title, five name rows, a scroll bar with arrows and
// page buttons shown only for more than five names, the wheel over the
// window, and a close button. Each list keeps its own count and scroll
// position; the shared handlers find them by the window being run.
#pragma once

#include "ui/window_table.h"

enum {
    PICK_LIST_SHOWN = 5,
    PICK_LIST_CONTROLS = 19,
    // Controls.
    // The wheel area first: it never takes the mouse, so it scrolls over
    // the rows too.
    PICK_LIST_BACKGROUND = 0,
    PICK_LIST_THUMB = 1,
    PICK_LIST_TRACK = 2,
    PICK_LIST_UP = 3,
    PICK_LIST_DOWN = 4,
    PICK_LIST_PAGE_UP = 5,
    PICK_LIST_PAGE_DOWN = 6,
    PICK_LIST_CLOSE = 7,
    PICK_LIST_ROW_FIRST = 8,
    PICK_LIST_TITLE = 13,
    PICK_LIST_NAME_FIRST = 14,
    // Where the rows lie in the window.
    PICK_LIST_ROW_X = 40,
    PICK_LIST_ROW_Y = 55,
    PICK_LIST_ROW_STEP = 20,
    PICK_LIST_ROW_WIDTH = 200,
    PICK_LIST_ROW_HEIGHT = 13,
};

struct PickListView {
    int count;
    int scroll;   // the first name shown, 0 .. count - 5
};

// The view of list window id (44 or 45), or null for another id.
PickListView* pickListViewOf(int id);

// The control table of a list: its row and close handlers.
void fillPickListControls(ControlDef* controls, ControlHandler rowHandler, ControlHandler closeHandler);

// At opening (update with -1): the scroll controls on only for more than
// five names, the scroll position 0 and the thumb at the top.
void startPickListScroll(void);
// Each frame before drawing: the scroll position from a moved thumb.
void followPickListThumb(void);
// Shows name row i (0..4) of the window being run in the colour; a null
// name empties the row.
void showPickListName(int i, const char* name, int colour);
// Queues the controls and the frame of the window being run.
void drawPickListFrame(void);

int pickListArrowControl(int controlIndex, unsigned bits);
int pickListPageControl(int controlIndex, unsigned bits);
int pickListWheelControl(int controlIndex, unsigned bits);
// The close button's look and hint; 1 when it was pressed this frame.
int pickListCloseButton(int controlIndex, unsigned bits, const char* hint);
