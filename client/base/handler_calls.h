// A record of the receive handlers that are not built yet: each such handler
// only notes that it was called and with what. Tests read the record; the
// running client keeps the last HANDLER_CALL_HISTORY calls.
#pragma once

#include "net/wire_messages.h"

#include <string>

enum {
    HANDLER_CALL_HISTORY = 64,
};

struct HandlerCall {
    char name[32];
    int connection;
    int argCount;
    char kinds[WIRE_MAX_ARGS + 1];              // 'i' or 's' per argument
    int ints[WIRE_MAX_ARGS + 1];                // by position, from 1
    std::string texts[WIRE_MAX_ARGS + 1];       // by position, from 1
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

// A handler body that only records its call: used by the handler files for
// the messages whose handlers are not built yet.
#define WIRE_RECORD_INT(n) recordHandlerInt(a##n);
#define WIRE_RECORD_STR(n) recordHandlerText(a##n);
#define WIRE_RECORDING_HANDLER(name, ...)                               \
    void recv##name(int connection WIRE_PARAMS(__VA_ARGS__))            \
    {                                                                   \
        beginHandlerCall(#name, connection);                            \
        WIRE_EACH(WIRE_RECORD_, __VA_ARGS__)                            \
    }
#define WIRE_NO_HANDLER(...)
