#include "net/window_reply.h"

#include "base/dbcs_text.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"

#include <cstdio>
#include <cstring>

namespace {

// Bytes with the terminator that a text capped at cap takes in a buffer of
// size bytes.
int roomFor(int cap, int size)
{
    return cap > 0 && cap < size ? cap + 1 : size;
}

// Appends piece whole to out (length bytes used of size) or not at all.
// Returns whether it went in.
bool appendWhole(char* out, int size, int* length, const char* piece)
{
    int n = (int)strlen(piece);
    if (*length + n + 1 > size)
        return false;
    memcpy(out + *length, piece, (size_t)n + 1);
    *length += n;
    return true;
}

// The row's format filled with the numbers and texts into out (size bytes,
// never empty), each text escaped as the row says. A piece that does not
// fit whole ends the text before it. Returns 0 when something was left out.
int fillFormat(const WindowReplyRow& row, std::initializer_list<int> numbers, std::initializer_list<const char*> texts,
               char* out, int size)
{
    static char field[REPLY_ROOM];
    const int* number = numbers.begin();
    const char* const* text = texts.begin();
    int length = 0;
    out[0] = '\0';
    for (const char* f = row.format != nullptr ? row.format : ""; *f != '\0'; ++f) {
        char plain[16];
        const char* piece = plain;
        if (f[0] == '%' && f[1] == 'd') {
            snprintf(plain, sizeof plain, "%d", number != numbers.end() ? *number++ : 0);
            ++f;
        } else if (f[0] == '%' && f[1] == 's') {
            const char* t = text != texts.end() && *text != nullptr ? *text : "";
            if (text != texts.end())
                ++text;
            piece = t;
            if (row.textEscape == REPLY_ESCAPED) {
                escapeFieldText(t, field, roomFor(row.textCap, (int)sizeof field));
                piece = field;
            }
            ++f;
        } else {
            if (f[0] == '%' && f[1] == '%')
                ++f;
            plain[0] = *f;
            plain[1] = '\0';
        }
        if (!appendWhole(out, size, &length, piece))
            return 0;
    }
    return 1;
}

} // namespace

int buildWindowReplyText(const char* text, int escape, int cap, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    int room = roomFor(cap, outSize);
    if (escape == REPLY_ESCAPED)
        return escapeFieldText(text != nullptr ? text : "", out, room);
    copyCutOnCharacter(out, room, text != nullptr ? text : "");
    return (int)strlen(out);
}

int formatWindowReply(const WindowReplyRow& row, std::initializer_list<int> numbers,
                      std::initializer_list<const char*> texts, char* out, int outSize)
{
    static char formatted[REPLY_ROOM];
    fillFormat(row, numbers, texts, formatted, (int)sizeof formatted);
    return buildWindowReplyText(formatted, row.escape, row.cap, out, outSize);
}

int sendWindowReply(int x, int y, int sequence, int object, int buttons, const WindowReplyRow& row,
                    std::initializer_list<int> numbers, std::initializer_list<const char*> texts)
{
    static char reply[REPLY_ROOM];
    formatWindowReply(row, numbers, texts, reply, (int)sizeof reply);
    return sendWN(Connection.socket, x, y, sequence, object, buttons, reply);
}

int sendWindowReplyList(int x, int y, int sequence, int object, int buttons, const WindowReplyList& list)
{
    static char reply[REPLY_ROOM];
    const char* text = list.text != nullptr ? list.text : "";
    buildWindowReplyText(text, list.row->escape, list.row->cap, reply, (int)sizeof reply);
    return sendWN(Connection.socket, x, y, sequence, object, buttons, reply);
}

void startWindowReplyList(WindowReplyList* list, const WindowReplyRow& row, char* text, int size)
{
    *list = WindowReplyList{&row, text, size, 0, 0, text == nullptr || size <= 0};
    if (!list->ended)
        text[0] = '\0';
}

int addWindowReplyRecord(WindowReplyList* list, std::initializer_list<int> numbers)
{
    if (list == nullptr || list->ended)
        return 0;
    const WindowReplyRow& row = *list->row;
    char record[128], escaped[2 * sizeof record];
    int n = 0;
    record[0] = '\0';
    if (list->length > 0)
        appendWhole(record, (int)sizeof record, &n, "|");
    int whole = fillFormat(row, numbers, {}, record + n, (int)sizeof record - n);
    n = (int)strlen(record);
    // The escape is the same byte for byte on any cut between whole records,
    // so the list's escaped length is the sum of its records'.
    int e = row.escape == REPLY_ESCAPED ? escapeFieldText(record, escaped, (int)sizeof escaped) : n;
    int cap = row.cap > 0 ? row.cap : REPLY_ROOM - 1;
    if (!whole || list->length + n + 1 > list->size || list->escaped + e > cap) {
        list->ended = 1;
        return 0;
    }
    memcpy(list->text + list->length, record, (size_t)n + 1);
    list->length += n;
    list->escaped += e;
    return 1;
}
