#include "ui_npc/server_window_reply.h"

#include "field/own_walk.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "ui_npc/server_window.h"

#include <cstring>

int replyServerWindowAs(int sequence, int object, int buttons, const char* const* fields, int count)
{
    static char text[SERVER_REPLY_TEXT_MAX];
    static char escaped[SERVER_REPLY_TEXT_MAX];
    int length = 0;
    text[0] = '\0';
    for (int i = 0; i < count; ++i) {
        int n = escapeFieldText(fields[i] ? fields[i] : "", escaped, sizeof escaped);
        int separator = i > 0 ? 1 : 0;
        // A field that does not fit ends the text before it, never half of it.
        if (length + separator + n >= (int)sizeof text)
            break;
        if (separator)
            text[length++] = '|';
        memcpy(text + length, escaped, (size_t)n + 1);
        length += n;
    }
    return sendWN(Connection.socket, WalkState.playerX, WalkState.playerY, sequence, object, buttons, text);
}

int replyServerWindow(int buttons, const char* const* fields, int count)
{
    return replyServerWindowAs(ServerWindowState.sequence, ServerWindowState.object, buttons, fields, count);
}
