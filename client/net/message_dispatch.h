// The dispatcher of received lines and the receive handlers' declarations,
// both made from the message list (wire_messages.def).
//
// A handler takes the connection handle and then the message's arguments in
// order: an integer as int, a text as a pointer to zero-terminated text in
// the codec's argument buffers, valid until the next line is dispatched (a
// handler that keeps the text copies it). A missing argument arrives as 0 or
// as the empty text, never as a null pointer.
#pragma once

#include "net/wire_messages.h"

#define WIRE_RECV(name, group, ...) void recv##name(int connection WIRE_PARAMS(__VA_ARGS__));
#include "net/wire_messages.def"

// The play-time notice of the server message "Expire", which the dispatcher
// handles itself: shows the notice with the minutes left in the map-name
// banner. Lives with the login requests.
void showExpireNotice(int minutes);

// One row of the dispatch table. invoke is null for the messages that are
// accepted and ignored.
struct ServerMessageEntry {
    const char* name;
    const char* kinds; // 'i' integer, 's' text, one letter per argument
    void (*invoke)(int connection, const int* ints, char* const* texts);
};

// The 100 server messages in table order.
extern const ServerMessageEntry serverMessageTable[WIRE_SERVER_MESSAGES];

// Called with every message that has a handler, its arguments decoded,
// right before the handler runs (ints and texts by position from 1). Null
// in the client; tests watch the dispatch through it.
extern void (*ServerMessageObserver)(int connection, const ServerMessageEntry* entry, const int* ints,
                                     char* const* texts);

// Decodes one received line (without its LF), finds its name in the table
// (exact, case-sensitive) and calls its handler with the decoded arguments.
// Returns 0 when a message was handled, -1 when the name is not in the table
// or the codec is not set up.
int dispatchServerMessage(int connection, const char* line);
