// The one answer every server window sends.
#pragma once

#include "net/window_reply.h"

enum {
    // Button bits of a reply.
    SERVER_REPLY_OK = 1,
    SERVER_REPLY_CANCEL = 2,
    SERVER_REPLY_YES = 4,
    SERVER_REPLY_NO = 8,
    SERVER_REPLY_PREVIOUS = 16,
    SERVER_REPLY_NEXT = 32,
    SERVER_REPLY_DELETE = 64,
};

// The reply of a button alone: no text.
extern const WindowReplyRow ButtonOnlyReply;

// Sends one WN for the recorded server window: the player's current cell,
// the recorded sequence number and object, the button bits (0 when the text
// carries the answer) and the text the window's reply row writes from the
// numbers and texts (formatWindowReply). Returns what the send returned.
int replyServerWindowRow(int buttons, const WindowReplyRow& row, std::initializer_list<int> numbers,
                         std::initializer_list<const char*> texts);
// The same for a window that echoes the sequence number and object it was
// opened with, whatever the record holds by then.
int replyServerWindowRowAs(int sequence, int object, int buttons, const WindowReplyRow& row,
                           std::initializer_list<int> numbers, std::initializer_list<const char*> texts);
// The same with a list reply's records, escaped as its row says.
int replyServerWindowList(int buttons, const WindowReplyList& list);
