// A record of the receive handlers' calls as the dispatcher makes them:
// every message with a handler, its name, connection and decoded arguments.
// The record keeps the last HANDLER_CALL_HISTORY calls.
#pragma once

#include "net/wire_messages.h"

#include <string>

enum {
    HANDLER_CALL_HISTORY = 64,
    // Arguments kept per call: as many as the longest message has.
    HANDLER_CALL_MAX_ARGS = WIRE_MAX_ARGS,
};

struct HandlerCall {
    char name[32];
    int connection;
    int argCount;
    char kinds[HANDLER_CALL_MAX_ARGS + 1];              // 'i' or 's' per argument
    int ints[HANDLER_CALL_MAX_ARGS + 1];                // by position, from 1
    std::string texts[HANDLER_CALL_MAX_ARGS + 1];       // by position, from 1
};

// Starts recording (the dispatcher's observer); clearHandlerCalls does too.
void watchHandlerCalls(void);

// Calls recorded since the start or the last clearHandlerCalls.
int handlerCallCount(void);
// The n-th most recent call (0 the latest), or null.
const HandlerCall* recentHandlerCall(int n);
// The latest call of the named handler, or null.
const HandlerCall* findHandlerCall(const char* name);
void clearHandlerCalls(void);
