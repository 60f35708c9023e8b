// The message board (window 50): one page of four posts that the server
// sends with window type 21. The player writes a post, deletes one or turns
// the page; every answer is one reply, after which the board closes and the
// server sends a fresh page.
#pragma once

#include "input/text_input.h"
#include "ui/window_table.h"

#include <cstdint>

enum {
    BOARD_POSTS = 4,
    BOARD_LINES = 3,
    BOARD_LINE_BYTES = 70,
    BOARD_TEXT_MAX = 2 * BOARD_LINE_BYTES,   // a longer post shows no lines
    BOARD_NAME_MAX = 16,                      // a longer name shows "???"
    BOARD_FIELD_BYTES = 767,                  // how much of a name or text field is read
    BOARD_TEXT_SIZE = 256,

    // Page flags (the buttons value of the page).
    BOARD_HAS_PREVIOUS = 0x10,
    BOARD_HAS_NEXT = 0x20,

    MESSAGE_BOARD_CONTROL_COUNT = 36,
    BOARD_C_CLOSE = 0,
    BOARD_C_TEXT_AREA = 1,
    BOARD_C_POST = 2,           // 2 + 7n .. 8 + 7n: the post's controls below
    BOARD_POST_CONTROLS = 7,
    BOARD_P_LOOK = 0,
    BOARD_P_NAME = 1,
    BOARD_P_DATE = 2,
    BOARD_P_DELETE = 3,
    BOARD_P_LINE = 4,           // 4..6
    BOARD_C_WRITE = 30,
    BOARD_C_CANCEL = 31,
    BOARD_C_PREVIOUS = 32,
    BOARD_C_NEXT = 33,
    BOARD_C_FIELD = 34,
    BOARD_C_BACKGROUND = 35,
};

struct BoardPost {
    int32_t look;                              // author's character graphic, edition-mapped
    int32_t date;                              // seconds since 1970 (UTC); 0 or less: none
    char name[BOARD_TEXT_SIZE];                // at most 16 bytes
    char lines[BOARD_LINES][BOARD_TEXT_SIZE];  // at most 70 bytes each
    int32_t deletable;                         // not 0: the delete button shows
};

struct BoardPageData {
    int flags;                        // BOARD_HAS_PREVIOUS | BOARD_HAS_NEXT
    BoardPost posts[BOARD_POSTS];
};
extern BoardPageData BoardPage;
// 1 when the page read last arrived for an open board (takeBoardReopening).
extern int boardReopening;
// The box the new post is typed into.
extern TextInputBox BoardTextBox;

extern const WindowDef MessageBoardWindowRow;

// Empties the page (entering the game).
void clearMessageBoard(void);
// Reads one page of the board from a type-21 server window.
void parseMessageBoard(int buttons, const char* text);
// 1 once when a page arrived for an open board, whose window then closes
// and opens again on the new page: that close keeps the board recorded.
int takeBoardReopening(void);
// Cuts a post text into the three lines of a post: each ends at a carriage
// return (consumed) or after 70 bytes, and a double-byte character that
// does not fit moves whole to the next line. A text longer than 140 bytes
// gives three empty lines.
void splitBoardText(const char* text, char lines[BOARD_LINES][BOARD_TEXT_SIZE]);
