// The window the server has opened.
#pragma once

struct ServerWindowStateData {
    int type;        // -1 while no server window is open; any negative counts as none
    int buttons;     // the button set (or a small number, by type) that came with it
    int sequence;
    int object;
};
extern ServerWindowStateData ServerWindowState;

// No server window is current afterwards.
void resetServerWindowType(void);
