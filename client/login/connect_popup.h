// The connect popup of the server select screen: checks that the chosen
// server is in the published server list, starts the network and runs the
// connect step that logs in, under a frame box with a waiting text.
#pragma once

#include "ui/frame_box.h"

// Results of runConnectPopup.
enum {
    CONNECT_PENDING = 0,
    CONNECT_LOGGED_IN = 1,
    CONNECT_NO_NETWORK = -1,
    CONNECT_STEP_FAILED = -2,     // the reason is loginResultCode
    CONNECT_LIST_FAILED = -3,
};

struct ConnectPopupState {
    int step;          // 0 build, 1 server-list check, 2 start network, 3 reset the connect step, 4 connect step
    int listStep;      // 0 not started, 1 waiting for the list, 2 done
    FrameBoxRef box;
    int units;         // box width in 64-pixel units
    int textWidth;
};
extern ConnectPopupState ConnectPopup;

void resetConnectPopup(void);
int runConnectPopup(void);
