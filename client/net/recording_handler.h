// Handler bodies made from the message list for the receive handlers that
// are not built yet: each accepts its message and does nothing (tests see
// the dispatch through ServerMessageObserver).
#pragma once

#include "net/wire_messages.h"

#define WIRE_IGNORE_INT(n) (void)a##n;
#define WIRE_IGNORE_STR(n) (void)a##n;
#define WIRE_RECORDING_HANDLER(name, ...)                               \
    void recv##name(int connection WIRE_PARAMS(__VA_ARGS__))            \
    {                                                                   \
        (void)connection;                                               \
        WIRE_EACH(WIRE_IGNORE_, __VA_ARGS__)                            \
    }
#define WIRE_NO_HANDLER(...)
