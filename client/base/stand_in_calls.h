// A record of the calls made to functions that still stand in for work not
// built yet. Each stand-in notes its own name on every call, so tests can see
// that start-up, the frame and shutdown reached it, how often and in which
// order. A stand-in that answers (a result, a state) takes its answer from
// standInResult, so tests can make it answer otherwise (a failed start, a
// present graphic). The real versions do neither.
#pragma once

enum {
    STAND_IN_NAME_MAX = 256,       // distinct names counted
    STAND_IN_ORDER_MAX = 16384,    // the latest calls kept in order
    STAND_IN_ANSWER_MAX = 64,      // names with answers of their own
    STAND_IN_QUEUE_MAX = 16,       // queued answers per name
};

// name must be a string literal (it is kept, not copied).
void noteStandInCall(const char* name);
// Calls of that name since start or the last reset.
int standInCallCount(const char* name);
// The calls in order, oldest first: the latest STAND_IN_ORDER_MAX of them.
int standInOrderCount(void);
const char* standInOrderName(int index);
void resetStandInCalls(void);

// The answer of the stand-in called name: the next queued answer, else the
// forced one, else normalResult.
int standInResult(const char* name, int normalResult);
// Answers from now on (until clearStandInResults).
void forceStandInResult(const char* name, int result);
// One answer, used once, before any forced answer (at most 16 queued per name).
void queueStandInResult(const char* name, int result);
void clearStandInResults(void);
