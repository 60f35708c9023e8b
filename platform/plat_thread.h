// Threads and events for the few places that run work beside the main
// thread (the background-music stream thread).
//
// Both are plain int handles from fixed tables; 0 is never a valid handle,
// and a handle that was destroyed stays invalid (calls with it fail instead
// of touching another object that took its slot).
//
// Events are set / reset flags that threads wait on. An auto-reset event
// lets exactly one wait through per set and clears itself; a manual-reset
// event stays set until platEventReset. Waits use the real monotonic clock,
// also in the headless backend (they wait for another thread, not for game
// time).
#pragma once

#include <cstdint>

enum {
    PLAT_MAX_EVENTS = 256,
    PLAT_MAX_THREADS = 16,
    PLAT_MAX_WAIT_EVENTS = 16,   // events one platEventWaitAny call can take
};

// A time-out that never ends.
static const uint32_t PLAT_WAIT_FOREVER = 0xFFFFFFFFu;

// Results of the waits besides "signalled".
enum {
    PLAT_WAIT_TIMEOUT = -1,
    PLAT_WAIT_FAILED = -2,   // a bad handle, or the event was destroyed during the wait
};

// Creates an event (manualReset 0: auto-reset; initialState 1: set).
// Returns its handle, or 0 when the table is full.
int platEventCreate(int manualReset, int initialState);
// Destroys the event; threads waiting on it wake with PLAT_WAIT_FAILED.
void platEventDestroy(int event);
// Return 1, or 0 for a bad handle.
int platEventSet(int event);
int platEventReset(int event);
// Waits until the event is set (and clears it when it auto-resets).
// Returns 1, PLAT_WAIT_TIMEOUT or PLAT_WAIT_FAILED.
int platEventWait(int event, uint32_t timeoutMs);
// Waits until any of count events (1..PLAT_MAX_WAIT_EVENTS) is set. When
// several are, the lowest index wins; only that event is cleared (if it
// auto-resets). Returns the index 0..count-1, PLAT_WAIT_TIMEOUT or
// PLAT_WAIT_FAILED.
int platEventWaitAny(const int* events, int count, uint32_t timeoutMs);

// Starts fn(arg) on a new thread. Returns its handle, or 0 when the table is
// full or the thread cannot be started.
int platThreadStart(int (*fn)(void* arg), void* arg);
// Waits for the thread to end and frees its handle; *result (may be null)
// gets fn's return value. Returns 1, or 0 for a bad handle or a thread that
// tries to join itself.
int platThreadJoin(int thread, int* result);
// 1 while the thread's function has not returned yet.
int platThreadRunning(int thread);
