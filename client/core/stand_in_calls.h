// A record of the calls made to functions that still stand in for work not
// built yet. Each stand-in notes its own name on every call, so tests can see
// that start-up, the frame and shutdown reached it, how often and in which
// order. The real versions do not note anything.
#pragma once

enum {
    STAND_IN_NAME_MAX = 256,       // distinct names counted
    STAND_IN_ORDER_MAX = 16384,    // calls kept in order
};

// name must be a string literal (it is kept, not copied).
void noteStandInCall(const char* name);
// Calls of that name since start or the last reset.
int standInCallCount(const char* name);
// The calls in order, the first STAND_IN_ORDER_MAX of them.
int standInOrderCount(void);
const char* standInOrderName(int index);
void resetStandInCalls(void);
