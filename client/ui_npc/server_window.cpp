/*
 * Holds the server window record, which starts with none open.
 */
#include "ui_npc/server_window.h"

ServerWindowStateData ServerWindowState = {-1, 0, 0, 0};

void resetServerWindowType(void)
{
    ServerWindowState.type = -1;
}
