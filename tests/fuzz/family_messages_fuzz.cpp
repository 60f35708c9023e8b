// The family's messages: a GI, a GT and (now and then) a GD, each encoded as
// the server sends it and run through the client's dispatcher, then a WN of
// type 32 with its own text (opened, and a second one refreshing the open
// window), both family windows open for a few frames under a short mouse
// script with an item dropped on the feed slot, and every window closed.
// Input: five parts (fuzz_harness.h): the GI payload, the GT payload, the
// first type-32 text, the second, and the set-up bytes (the GD family id,
// which messages go, the own title, a bag item's kind) followed by the
// mouse script (three bytes a step: x, y and what the mouse does).
#include "fuzz_harness.h"

#include "base/action.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/drag_drop.h"
#include "ui/item_drag.h"
#include "ui/item_swap_sync.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/server_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The line as the server sends it: the name, integers in base 62, texts
// escaped for the line, each followed by a blank; then encoded.
void dispatch(const char* name, const std::vector<int>& ints, const std::vector<std::string>& texts)
{
    std::string plain = std::string(name) + " ";
    for (int value : ints)
        plain += formatIntArg(value);
    for (const std::string& text : texts) {
        const char* piece = formatStringArg(text.c_str());
        if (piece == nullptr)
            return;
        plain += piece;
    }
    fuzzDispatchPlainLine(plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 5);
    unsigned char setup[8] = {};
    for (size_t k = 0; k < sizeof setup && k < p[4].size(); ++k)
        setup[k] = (unsigned char)p[4][k];

    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);
    ServerWindowState.type = -1;
    GuildInfo.familyId = setup[0] & 3;
    // Mostly a title the table holds; now and then one it does not.
    GuildInfo.ownTitleIndex = (setup[1] & 0x80) ? (int8_t)setup[2] : setup[2] % 32;
    for (int slot : {9, 12}) {
        ItemRecord[slot].used = 1;
        ItemRecord[slot].graphic = 27001;
        ItemRecord[slot].kind = (setup[3] & 1) ? 53 : setup[3];
    }

    if (setup[1] & 1)
        dispatch("GI", {}, {p[0]});
    if (setup[1] & 2)
        dispatch("GT", {}, {p[1]});
    openWindow(WINDOW_FAMILY_SETTINGS_WINDOW);
    dispatch("WN", {32, 0, 5, 1000}, {p[2]});
    for (int i = 0; i < 12; ++i)
        fuzzWindowFrame();
    if (setup[1] & 4)
        dispatch("WN", {32, 0, 6, 1000}, {p[3]});
    // An item, or another kind of drag, dropped where the script points.
    const std::string& script = p[4];
    if (script.size() >= 10) {
        const int kinds[4] = {DRAG_KIND_PET, DRAG_KIND_ITEM, DRAG_KIND_FAMILY_FEED, DRAG_KIND_ITEM};
        int kind = kinds[setup[4] % 4];
        dropDragAt(kind, (int8_t)setup[5], (unsigned char)script[8] * 640 / 256, (unsigned char)script[9] * 480 / 256,
                   itemDragProc);
        fuzzWindowFrame();
        fuzzWindowFrame();
    }
    if (setup[1] & 8)
        syncItemSwapInWindows(9, 12);
    for (size_t at = 10; at + 3 <= script.size() && at < 10 + 3 * 60; at += 3) {
        int x = (unsigned char)script[at] * 640 / 256;
        int y = (unsigned char)script[at + 1] * 480 / 256;
        onMouseMove(x, y);
        switch ((unsigned char)script[at + 2] % 6) {
        case 1: onLeftButtonDown(x, y); onLeftButtonUp(x, y); break;
        case 2: onLeftButtonDoubleClick(x, y); onLeftButtonUp(x, y); break;
        case 3: onRightButtonDown(x, y); onRightButtonUp(x, y); break;
        case 4: MouseState.wheel = (script[at + 2] & 0x80) ? 120 : -120; break;
        case 5: onLeftButtonDown(x, y); break;
        default: onLeftButtonUp(x, y); break;
        }
        fuzzWindowFrame();
    }
    if (setup[1] & 16)
        dispatch("GD", {(int)(setup[0] & 3)}, {});
    fuzzWindowFrame();
    KillAllActions();
    RunActions();
    closeAllWindows();
    maintainWindowList();
    clearDrag();
    onLeftButtonUp(0, 0);
    // Every way out of the pet window gives the feed item back.
    if (ItemBusyCount[9] != 0 || ItemBusyCount[12] != 0)
        abort();
    resetServerWindowType();
    return 0;
}
