#include "ui_npc/server_window_reply.h"

#include "field/own_walk.h"
#include "ui_npc/server_window.h"

int replyServerWindowAs(int sequence, int object, int buttons, const char* text, int escape, int cap)
{
    return sendWindowReply(WalkState.playerX, WalkState.playerY, sequence, object, buttons, text, escape, cap);
}

int replyServerWindow(int buttons, const char* text, int escape, int cap)
{
    return replyServerWindowAs(ServerWindowState.sequence, ServerWindowState.object, buttons, text, escape, cap);
}

int replyServerWindowRowAs(int sequence, int object, int buttons, const WindowReplyRow& row,
                           std::initializer_list<int> numbers, std::initializer_list<const char*> texts)
{
    static char text[REPLY_ROOM];
    formatWindowReply(row, numbers, texts, text, (int)sizeof text);
    // Already escaped and capped as the row says: it goes as it is.
    return replyServerWindowAs(sequence, object, buttons, text, REPLY_AS_FORMATTED, REPLY_UNCAPPED);
}

int replyServerWindowRow(int buttons, const WindowReplyRow& row, std::initializer_list<int> numbers,
                         std::initializer_list<const char*> texts)
{
    return replyServerWindowRowAs(ServerWindowState.sequence, ServerWindowState.object, buttons, row, numbers, texts);
}

int replyServerWindowList(int buttons, const WindowReplyList& list)
{
    const char* text = list.text != nullptr ? list.text : "";
    return replyServerWindow(buttons, text, list.row->escape, list.row->cap);
}
