// A record of the receive handlers that are not built yet: each such handler
// only notes that it was called and with what. Tests read the record; the
// running client keeps the last HANDLER_CALL_HISTORY calls.
#pragma once

#include <string>

enum {
    HANDLER_CALL_HISTORY = 64,
    // Arguments kept per call: as many as the longest message has.
    HANDLER_CALL_MAX_ARGS = 17,
};

struct HandlerCall {
    char name[32];
    int connection;
    int argCount;
    char kinds[HANDLER_CALL_MAX_ARGS + 1];              // 'i' or 's' per argument
    int ints[HANDLER_CALL_MAX_ARGS + 1];                // by position, from 1
    std::string texts[HANDLER_CALL_MAX_ARGS + 1];       // by position, from 1
};

void beginHandlerCall(const char* name, int connection);
void recordHandlerInt(int value);
void recordHandlerText(const char* text);

// Calls recorded since the start or the last clearHandlerCalls.
int handlerCallCount(void);
// The n-th most recent call (0 the latest), or null.
const HandlerCall* recentHandlerCall(int n);
// The latest call of the named handler, or null.
const HandlerCall* findHandlerCall(const char* name);
void clearHandlerCalls(void);
