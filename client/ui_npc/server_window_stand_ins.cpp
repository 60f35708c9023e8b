/*
 * Notes that the message board was asked for and ignores its arguments.
 */
#include "ui_npc/server_window_stand_ins.h"

#include "base/stand_in_calls.h"

void parseMessageBoard(int buttons, const char* text)
{
    (void)buttons, (void)text;
    noteStandInCall("parseMessageBoard");
}
