// The text of every reply to a server-opened window: the formatted answer,
// escaped as one payload field when its window's reply says so, kept within
// the reply's cap.
#pragma once

#include <initializer_list>

enum {
    // Whether a text goes as formatted or escaped once as one payload field.
    REPLY_AS_FORMATTED = 0,
    REPLY_ESCAPED = 1,
    // Caps the replies name: bytes of the escaped text, the terminator not
    // counted (the builder adds it).
    REPLY_CAP_NUMBER = 15,   // a lone number: a slot, a row, a choice
    REPLY_CAP_255 = 255,     // the lists and texts of most windows
    REPLY_CAP_256 = 256,     // the shop's give count, the message board's post, a catalog keyword
    // No cap named: the text is kept only within the builder's room.
    REPLY_UNCAPPED = 0,
    // The builder's room: the longest reply text it writes, with the
    // terminator. No reply names a cap this wide.
    REPLY_ROOM = 4096,
};

// One window's reply, in one line: the format of its answer ("%d" takes the
// next number, "%s" the next text, "%%" is a percent sign, every other byte
// goes as written), whether each "%s" text is first escaped as a field and
// into how many bytes, and whether the whole is escaped and into how many.
// For a list reply the format is one record's.
struct WindowReplyRow {
    const char* format;
    int textEscape;   // REPLY_AS_FORMATTED or REPLY_ESCAPED, for each "%s" text
    int textCap;      // bytes of each escaped text, or REPLY_UNCAPPED
    int escape;       // REPLY_AS_FORMATTED or REPLY_ESCAPED, for the whole text
    int cap;          // bytes of the whole as it goes, or REPLY_UNCAPPED
};

// Writes text into out, escaped once when escape is REPLY_ESCAPED, into at
// most cap bytes plus the terminator (REPLY_UNCAPPED: out's room; never
// more than outSize - 1). An escaped text is cut before the first piece that
// would not fit, an unescaped one on a whole character. Returns the length.
int buildWindowReplyText(const char* text, int escape, int cap, char* out, int outSize);
// Writes the row's answer into out: the format filled with the numbers and
// texts in order (a missing number reads 0, a missing text empty), each text
// escaped as the row says, then the whole as the row says. Returns the
// length.
int formatWindowReply(const WindowReplyRow& row, std::initializer_list<int> numbers,
                      std::initializer_list<const char*> texts, char* out, int outSize);
// Writes the row's answer as formatWindowReply does and sends it in one WN
// with the cell, the sequence number, the object and the button bits.
// Returns what the send returned.
int sendWindowReply(int x, int y, int sequence, int object, int buttons, const WindowReplyRow& row,
                    std::initializer_list<int> numbers, std::initializer_list<const char*> texts);

// A list reply being written: records in a row's format joined by "|", each
// whole or not at all, so that the text escaped as the row says stays within
// the row's cap and its buffer. The first record that does not fit ends the
// list: a later, shorter one is not added after the gap.
struct WindowReplyList {
    const WindowReplyRow* row;
    char* text;
    int size;       // bytes of text, the terminator included
    int length;     // bytes written
    int escaped;    // bytes they take once escaped as the row says
    int ended;
};

// Starts an empty list of the row's records in text (size bytes).
void startWindowReplyList(WindowReplyList* list, const WindowReplyRow& row, char* text, int size);
// Adds one record: the row's format filled with the numbers, after a "|"
// when the list is not empty. Returns 1 when it was added, 0 when it did not
// fit (or the list had ended): the list has ended then.
int addWindowReplyRecord(WindowReplyList* list, std::initializer_list<int> numbers);
// Sends the list's records, escaped as its row says, in one WN as
// sendWindowReply does.
int sendWindowReplyList(int x, int y, int sequence, int object, int buttons, const WindowReplyList& list);
