#include "ui_npc/server_window_reply.h"

#include "field/own_walk.h"
#include "ui_npc/server_window.h"

int replyServerWindowAs(int sequence, int object, int buttons, const char* text, int escapes, int cap)
{
    return sendWindowReply(WalkState.playerX, WalkState.playerY, sequence, object, buttons, text, escapes, cap);
}

int replyServerWindow(int buttons, const char* text, int escapes, int cap)
{
    return replyServerWindowAs(ServerWindowState.sequence, ServerWindowState.object, buttons, text, escapes, cap);
}
