/*
 * Keeps a record of dispatched messages by installing observeCall as the dispatcher's observer.
 * For each message it opens a fresh entry in a fixed ring, then appends the decoded arguments to
 * that newest entry. One running total drives everything: it picks the slot to write, finds the
 * current entry and bounds how far back a lookup may go. Clearing empties the ring, zeroes the
 * total and installs the observer again.
 */
#include "handler_calls.h"

#include "net/message_dispatch.h"

#include <cstring>

static HandlerCall handlerCalls[HANDLER_CALL_HISTORY];
// Calls since the last clear; the ring holds the latest of them.
static unsigned int handlerCallTotal;

static HandlerCall* currentCall(void)
{
    if (handlerCallTotal == 0)
        return nullptr;
    return &handlerCalls[(handlerCallTotal - 1) % HANDLER_CALL_HISTORY];
}

static void beginHandlerCall(const char* name, int connection)
{
    HandlerCall* call = &handlerCalls[handlerCallTotal % HANDLER_CALL_HISTORY];
    // Counted before the arguments arrive, because currentCall finds the open entry at total - 1.
    ++handlerCallTotal;
    *call = HandlerCall();
    // The entry was just zeroed and at most 31 bytes are copied, so the name stays terminated.
    strncpy(call->name, name ? name : "", sizeof call->name - 1);
    call->connection = connection;
}

static void recordHandlerInt(int value)
{
    HandlerCall* call = currentCall();
    if (!call || call->argCount >= HANDLER_CALL_MAX_ARGS)
        return;
    // Kinds count from 0 and values from 1: the first argument sets kinds[0] and ints[1].
    int k = ++call->argCount;
    call->kinds[k - 1] = 'i';
    call->ints[k] = value;
}

static void recordHandlerText(const char* text)
{
    HandlerCall* call = currentCall();
    if (!call || call->argCount >= HANDLER_CALL_MAX_ARGS)
        return;
    int k = ++call->argCount;
    call->kinds[k - 1] = 's';
    // A null pointer is kept apart from the empty text, so a test sees it.
    call->texts[k] = text ? text : "(null)";
}

static void observeCall(int connection, const ServerMessageEntry* entry, const int* ints, char* const* texts)
{
    beginHandlerCall(entry->name, connection);
    for (int k = 1; entry->kinds[k - 1] != 0 && k <= HANDLER_CALL_MAX_ARGS; ++k) {
        if (entry->kinds[k - 1] == 'i')
            recordHandlerInt(ints[k]);
        else
            recordHandlerText(texts[k]);
    }
}

void watchHandlerCalls(void)
{
    ServerMessageObserver = observeCall;
}

int handlerCallCount(void)
{
    // Clamped, so a total beyond the int range does not turn negative.
    return handlerCallTotal > 0x7FFFFFFFu ? 0x7FFFFFFF : (int)handlerCallTotal;
}

const HandlerCall* recentHandlerCall(int n)
{
    if (n < 0 || (unsigned int)n >= handlerCallTotal || n >= HANDLER_CALL_HISTORY)
        return nullptr;
    // With 70 calls recorded, n = 0 reads slot 69 % 64 = 5 and n = 63 reads slot 6, the oldest one
    // kept.
    return &handlerCalls[(handlerCallTotal - 1 - (unsigned int)n) % HANDLER_CALL_HISTORY];
}

const HandlerCall* findHandlerCall(const char* name)
{
    for (int n = 0; n < HANDLER_CALL_HISTORY; ++n) {
        const HandlerCall* call = recentHandlerCall(n);
        if (!call)
            break;
        if (strcmp(call->name, name) == 0)
            return call;
    }
    return nullptr;
}

void clearHandlerCalls(void)
{
    for (HandlerCall& call : handlerCalls)
        call = HandlerCall();
    handlerCallTotal = 0;
    watchHandlerCalls();
}
