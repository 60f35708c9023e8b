/*
 * Answers the server for whichever window it has open, by handing the row or list to the net
 * layer's send functions. All replies carry the player's cell as it is at the moment of sending.
 * replyServerWindowRow passes the recorded sequence and object on to replyServerWindowRowAs, while
 * replyServerWindowList reads the same record itself.
 */
#include "ui_npc/server_window_reply.h"

#include "field/own_walk.h"
#include "ui_npc/server_window.h"

const WindowReplyRow ButtonOnlyReply = {"", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_AS_FORMATTED, REPLY_UNCAPPED};

int replyServerWindowRowAs(int sequence, int object, int buttons, const WindowReplyRow& row,
                           std::initializer_list<int> numbers, std::initializer_list<const char*> texts)
{
    return sendWindowReply(WalkState.playerX, WalkState.playerY, sequence, object, buttons, row, numbers, texts);
}

int replyServerWindowRow(int buttons, const WindowReplyRow& row, std::initializer_list<int> numbers,
                         std::initializer_list<const char*> texts)
{
    return replyServerWindowRowAs(ServerWindowState.sequence, ServerWindowState.object, buttons, row, numbers, texts);
}

int replyServerWindowList(int buttons, const WindowReplyList& list)
{
    return sendWindowReplyList(WalkState.playerX, WalkState.playerY, ServerWindowState.sequence,
                               ServerWindowState.object, buttons, list);
}
