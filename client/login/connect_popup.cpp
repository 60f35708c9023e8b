/*
 * Shows the connecting box while it checks the server list, starts the network and polls the login
 * connection. runConnectPopup is called repeatedly and returns CONNECT_PENDING until there is a
 * result, which also closes the box. The steps are not reset at the end, so resetConnectPopup must
 * come before each new attempt.
 */
#include "login/connect_popup.h"

#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "login/login_requests.h"
#include "net/connection.h"
#include "net/server_list_check.h"
#include "plat_text.h"

ConnectPopupState ConnectPopup;

static const char* connectingText(void)
{
    return BIG5("伺服器連接中..");
}

void resetConnectPopup(void)
{
    ConnectPopup.step = 0;
    ConnectPopup.listStep = 0;
}

// The server-list check: CONNECT_PENDING while waiting, 1 when the server
// is listed, CONNECT_LIST_FAILED when not or when the list cannot be read.
static int runListCheck(void)
{
    ConnectPopupState& s = ConnectPopup;
    // The request is sent once, and the reply is polled from that same call on. Every exit but the
    // pending one closes the list host.
    if (s.listStep == 0) {
        NewestInitNetWork();
        if (connectListHost() != 1) {
            closeListHost();
            return CONNECT_LIST_FAILED;
        }
        sendListRequest();
        s.listStep = 1;
    }
    if (s.listStep == 1) {
        int r = pollListReply();
        if (r == 0)
            return CONNECT_PENDING;
        if (r != 1) {
            // The list host's connection is not left open after a failure.
            closeListHost();
            return CONNECT_LIST_FAILED;
        }
        s.listStep = 2;
    }
    closeListHost();
    return 1;
}

int runConnectPopup(void)
{
    ConnectPopupState& s = ConnectPopup;
    int result = CONNECT_PENDING;
    int startedNow = 0;
    if (s.step == 0) {
        s.textWidth = getTextWidth(connectingText(), 0);
        // Rounds up to units of 64 pixels with at least 48 to spare around the text: a width of 84
        // gives 195 / 64 = 3 units, or 192 pixels.
        s.units = (s.textWidth + 111) / 64;
        if (s.units < 2)
            s.units = 2;
        openFrameBox(&s.box, 320 - 32 * s.units, 192, 64 * s.units, 96, 4, 1);
        s.step = 1;
    }
    if (s.step == 1) {
        int r = runListCheck();
        if (r == 1)
            s.step = 2;
        else
            result = r;
    }
    // Follows in the same call as a passed list check. The old connection is stopped before a new
    // one starts.
    if (s.step == 2 && result == CONNECT_PENDING) {
        stopNetwork();
        if (startNetwork()) {
            resetConnectStep();
            s.step = 4;
        } else {
            result = CONNECT_NO_NETWORK;
        }
    } else if (s.step == 3) {
        // The connect step starts on the next frame.
        resetConnectStep();
        s.step = 4;
        startedNow = 1;
    }
    if (s.step == 4 && result == CONNECT_PENDING && !startedNow) {
        int r = connectStep();
        if (r == 1)
            result = CONNECT_LOGGED_IN;
        else if (r < 0)
            result = CONNECT_STEP_FAILED;
    }
    if (result != CONNECT_PENDING) {
        closeFrameBox(&s.box);
        return result;
    }
    // The text waits until the box is ready.
    if (isFrameBoxReady(&s.box))
        putTextEx(320 - 32 * s.units + (64 * s.units - s.textWidth) / 2, 232, 2, 0, 0, connectingText(), 0,
                  TEXT_DEFAULT_BOX_COLOUR);
    return CONNECT_PENDING;
}
