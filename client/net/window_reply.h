// The text of every reply to a server-opened window: the formatted answer,
// then exactly the escapes its window's reply names, in order.
#pragma once

enum {
    // How often a reply's formatted text is escaped before it goes.
    REPLY_AS_FORMATTED = 0,
    REPLY_ESCAPED = 1,
    REPLY_ESCAPED_TWICE = 2,
    // The caps replies name: each escape goes into at most this many bytes,
    // the terminator included.
    REPLY_CAP_NUMBER = 15,
    REPLY_CAP_255 = 255,
    REPLY_CAP_256 = 256,
    REPLY_CAP_1023 = 1023,
    // The largest cap any reply names.
    REPLY_CAP_MAX = 4096,
};

// Writes text escaped `escapes` times (0 to 2) into out; each escape goes
// into at most cap bytes with the terminator (never more than outSize), so
// a text that does not fit is cut before the first piece that would not.
// An unescaped text is cut on a whole character. Returns the length.
int buildWindowReplyText(const char* text, int escapes, int cap, char* out, int outSize);
// Builds the text as above and sends one WN with the cell, the sequence
// number, the object and the button bits. Returns what the send returned.
int sendWindowReply(int x, int y, int sequence, int object, int buttons, const char* text, int escapes, int cap);
// Appends the decimal of value to text (a buffer of size bytes), after a "|"
// when text is not empty: the "%d|%d" lists replies join. A number that would
// not fit whole is left out. Returns the length.
int appendReplyNumber(char* text, int size, int value);
