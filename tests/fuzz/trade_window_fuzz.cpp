// The trade window under the mouse and the partner: an own side made from
// the input (bag items with their tradeable flags, pets), the window opened
// by the partner's TRS line through the client's message dispatch, then a
// script of steps, each followed by a frame: mouse moves, clicks, double
// clicks, presses, releases, right clicks and wheel turns over the window's
// controls, its panels' tabs, arrows, cells and pet rows, or any point of
// the screen; the partner's trade lines (TROP, TRLG, TRLI, TRLP, TRLPS,
// TRCL, TROC, TRS again); the server's bag lines (SI, I); and waits that
// let the panels slide. After every step the offer's positions, the item
// and pet marks and the bag's busy counts must agree, and an item on offer
// must still be a tradeable one; once the window has closed nothing may stay
// offered, marked or busy.
// Input: three parts (fuzz_harness.h): the set-up bytes (used bag slots,
// tradeable ones, present pets, gold, how the window closes), the partner's
// text (the name and the item, pet and technique texts) and the script
// (three bytes a step: what, then two bytes for where or which).
#include "fuzz_harness.h"
#include "fuzz_trade_offer.h"

#include "field/gate_return_pending.h"
#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "ui/drag_drop.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/trade_data.h"
#include "ui_npc/trade_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    MAX_STEPS = 200,
    FRAME_MS = 20,     // the fake clock's step a frame: the confirm spacing passes in 26
    OPEN_FRAMES = 30,  // enough for the opening zoom and the close
    PANEL_SPOTS = 8,   // three tabs, two arrows, a cell, a pet row, the gold pad
    // What a step does (its first byte modulo STEP_KINDS).
    STEP_MOVE = 0,
    STEP_CLICK = 1,
    STEP_DOUBLE_CLICK = 2,
    STEP_PRESS = 3,
    STEP_RELEASE = 4,
    STEP_RIGHT_CLICK = 5,
    STEP_WHEEL = 6,
    STEP_PARTNER_LINE = 7,
    STEP_BAG_LINE = 8,
    STEP_WAIT = 9,
    STEP_KINDS = 10,
};

const int Panels[3] = {TRADE_C_OWN_PANEL, TRADE_C_BAG_PANEL, TRADE_C_PARTNER_PANEL};

void fail(const char* what)
{
    fprintf(stderr, "trade window: %s\n", what);
    abort();
}

WindowInstance* tradeWindow(void)
{
    return findOpenWindow(WINDOW_TRADE_WINDOW);
}

// The offer agrees with the marks and busy counts, and holds each item and
// pet once.
void checkOffer(void)
{
    if (fuzzCheckTradeOffer() > 1)
        fail("an item or pet is offered twice");
}

// After a frame of the open window the offer holds tradeable items only:
// one that left the bag or lost its flag has left the offer.
void checkOfferedItemsTradeable(void)
{
    if (tradeWindow() == nullptr)
        return;
    for (int8_t slot : TradeItemSlotMap)
        if (slot >= 0 && (!ItemRecord[slot].used || !(ItemRecord[slot].flags & TRADE_ITEM_TRADEABLE)))
            fail("an item that may not be traded stays on offer");
}

void frame(void)
{
    fuzzWindowFrame();
    platSleep(FRAME_MS);
}

void line(const std::string& name, const std::string& args)
{
    fuzzDispatchPlainLine(name + " " + args);
}

std::string num(int value)
{
    return formatIntArg(value);
}

std::string txt(const std::string& text)
{
    const char* piece = formatStringArg(text.c_str());
    return piece != nullptr ? piece : formatStringArg("");
}

