/*
 * Turns one received line into a call of its handler. The message list is included several times
 * under different macros, which yields a small invoke function per WIRE_RECV message, the table
 * rows and a compile-time row count. dispatchServerMessage copies the line into the codec's shared
 * rpcWork buffers, looks its name up row by row, decodes the arguments by the row's kinds letters
 * and calls the row's invoke. Text arguments live in rpcWork.argBufs, so they last only until the
 * next dispatch.
 */
#include "net/message_dispatch.h"

#include "net/line_codec.h"

#include <cstring>

enum {
    MESSAGE_NAME_SIZE = 1024,
};

// One small function per message that spreads the decoded arguments over
// its handler's parameters.
#define WIRE_ARG_INT(n) , ints[n]
#define WIRE_ARG_STR(n) , texts[n]
#define WIRE_RECV(name, group, ...)                                                   \
    static void invoke##name(int connection, const int* ints, char* const* texts)     \
    {                                                                                 \
        (void)ints;                                                                   \
        (void)texts;                                                                  \
        recv##name(connection WIRE_EACH(WIRE_ARG_, __VA_ARGS__));                     \
    }
#include "net/wire_messages.def"

// Written by hand because a WIRE_RECV_DISPATCHER row names an invoke function that the WIRE_RECV
// expansion above does not produce.
static void invokeExpire(int connection, const int* ints, char* const* texts)
{
    (void)connection;
    (void)texts;
    showExpireNotice(ints[1]);
}

#define WIRE_RECV(name, group, ...) {#name, WIRE_KINDS(__VA_ARGS__), invoke##name},
#define WIRE_RECV_IGNORED(name, ...) {#name, WIRE_KINDS(__VA_ARGS__), nullptr},
#define WIRE_RECV_DISPATCHER(name, ...) {#name, WIRE_KINDS(__VA_ARGS__), invoke##name},
const ServerMessageEntry serverMessageTable[WIRE_SERVER_MESSAGES] = {
#include "net/wire_messages.def"
};

// Each list entry adds 1 to the sum. A list shorter than the table would still compile and leave
// rows with a null name, which the strcmp in dispatchServerMessage must not meet.
#define WIRE_RECV(...) +1
#define WIRE_RECV_IGNORED(...) +1
#define WIRE_RECV_DISPATCHER(...) +1
static_assert(0
#include "net/wire_messages.def"
                  == WIRE_SERVER_MESSAGES,
              "the message list and the server message count disagree");

void (*ServerMessageObserver)(int connection, const ServerMessageEntry* entry, const int* ints,
                              char* const* texts);

int dispatchServerMessage(int connection, const char* line)
{
    if (!lineCodecReady())
        return -1;
    copyStringBounded(rpcWork.lineBuf, line, rpcWork.buflen);
    parseLine(rpcWork.lineBuf);
    char name[MESSAGE_NAME_SIZE];
    copyTokenOrEmpty(name, (int)sizeof name);
    for (const ServerMessageEntry& entry : serverMessageTable) {
        if (strcmp(name, entry.name) != 0)
            continue;
        // Every argument is decoded before the handler runs, so a handler
        // may send calls (which reuse the codec's line buffers).
        int ints[WIRE_MAX_ARGS + 1] = {};
        char* texts[WIRE_MAX_ARGS + 1] = {};
        int count = (int)strlen(entry.kinds);
        // Arguments count from 1 and kinds from 0: for kinds "is", the integer goes to ints[1] and
        // the text to texts[2]. The slots of the other kind stay 0 or null.
        for (int k = 1; k <= count && k < RPC_ARG_BUFFERS; ++k) {
            if (entry.kinds[k - 1] == 'i')
                ints[k] = tokenToInt(tokenAt(k));
            else
                texts[k] = storeStringArg(rpcWork.argBufs[k], rpcWork.buflen, tokenToString(tokenAt(k)));
        }
        // An ignored message counts as handled, but neither the observer nor a handler sees it.
        if (entry.invoke == nullptr)
            return 0;
        if (ServerMessageObserver != nullptr)
            ServerMessageObserver(connection, &entry, ints, texts);
        entry.invoke(connection, ints, texts);
        return 0;
    }
    return -1;
}
