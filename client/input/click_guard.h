// The click guard: recent click spots with their counts. Clicking the same
// spots again and again is reported to the server ("CH" with 1), and the
// counts start afresh. The server sets the table size and the threshold
// ("MAC").
#pragma once

enum {
    CLICK_GUARD_NODES = 100,       // the static table
    CLICK_GUARD_MIN_NODES = 10,
    CLICK_GUARD_MAX_NODES = 4999,
    CLICK_GUARD_THRESHOLD = 50,
    CLICK_GUARD_MIN_THRESHOLD = 5,
};

// Set by the server before initClickGuard.
extern int ClickGuardNodeCount;
extern int ClickGuardThreshold;

// (Re)builds the table: a node count other than 100 within 10..4999 gets a
// table of its own, anything else the static 100 nodes; a threshold below 5
// becomes 50. Every count is forgotten.
void initClickGuard(void);
// Counts a click at a spot (button 0 left, 1 right) and returns its count.
// The most recent spot of the left button does not count again, so a
// double click or holding still is no repeat; the right button counts
// every click.
int countClick(int x, int y, int button);
// Sends the report and forgets every count.
void reportRepeatedClicks(void);
// Frees a table of the guard's own (shutdown and tests).
void freeClickGuard(void);