// A point of the window: a control's middle, or a spot of one panel.
bool spotPoint(int which, int detail, int* x, int* y)
{
    WindowInstance* w = tradeWindow();
    if (w == nullptr)
        return false;
    if (which < TRADE_CONTROL_COUNT) {
        ControlInstance* c = windowControl(w, which);
        if (c == nullptr)
            return false;
        *x = w->x + c->x + c->width / 2;
        *y = w->y + c->y + c->height / 2;
        return true;
    }
    which -= TRADE_CONTROL_COUNT;
    ControlInstance* c = windowControl(w, Panels[which / PANEL_SPOTS % 3]);
    if (c == nullptr)
        return false;
    int px = w->x + c->x, py = w->y + c->y;
    // 0 to 2 the tabs, 3 and 4 the pet list's arrows, 5 a cell, 6 a pet
    // row, 7 a point of the gold pad.
    switch (which % PANEL_SPOTS) {
    case 0: case 1: case 2: *x = px + 12 + 85 * (which % PANEL_SPOTS) + 40; *y = py + 247; break;
    case 3: *x = px + 257; *y = py + 33; break;
    case 4: *x = px + 257; *y = py + 225; break;
    case 5: *x = px + 13 + 50 * (detail % 20 % 5) + 24; *y = py + 26 + 52 * (detail % 20 / 5) + 24; break;
    case 6: *x = px + 11 + 120; *y = py + (detail % 3 == 0 ? 26 : detail % 3 == 1 ? 95 : 164) + 34; break;
    default: {
        ControlInstance* pad = windowControl(w, TRADE_C_PAD);
        if (pad == nullptr)
            return false;
        *x = w->x + pad->x + detail % 106;
        *y = w->y + pad->y + detail / 3 % 85;
        break;
    }
    }
    return true;
}

// Where a mouse step acts: a spot of the window when the first byte's top
// bit is set, else any point of the screen.
void stepPoint(int a, int b, int* x, int* y)
{
    if ((a & 0x80) && spotPoint((a & 0x7F) % (TRADE_CONTROL_COUNT + 3 * PANEL_SPOTS), b, x, y))
        return;
    *x = (a & 0x7F) * 640 / 128;
    *y = b * 480 / 256;
}

void partnerLine(int which, int value, const std::string& text)
{
    switch (which % 8) {
    case 0: line("TROP", ""); break;
    case 1: line("TRLG", num(value * 37)); break;
    case 2: line("TRLI", txt(text)); break;
    case 3: line("TRLP", num(value % 7 - 1) + txt(text)); break;
    case 4: line("TRLPS", num(value % 7 - 1) + txt(text)); break;
    case 5: line("TRCL", ""); break;
    case 6: line("TROC", num(value % 4 - 1)); break;
    default: line("TRS", txt(text) + num(0)); break;
    }
}

// The server moves or changes the bag: two slots swapped (equipment slots
// too), or a bag slot emptied or refilled with or without the flag.
void bagLine(int a, int b)
{
    if (a & 1) {
        line("SI", num(a / 2 % TRADE_OWN_SLOTS) + num(b % TRADE_OWN_SLOTS));
        return;
    }
    int slot = TRADE_BAG_FIRST_SLOT + b % 20;
    std::string name = (a & 2) ? "" : "Herb";
    int flags = (a & 4) ? TRADE_ITEM_TRADEABLE : 0;
    std::string group = std::to_string(slot) + "|" + name + "|0||27001|0|0|0|0|" + std::to_string(flags) +
                        "|0|0|" + std::to_string(1 + b % 3) + "||";
    line("I", txt(group));
}

void mouseStep(int what, int x, int y)
{
    onMouseMove(x, y);
    switch (what) {
    case STEP_CLICK: onLeftButtonDown(x, y); onLeftButtonUp(x, y); break;
    case STEP_DOUBLE_CLICK:
        // A double click as the platform reports it: a click, then the
        // double click and its release in the next frame.
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        frame();
        checkOffer();
        onMouseMove(x, y);
        onLeftButtonDoubleClick(x, y);
        onLeftButtonUp(x, y);
        break;
    case STEP_PRESS: onLeftButtonDown(x, y); break;
    case STEP_RELEASE: onLeftButtonUp(x, y); break;
    case STEP_RIGHT_CLICK: onRightButtonDown(x, y); onRightButtonUp(x, y); break;
    case STEP_WHEEL: MouseState.wheel = (x & 1) ? 120 : -120; break;
    default: break;
    }
}

