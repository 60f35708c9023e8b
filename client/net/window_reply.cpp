#include "net/window_reply.h"

#include "base/dbcs_text.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"

#include <cstdio>
#include <cstring>

int buildWindowReplyText(const char* text, int escapes, int cap, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    if (cap <= 0 || cap > outSize)
        cap = outSize;
    if (cap > REPLY_CAP_MAX)
        cap = REPLY_CAP_MAX;
    static char step[REPLY_CAP_MAX];
    copyCutOnCharacter(out, cap, text != nullptr ? text : "");
    int length = (int)strlen(out);
    for (int i = 0; i < escapes; ++i) {
        memcpy(step, out, (size_t)length + 1);
        length = escapeFieldText(step, out, cap);
    }
    return length;
}

int sendWindowReply(int x, int y, int sequence, int object, int buttons, const char* text, int escapes, int cap)
{
    static char reply[REPLY_CAP_MAX];
    buildWindowReplyText(text, escapes, cap, reply, (int)sizeof reply);
    return sendWN(Connection.socket, x, y, sequence, object, buttons, reply);
}

int appendReplyNumber(char* text, int size, int value)
{
    int length = (int)strlen(text);
    char number[16];
    int n = snprintf(number, sizeof number, length > 0 ? "|%d" : "%d", value);
    if (n > 0 && length + n < size) {
        memcpy(text + length, number, (size_t)n + 1);
        length += n;
    }
    return length;
}
