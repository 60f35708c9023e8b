// The window the server has opened.
#pragma once

struct ServerWindowStateData {
    int type;        // -1 while no server window is open
    int sequence;
    int object;
};
extern ServerWindowStateData ServerWindowState;

// No server window is current afterwards.
void resetServerWindowType(void);
