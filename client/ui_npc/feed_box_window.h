// The family feed box (window 38, server window type 34): the box's 20 rows
// (the bank's stored column) on the left, the bag's 20 slots on the right.
// Items go from the bag into the box by dragging or a double click; every
// move is the window system's, answered to the server as "I|from|to|amount"
// with the sequence number and object the box opened with.
#pragma once

#include "base/action_handles.h"
#include "ui/window_table.h"

enum {
    FEED_BOX_C_CLOSE = 0,
    FEED_BOX_C_OK = 1,
    FEED_BOX_C_BAG = 2,
    FEED_BOX_C_STORE = 3,
    FEED_BOX_C_PICTURE = 4,
    FEED_BOX_C_RAISE = 5,
    FEED_BOX_CONTROLS = 6,
    FEED_BOX_SERVER_TYPE = 34,
    FEED_BOX_ROW_FIRST = 100,   // feed box row n is slot n + 100
    FEED_BOX_ROWS = 20,
    FEED_BOX_MARK_GRAPHIC = 23040,
};

struct FeedBoxStateData {
    int sequence;      // the server window's, echoed by the item moves
    int object;
    int popupKey;      // 0-99 own slot, 100-119 feed box row + 100, -1 none
    int page;          // description page of the hovered item
    int lastHoverBag, lastHoverStore;
};
extern FeedBoxStateData FeedBoxState;
// The opening effect while it grows.
extern ActionHandle FeedBoxOpening;

extern const WindowDef FeedBoxWindowRow;

// Type 34, called by the dispatcher when the text was accepted and the box
// is not open: the opening sound and effect; at once when no effect can be
// made. On its last frame the effect opens the box only while the server's
// recorded type is still 34, with the sequence and object then recorded.
int openFeedBoxWindow(int sequence, int object);
int openFeedBoxWindowNow(int sequence, int object);
// 1 while the opening effect runs.
int isFeedBoxOpening(void);
// The item moves' reader: 1 while the box is open, with its reply address.
int feedBoxWindowTarget(int* sequence, int* object);
// 1 when the own item in slot may go into the feed box; 1 when the bag panel
// marks it.
int isFeedBoxStorable(int slot);
int isFeedBoxMarked(int slot);

int feedBoxUpdate(int arg);
int feedBoxDraw(int arg);
int feedBoxClose(void);
int feedBoxCloseButton(int controlIndex, unsigned bits);
int feedBoxOkButton(int controlIndex, unsigned bits);
int feedBoxBagPanel(int controlIndex, unsigned bits);
int feedBoxStorePanel(int controlIndex, unsigned bits);
