// Handler bodies made from the message list for the receive handlers that
// are not built yet: each only records its call (base/handler_calls.h).
#pragma once

#include "base/handler_calls.h"
#include "net/wire_messages.h"

static_assert((int)WIRE_MAX_ARGS <= (int)HANDLER_CALL_MAX_ARGS, "a recorded call keeps every argument");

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
