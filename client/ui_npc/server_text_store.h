// The texts the server's NPC windows show, kept in one place: a title line
// and twenty message rows of 81 bytes. The choice boxes write the title and
// rows 0 to 4; the shop and skill-master openers write their NPC name and
// their message groups here too, and the older windows read the same lines.
#pragma once

enum {
    SERVER_TEXT_LINE_SIZE = 81,
    SERVER_TEXT_LINES = 21,
    SERVER_TEXT_ROWS = SERVER_TEXT_LINES - 1,
    // The title holds at most this many bytes.
    SERVER_TEXT_TITLE_MAX = 21,
};

// Line 0 is the title; lines 1 to 20 are message rows 0 to 19.
extern char ServerTextStore[SERVER_TEXT_LINES][SERVER_TEXT_LINE_SIZE];

// The title line and message row i (0..19); row outside the store: null.
char* serverTextTitle(void);
char* serverTextRow(int row);
// Every line empty.
void clearServerTextStore(void);