void setUpOwnSide(const std::string& setup)
{
    auto byte = [&](size_t k) { return k < setup.size() ? (unsigned char)setup[k] : 0; };
    memset(ItemRecord, 0, sizeof ItemRecord);
    memset(PetRecord, 0, sizeof PetRecord);
    memset(PetOrderKeys, 0, sizeof PetOrderKeys);
    memset(ItemBusyCount, 0, sizeof ItemBusyCount);
    memset(&TradeState, 0, sizeof TradeState);
    clearTradeSlotMaps();
    uint32_t used = (uint32_t)byte(0) | (uint32_t)byte(1) << 8 | (uint32_t)byte(2) << 16;
    uint32_t tradeable = (uint32_t)byte(3) | (uint32_t)byte(4) << 8 | (uint32_t)byte(5) << 16;
    for (int i = 0; i < 20; ++i) {
        ItemRecordData& item = ItemRecord[TRADE_BAG_FIRST_SLOT + i];
        item.used = (used >> i) & 1;
        item.graphic = 27001 + i % 3;
        item.count = 1 + i % 4;
        item.flags = (uint16_t)(((tradeable >> i) & 1) ? TRADE_ITEM_TRADEABLE : 0);
        item.pageCount = 1;
        snprintf(item.name, sizeof item.name, "Item%d", i);
    }
    for (int k = 0; k < MAX_PETS; ++k) {
        PetRecordData& pet = PetRecord[k];
        pet.present = (byte(6) >> k) & 1;
        pet.level = 1 + k;
        snprintf(pet.ownName, sizeof pet.ownName, "Pet%d", k);
        PetOrderKeys[k].used = 1;
        PetOrderKeys[k].row = (int16_t)k;
    }
    PlayerRecord.gold = (int)byte(7) * 1000;
    strcpy(PlayerRecord.name, "Me");
    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
}

// Ends the trade the way the set-up byte says (the close button, the
// partner's cancel or walking away) and runs the frames a close and any
// opening zoom still under way take; a window the zoom opens again is
// closed again.
void closeTrade(int how)
{
    bool asked = false;
    for (int i = 0; i < OPEN_FRAMES; ++i) {
        if (tradeWindow() != nullptr && !asked) {
            asked = true;
            int x = 0, y = 0;
            switch (how % 3) {
            case 0:
                if (spotPoint(TRADE_C_CLOSE, 0, &x, &y))
                    mouseStep(STEP_CLICK, x, y);
                break;
            case 1: line("TROC", num(0)); break;
            default: WalkState.playerX += 3; break;
            }
        } else if (tradeWindow() != nullptr && i >= OPEN_FRAMES / 2) {
            requestWindowClose(WINDOW_TRADE_WINDOW);   // its close button under another window
        }
        frame();
        onLeftButtonUp(0, 0);
    }
    if (tradeWindow() != nullptr)
        fail("the window does not close");
    checkOffer();
    for (int s = 0; s < ITEM_SLOT_COUNT; ++s)
        if (ItemBusyCount[s] != 0)
            fail("an item stays busy after the close");
    for (int p = 0; p < TRADE_ITEM_ROWS; ++p)
        if (TradeItemSlotMap[p] != -1)
            fail("an item stays on offer after the close");
    for (int p = 0; p < TRADE_PET_ROWS; ++p)
        if (TradePetSlotMap[p] != -1)
            fail("a pet stays on offer after the close");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    receiveSuspended = fieldSuspended = watchingBattle = 0;
    GateReturnPending = 0;
    std::vector<std::string> p = fuzzSplitParts(data, size, 3);
    const std::string& text = p[1];
    const std::string& script = p[2];
    setUpOwnSide(p[0]);

    line("TRS", txt(text) + num(0));
    for (int i = 0; i < OPEN_FRAMES && tradeWindow() == nullptr; ++i)
        frame();
    if (tradeWindow() == nullptr)
        fail("TRS does not open the window");
    checkOffer();

    for (size_t at = 0; at + 3 <= script.size() && at < 3 * MAX_STEPS; at += 3) {
        int what = (unsigned char)script[at], a = (unsigned char)script[at + 1], b = (unsigned char)script[at + 2];
        int x, y;
        switch (what % STEP_KINDS) {
        case STEP_PARTNER_LINE: partnerLine(a, b, text); break;
        case STEP_BAG_LINE: bagLine(a, b); break;
        case STEP_WAIT:
            for (int i = 0; i < b % 32; ++i)
                frame();
            break;
        default:
            stepPoint(a, b, &x, &y);
            mouseStep(what % STEP_KINDS, x, y);
            break;
        }
        frame();
        checkOffer();
        checkOfferedItemsTradeable();
    }
    closeTrade(p[0].size() > 8 ? (unsigned char)p[0][8] : 0);

    // Nothing of this run reaches the next: no drag, no window, no press.
    cancelDrag();
    clearDrag();
    closeAllWindows();
    maintainWindowList();
    onLeftButtonUp(0, 0);
    onRightButtonUp(0, 0);
    fuzzWindowFrame();
    return 0;
}
