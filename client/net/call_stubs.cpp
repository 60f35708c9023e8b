/*
 * Expands the message list three times: into the send stubs, the table of calls and a compile-time
 * count.
 */
#include "net/call_stubs.h"

#include "net/line_codec.h"

#define WIRE_APPEND_INT(n) appendIntArg(a##n);
#define WIRE_APPEND_STR(n) appendStringArg(a##n);

// An argument that does not fit only sets the overflow flag, which sendCallLine reports, so the
// appends need no check here.
#define WIRE_CALL(name, ...)                                   \
    int send##name(int connection WIRE_PARAMS(__VA_ARGS__))    \
    {                                                          \
        if (beginCallLine(#name) != 0)                         \
            return -100;                                       \
        WIRE_EACH(WIRE_APPEND_, __VA_ARGS__)                   \
        return sendCallLine(connection);                       \
    }
#include "net/wire_messages.def"

#define WIRE_CALL(name, ...) {#name, WIRE_KINDS(__VA_ARGS__)},
const WireMessageInfo clientCallTable[WIRE_CLIENT_CALLS] = {
#include "net/wire_messages.def"
};

// Three listed calls would give 0 +1 +1 +1.
#define WIRE_CALL(name, ...) +1
static_assert(0
#include "net/wire_messages.def"
                  == WIRE_CLIENT_CALLS,
              "the message list and the call count disagree");
