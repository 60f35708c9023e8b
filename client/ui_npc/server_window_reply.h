// The one answer every server window sends.
#pragma once

enum {
    // Button bits of a reply.
    SERVER_REPLY_OK = 1,
    SERVER_REPLY_CANCEL = 2,
    SERVER_REPLY_YES = 4,
    SERVER_REPLY_NO = 8,
    SERVER_REPLY_PREVIOUS = 16,
    SERVER_REPLY_NEXT = 32,
    SERVER_REPLY_DELETE = 64,
    // The longest reply text, escaped fields and separators together.
    SERVER_REPLY_TEXT_MAX = 4096,
};

// Sends one WN for the recorded server window: the player's current cell,
// the recorded sequence number and object, the button bits (0 when the text
// carries the answer) and the fields, each escaped on its own and joined by
// "|". A reply that would not fit SERVER_REPLY_TEXT_MAX is cut at a field
// boundary. Returns what the send returned.
int replyServerWindow(int buttons, const char* const* fields, int count);
// The same for a window that echoes the sequence number and object it was
// opened with, whatever the record holds by then.
int replyServerWindowAs(int sequence, int object, int buttons, const char* const* fields, int count);
