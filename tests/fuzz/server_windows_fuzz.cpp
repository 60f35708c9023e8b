// The server's windows: two messages, each a WN or a PRW of any type with
// its own text, arrive through the receive handlers (the second finds the
// first recorded: busy, refreshed or force-closed), the windows run a few
// frames and are then closed. Input: three parts (fuzz_harness.h): the
// first message's text, the second's, and per message four bytes: the type
// (a WN type 0-47, or a PRW type character), the buttons (the close order
// among them), the sequence number (a forced-close number or not) and the
// gates; then the frame count (enough for the opening effects to end, so
// the windows the real openers start run their frames) and a point clicked
// on the last frame.
#include "fuzz_harness.h"

#include "base/action.h"
#include "field/gate_return_pending.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "ui/item_moves.h"
#include "ui/item_window.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/server_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static const int Sequences[8] = {326, 327, 369, 388, 389, 390, 1, -5};
static const int Buttons[8] = {-1, 0, 1, 2, 3, 63, 64, -2};
static const int CatalogTypes[4] = {'&', '\'', '(', '!'};

static void deliver(const std::string& text, const unsigned char* c)
{
    receiveSuspended = c[3] & 1;
    watchingBattle = (c[3] >> 1) & 1;
    fieldSuspended = (int16_t)((c[3] >> 2) & 1);
    GateReturnPending = (c[3] >> 3) & 1;
    int sequence = Sequences[c[2] % 8];
    int buttons = Buttons[c[1] % 8];
    if (c[0] < 48)
        recvWN(1, c[0], buttons, sequence, 1000 + (c[2] >> 3), text.c_str());
    else
        recvPRW(1, CatalogTypes[c[0] % 4], buttons, sequence, 1000 + (c[2] >> 3), text.c_str());
    receiveSuspended = 0;
    watchingBattle = 0;
    fieldSuspended = 0;
    GateReturnPending = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 3);
    unsigned char c[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t k = 0; k < sizeof c && k < p[2].size(); ++k)
        c[k] = (unsigned char)p[2][k];

    ItemRecord[9].used = 1;
    ItemRecord[9].count = 1;
    deliver(p[0], c);
    maintainWindowList();
    deliver(p[1], c + 4);
    int frames = c[8] % 20;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == frames - 1 && (c[9] | c[10]) != 0) {
            int x = c[9] * 640 / 256, y = c[10] * 480 / 256;
            onMouseMove(x, y);
            onLeftButtonDown(x, y);
            onLeftButtonUp(x, y);
        }
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        RunActions();
        maintainWindowList();
        runWindowFrame();
        MouseState.events = 0;
    }
    // Opening effects still running end with the windows.
    KillAllActions();
    RunActions();
    closeAllWindows();
    maintainWindowList();
    // Every way through the item choice gives the item back.
    if (ItemBusyCount[9] != 0 || ItemUseSlot != -1)
        abort();
    resetServerWindowType();
    return 0;
}
