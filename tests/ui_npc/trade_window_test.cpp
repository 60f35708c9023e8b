// The trade window: its three buttons against both states and the request
// spacing shared with the action bar, the offer texts, the server's
// withdrawal and ending, the close paths, the offer frozen while shown or
// sliding, an offered item dragged away, the trade handlers' gates, the
// partner's pet rows and the trade pet panel.
#include "npc_window_fixture.h"
#include "payload_builder.h"

#include "field/gate_return_pending.h"
#include "gfx/graphic_data.h"
#include "gfx/sprmgr.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "ui/action_bar.h"
#include "ui/drag_drop.h"
#include "ui/item_drag.h"
#include "ui/window_requests.h"
#include "ui_npc/pet_detail_panel.h"
#include "ui_npc/trade_data.h"
#include "ui_npc/trade_window.h"

#include <cstring>
#include <string>

namespace {

// Each test starts from a reset game model with an empty trade state and empty slot maps, and sets
// only what it needs on top. A test opens the window with openTrade, drives it by mouse clicks
// aimed at the controls' current places or by server lines given to dispatchLine, and lets frames
// run with pass. It then compares the trade globals and the lines collected in sent. These globals
// outlive a single trade, so a test that runs several trades ends each one before it opens the
// next.
class TradeWindowTest : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        resetGameModel();
        memset(ItemBusyCount, 0, sizeof ItemBusyCount);
        memset(&TradeState, 0, sizeof TradeState);
        clearTradeSlotMaps();
        strcpy(PlayerRecord.name, "Me");
        PlayerRecord.gold = 900;
        // Three items that may be offered. A bag cell shows the slot eight higher than its own
        // index, so the tests find slot 9 in cell 1, slot 12 in cell 4 and slot 13 in cell 5.
        for (int slot : {9, 12, 13}) {
            ItemRecord[slot].used = 1;
            ItemRecord[slot].graphic = 26001;
            ItemRecord[slot].flags = TRADE_ITEM_TRADEABLE;
        }
        ItemRecord[10].used = 1;   // may not be traded
        receiveSuspended = fieldSuspended = watchingBattle = 0;
        GateReturnPending = 0;
    }
    void TearDown() override
    {
        // The gates are globals and outlive the fixture object, so they are lowered here too.
        // Otherwise a test of another fixture in the same program could start with one still
        // raised.
        receiveSuspended = fieldSuspended = watchingBattle = 0;
        GateReturnPending = 0;
        NpcWindowTest::TearDown();
    }
    // Clearing sent comes last, so a test sees only the lines its own actions cause. A failed
    // ASSERT in here leaves this helper alone: the calling test runs on, with no window and with
    // sent not cleared.
    void openTrade(const char* partner = "Ann")
    {
        resetTrade(partner);
        ASSERT_TRUE(passUntilOpen(WINDOW_TRADE_WINDOW));
        pass();
        sent.clear();
    }
    WindowInstance* trade() { return findOpenWindow(WINDOW_TRADE_WINDOW); }
    // The position is read from the control at the moment of the click, so the click also lands on
    // a panel or button that a slide has moved.
    void clickControl(int index)
    {
        ControlInstance* c = windowControl(trade(), index);
        ASSERT_NE(c, nullptr);
        clickAndPass(trade()->x + c->x + c->width / 2, trade()->y + c->y + c->height / 2);
    }
    // Centre of item cell k of a panel control.
    void cellCentre(int panel, int cell, int* x, int* y)
    {
        // Cells stand five to a row, 50 apart across and 52 down, the first at 13, 26 inside the
        // panel; 24 more reaches the middle. Cell 5 opens the second row, so its centre lies at 37
        // across and 102 down from the panel's corner.
        ControlInstance* c = windowControl(trade(), panel);
        *x = trade()->x + c->x + 13 + 50 * (cell % 5) + 24;
        *y = trade()->y + c->y + 26 + 52 * (cell / 5) + 24;
    }
    // Follows the order in which Windows reports a double click: press, release, the double click
    // in place of the second press, release. The frame after the first click lets the window
    // answer the single click before the double click arrives.
    void doubleClick(int x, int y)
    {
        clickAndPass(x, y);
        onMouseMove(x, y);
        onLeftButtonDoubleClick(x, y);
        onLeftButtonUp(x, y);
        pass();
    }
    // TROP mixes two texts with a number, so its expected line is put together here: both texts as
    // string arguments, then the gold in base 62. The closing space belongs to the line.
    static std::string tropLine(const char* items, const char* pets, int gold)
    {
        std::string line = "TROP ";
        line += formatStringArg(items);
        line += formatStringArg(pets);
        line += encodeBase62(gold);
        return line + " ";
    }
    // Step 0 is the layout for editing the offer and step 3 the one with the offer shown. The
    // limit of 40 frames makes a slide that never arrives fail the test instead of hanging it.
    void passUntilSlid(int step)
    {
        for (int i = 0; i < 40 && TradeWindowState.slideStep != step; ++i)
            pass();
        ASSERT_EQ(TradeWindowState.slideStep, step);
    }
};

TEST_F(TradeWindowTest, ButtonsByStatesAndRequestSpacing)
{
    // In both states 0 means nothing shown, 1 an offer shown and 2 a confirmed one. msSince is the
    // age in milliseconds of the last shared request when the button is clicked.
    struct Case {
        int own, partner, button, msSince;
        const char* line;   // "TROP", "TRCL", "TROC1" or "" for nothing
        int ownAfter, partnerAfter;
    };
    // The confirm rows use ages on both sides of the spacing: 100 is too soon, 600 is late enough.
    // With the own state at 2 the same button takes the offer back and sends TRCL. Taking back
    // resets the own state to 0 and lowers a partner's 2 to 1: the partner's offer is still shown,
    // but a confirmation of the old pair no longer counts.
    const Case cases[] = {
        {0, 0, TRADE_C_SHOW, 100, "TROP", 1, 0},      // show ignores the spacing
        {1, 2, TRADE_C_RETRACT, 100, "TRCL", 0, 1},   // so does retract
        {1, 1, TRADE_C_RETRACT, 100, "TRCL", 0, 1},
        {1, 0, TRADE_C_CONFIRM, 1000, "", 1, 0},      // partner not shown yet
        {1, 1, TRADE_C_CONFIRM, 100, "", 1, 1},       // within the spacing
        {1, 1, TRADE_C_CONFIRM, 600, "TROC1", 2, 1},
        {1, 2, TRADE_C_CONFIRM, 600, "TROC1", 2, 2},
        {2, 2, TRADE_C_CONFIRM, 100, "", 2, 2},
        {2, 2, TRADE_C_CONFIRM, 600, "TRCL", 0, 1},
        {2, 1, TRADE_C_CONFIRM, 600, "TRCL", 0, 1},
        {0, 1, TRADE_C_CONFIRM, 600, "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << "/" << c.partner << " button " << c.button << " " << c.msSince);
        openTrade();
        // The states below are written by hand without the slide that would normally lead to them,
        // so the button under test is switched on here and the other two off.
        for (int b : {TRADE_C_SHOW, TRADE_C_CONFIRM, TRADE_C_RETRACT})
            setControlActive(windowControl(trade(), b), b == c.button);
        TradeState.ownState = c.own;
        TradeState.partnerState = c.partner;
        // Unsigned arithmetic keeps the age right even just after the tick count starts: at tick
        // 40 an age of 100 wraps to 4294967236, and 40 minus that is 100 again. The value is kept
        // so that the check below can tell whether the click moved the shared time.
        uint32_t before = platTickCount() - (uint32_t)c.msSince;
        lastHudRequestTick = before;
        clickControl(c.button);
        // Nothing was placed in the offer, so TROP carries two empty texts and gold 0. That number
        // is the gold put on offer, not the 900 the player owns.
        std::string want = strcmp(c.line, "TROP") == 0   ? tropLine("", "", 0)
                           : strcmp(c.line, "TRCL") == 0 ? sentLine("TRCL", {})
                           : strcmp(c.line, "TROC1") == 0 ? sentLine("TROC", {1})
                                                          : "";
        if (want.empty()) {
            EXPECT_TRUE(sent.empty()) << sent[0];
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], want);
        }
        EXPECT_EQ(TradeState.ownState, c.ownAfter);
        EXPECT_EQ(TradeState.partnerState, c.partnerAfter);
        // Only the confirm button's sends move the shared request time.
        bool stamped = c.button == TRADE_C_CONFIRM && !want.empty();
        EXPECT_EQ(lastHudRequestTick != before, stamped);
        // With this flag set, closing the window reports nothing to the server, so the row ends
        // quietly and the next one opens a fresh trade.
        TradeState.endedByServer = 1;
        requestWindowClose(WINDOW_TRADE_WINDOW);
        pass();
    }
}

TEST_F(TradeWindowTest, ShowingSendsSlotPositionPairsAndTheLayoutSlides)
{
    openTrade();
    TradeState.ownGold = 70;
    // The arguments are the position in the offer, then the slot; the sent text turns them round.
    // Slot 9 at position 0 and slot 12 at position 3 become 9|0|12|3, and the empty positions 1
    // and 2 leave no gap. The pet in slot 2 at position 1 becomes 2|1.
    ASSERT_EQ(assignTradeItemSlot(0, 9), 1);
    ASSERT_EQ(assignTradeItemSlot(3, 12), 1);
    ASSERT_EQ(assignTradePetSlot(1, 2), 1);
    clickControl(TRADE_C_SHOW);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], tropLine("9|0|12|3", "2|1", 70));
    // The line goes out on the click itself, but the controls change places over several frames,
    // so the layout is checked only once the slide has arrived. The own panel has then moved to
    // the right and the partner's panel has replaced the bag.
    passUntilSlid(3);
    WindowInstance* w = trade();
    EXPECT_EQ(windowControl(w, TRADE_C_OWN_PANEL)->x, TRADE_PANEL_RIGHT_X);
    EXPECT_EQ(windowControl(w, TRADE_C_BAG_PANEL)->active, 0);
    EXPECT_EQ(windowControl(w, TRADE_C_PARTNER_PANEL)->active, 1);
    EXPECT_EQ(windowControl(w, TRADE_C_SHOW)->active, 0);
    EXPECT_EQ(windowControl(w, TRADE_C_CONFIRM)->active, 1);
    clickControl(TRADE_C_RETRACT);
    passUntilSlid(0);
    EXPECT_EQ(windowControl(w, TRADE_C_OWN_PANEL)->x, TRADE_PANEL_LEFT_X);
    EXPECT_EQ(windowControl(w, TRADE_C_BAG_PANEL)->active, 1);
    EXPECT_EQ(windowControl(w, TRADE_C_PARTNER_PANEL)->active, 0);
    EXPECT_EQ(windowControl(w, TRADE_C_SHOW)->active, 1);
}

TEST_F(TradeWindowTest, OfferTextsPairEveryUsedRowWithItsPosition)
{
    std::string expected;
    for (int p = 0; p < TRADE_ITEM_ROWS; ++p) {
        // Written straight into the map, past assignTradeItemSlot, so one two-digit slot can fill
        // every position. The full map gives 27|0|27|1 and so on, a long text that must still fit
        // the buffers of TRADE_TEXT_MAX characters plus the terminator.
        TradeItemSlotMap[p] = 27;
        expected += (p > 0 ? "|27|" : "27|") + std::to_string(p);
    }
    TradePetSlotMap[3] = 1;
    char items[TRADE_TEXT_MAX + 1], pets[TRADE_TEXT_MAX + 1];
    buildTradeOfferTexts(items, pets);
    EXPECT_EQ(std::string(items), expected);
    EXPECT_STREQ(pets, "1|3");
    clearTradeSlotMaps();
}

TEST_F(TradeWindowTest, ServerMessagesMoveTheStatesAndEndTheTrade)
{
    openTrade();
    // The own side starts as confirmed so that the partner's withdrawal further down has something
    // to lower: it must fall to 1, not to 0, because the own offer stays shown.
    TradeState.ownState = 2;
    dispatchLine("TROP", {});
    EXPECT_EQ(TradeState.partnerState, 1);
    dispatchLine("TRLG", {300});
    EXPECT_EQ(TradeState.partnerGold, 300);
    // The number decides what TROC means. From the server, 1 is the partner's confirmation and 2
    // ends the trade; the client sends 0 when the player closes the window.
    dispatchLine("TROC", {1});
    EXPECT_EQ(TradeState.partnerState, 2);
    EXPECT_NE(trade(), nullptr) << "a confirmation leaves the window open";
    dispatchLine("TRCL", {});
    EXPECT_EQ(TradeState.partnerState, 0);
    EXPECT_EQ(TradeState.partnerGold, 0);
    EXPECT_EQ(TradeState.ownState, 1) << "the partner's withdrawal drops a confirmation";

    // An item on offer counts as busy, so the ending must release it as well as close the window.
    // The ended flag must also fall back to 0, or the next trade would close without telling the
    // server.
    ASSERT_EQ(assignTradeItemSlot(0, 9), 1);
    dispatchLine("TROC", {2});
    pass();
    EXPECT_EQ(trade(), nullptr);
    EXPECT_TRUE(sent.empty()) << "a trade the server ended sends nothing";
    EXPECT_EQ(ItemBusyCount[9], 0);
    EXPECT_EQ(TradeState.endedByServer, 0);

    // The same cleanup when the player closes the window: this time exactly one line goes out, and
    // the busy counts and pet marks of a mixed offer must all be released.
    openTrade();
    ASSERT_EQ(assignTradeItemSlot(0, 9), 1);
    ASSERT_EQ(assignTradeItemSlot(1, 12), 1);
    ASSERT_EQ(assignTradePetSlot(0, 1), 1);
    clickControl(TRADE_C_CLOSE);
    pass();
    EXPECT_EQ(trade(), nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], sentLine("TROC", {0}));
    for (int s = 0; s < TRADE_OWN_SLOTS; ++s)
        EXPECT_EQ(ItemBusyCount[s], 0) << s;
    EXPECT_EQ(TradePetMarks[0] + TradePetMarks[1], 0);
}

TEST_F(TradeWindowTest, TheOfferIsFrozenWhileShownOrSliding)
{
    openTrade();
    int x, y;
    cellCentre(TRADE_C_BAG_PANEL, 1, &x, &y);   // slot 9
    doubleClick(x, y);
    ASSERT_EQ(TradeItemSlotMap[0], 9) << "a double click offers a tradeable item";
    cellCentre(TRADE_C_BAG_PANEL, 2, &x, &y);   // slot 10, not tradeable
    doubleClick(x, y);
    EXPECT_EQ(TradeItemSlotMap[1], -1);

    clickControl(TRADE_C_SHOW);
    pass();
    // The first frames of the slide: the bag panel is still there but places
    // nothing, since the partner was already sent this offer.
    ASSERT_EQ(TradeWindowState.slideStep, 1);
    cellCentre(TRADE_C_BAG_PANEL, 5, &x, &y);   // slot 13
    doubleClick(x, y);
    EXPECT_EQ(TradeItemSlotMap[1], -1);
    EXPECT_EQ(TradeItemMarks[13], 0);
    // Now the other direction. The own panel has arrived at its new place and can still be
    // clicked, so it is the shown state, not the slide, that must keep the item in the offer.
    passUntilSlid(3);
    cellCentre(TRADE_C_OWN_PANEL, 0, &x, &y);
    doubleClick(x, y);
    EXPECT_EQ(TradeItemSlotMap[0], 9) << "a double click on the shown offer takes nothing back";
    EXPECT_EQ(ItemBusyCount[9], 1);
}

TEST_F(TradeWindowTest, AnOfferedItemDraggedOutOfTheWindowLeavesTheOffer)
{
    openTrade();
    ASSERT_EQ(assignTradeItemSlot(2, 12), 1);
    int x, y;
    cellCentre(TRADE_C_OWN_PANEL, 2, &x, &y);
    // Taking up an offered item makes the drag carry its position in the offer, not its bag slot:
    // 2 here, although the item lies in slot 12.
    clickAndPass(x, y);
    ASSERT_EQ(getDragKind(), TRADE_DRAG_OFFERED_ITEM);
    ASSERT_EQ(getDragValue(), 2);
    // Over the map, below the window.
    clickAndPass(300, 450);
    // The drop may take a few frames to settle, so up to three are allowed before the drag must be
    // over.
    for (int i = 0; i < 3 && getDragKind() != 0; ++i)
        pass();
    EXPECT_EQ(getDragKind(), 0);
    EXPECT_EQ(TradeItemSlotMap[2], -1);
    EXPECT_EQ(ItemBusyCount[12], 0);
}

// The server swaps the offered item into the slot of the item the player
// holds on the mouse: dropped on the offer, on a cell or on the pets tab,
// the item stays offered once (the partner would be shown it twice).
TEST_F(TradeWindowTest, AnItemOnOfferIsNotOfferedTwice)
{
    // The later drop hits the same point of the own panel both times. With the items tab in front
    // that is cell 3, with the pets tab in front it is the pets page.
    for (int ownTab : {TRADE_TAB_ITEMS, TRADE_TAB_PETS}) {
        SCOPED_TRACE(ownTab);
        openTrade();
        int x, y;
        cellCentre(TRADE_C_BAG_PANEL, 4, &x, &y);   // slot 12
        doubleClick(x, y);
        ASSERT_EQ(TradeItemSlotMap[0], 12);
        WindowInstance* w = trade();
        ControlInstance* own = windowControl(w, TRADE_C_OWN_PANEL);
        // The tabs lie at the foot of the panel, 85 apart from 12 on, and are hit 40 in; tab 1 is
        // therefore clicked 137 from the panel's left edge.
        clickAndPass(w->x + own->x + 12 + 85 * ownTab + 40, w->y + own->y + 247);
        ASSERT_EQ(TradeWindowState.ownTab, ownTab);
        cellCentre(TRADE_C_BAG_PANEL, 1, &x, &y);   // slot 9 taken up
        clickAndPass(x, y);
        ASSERT_EQ(getDragKind(), DRAG_KIND_ITEM);
        // The swap has to come while slot 9 is on the mouse. The offered item moves from 12 to 9,
        // so the drag, which still names slot 9, now points at the item already on offer.
        dispatchLine("SI", {9, 12});
        pass();
        ASSERT_EQ(TradeItemSlotMap[0], 9) << "the offer follows its item";
        ASSERT_EQ(getDragValue(), 9);
        cellCentre(TRADE_C_OWN_PANEL, 3, &x, &y);
        clickAndPass(x, y);
        int positions = 0;
        for (int8_t slot : TradeItemSlotMap)
            positions += slot == 9;
        EXPECT_EQ(positions, 1);
        EXPECT_EQ(ItemBusyCount[9], 1);
        // Closing must bring the count back to 0, which a second hidden count for the same item
        // would prevent. Both slots hold equal tradeable items, so the swap leaves the second
        // round the same start.
        clickControl(TRADE_C_CLOSE);
        pass();
        EXPECT_EQ(ItemBusyCount[9], 0);
    }
}

TEST_F(TradeWindowTest, PartnerTabSurvivesIntoTheNextTrade)
{
    openTrade();
    // All three tabs are moved off the values expected later or set to the one to be kept, so both
    // the reset of the bag and own tabs and the survival of the partner's are visible.
    TradeWindowState.partnerTab = TRADE_TAB_PETS;
    TradeWindowState.bagTab = TRADE_TAB_GOLD;
    TradeWindowState.ownTab = TRADE_TAB_PETS;
    clickControl(TRADE_C_CLOSE);
    pass();
    openTrade("Bob");
    EXPECT_EQ(TradeWindowState.partnerTab, TRADE_TAB_PETS);
    EXPECT_EQ(TradeWindowState.bagTab, TRADE_TAB_ITEMS);
    EXPECT_EQ(TradeWindowState.ownTab, TRADE_TAB_ITEMS);
}

TEST_F(TradeWindowTest, HandlersKeepTheirGates)
{
    // The return to the login gate holds no trade message: only server
    // windows and chat wait for it.
    enum Gate { NONE, RECEIVE, FIELD, RETURN, WATCH, WATCH_RETURN };
    struct Case {
        const char* name;
        Gate gate;
        bool acts;
    };
    // Receive and field suspension stop every message they are tried on, while the pending return
    // stops none by itself. Watching a battle turns away TRS, with or without a pending return,
    // yet lets TROP through.
    const Case cases[] = {
        {"TROP", NONE, true},     {"TROP", RECEIVE, false}, {"TROP", FIELD, false}, {"TROP", RETURN, true},
        {"TRLG", FIELD, false},   {"TRLG", NONE, true},     {"TRCL", RETURN, true}, {"TROC", FIELD, false},
        {"TROC", NONE, true},     {"TRS", NONE, true},      {"TRS", FIELD, false},   {"TRS", RECEIVE, false},
        {"TRS", RETURN, true},    {"TRS", WATCH, false},    {"TRS", WATCH_RETURN, false},    {"TROP", WATCH, true},   {"TRPL", FIELD, false},
        {"TRPL", NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " gate " << c.gate);
        memset(&TradeState, 0, sizeof TradeState);
        // Both sides start at 2 so that TRCL shows itself by lowering the own state to 1. The TROP
        // and TROC branches first put the partner back to 0, since a state already at its target
        // would prove nothing.
        TradeState.ownState = 2;
        TradeState.partnerState = 2;
        receiveSuspended = c.gate == RECEIVE;
        fieldSuspended = c.gate == FIELD;
        GateReturnPending = c.gate == RETURN || c.gate == WATCH_RETURN;
        watchingBattle = c.gate == WATCH || c.gate == WATCH_RETURN;
        sent.clear();
        std::string name = c.name;
        bool acted = false;
        if (name == "TROP") {
            TradeState.partnerState = 0;
            dispatchLine("TROP", {});
            acted = TradeState.partnerState == 1;
        } else if (name == "TRLG") {
            dispatchLine("TRLG", {55});
            acted = TradeState.partnerGold == 55;
        } else if (name == "TRCL") {
            dispatchLine("TRCL", {});
            acted = TradeState.ownState == 1;
        } else if (name == "TROC") {
            TradeState.partnerState = 0;
            dispatchLine("TROC", {1});
            acted = TradeState.partnerState == 2;
        } else if (name == "TRS") {
            // The bar inside the name arrives escaped by a backslash, and the stored name must
            // hold the plain bar. For a gated row passUntilOpen gives up and returns false, which
            // is the expected result there.
            dispatchLine("TRS", {"Bo\\|b", 0});
            acted = passUntilOpen(WINDOW_TRADE_WINDOW);
            if (acted) {
                EXPECT_STREQ(TradeState.partnerName, "Bo|b");
            }
            // Watching a battle refuses the trade to the server at once.
            bool watching = c.gate == WATCH || c.gate == WATCH_RETURN;
            EXPECT_EQ(sent.size(), watching ? 1u : 0u);
            if (watching && !sent.empty()) {
                EXPECT_EQ(sent[0], sentLine("TROC", {0}));
            }
        } else if (name == "TRPL") {
            dispatchLine("TRPL", {"Ann|Bob|"});
            acted = passUntilOpen(WINDOW_NAME_PICK_LIST);
        }
        EXPECT_EQ(acted, c.acts);
        receiveSuspended = fieldSuspended = watchingBattle = 0;
        GateReturnPending = 0;
        TradeState.endedByServer = 1;
        closeAllWindows();
        pass();
        sent.clear();
    }
}

// The partner's pet rows put their picture where the bank's rows do, at
// the row's corner, the name and values right of it; an unused row shows
// the picture alone.
TEST_F(TradeWindowTest, ThePartnersPetRowsShowTheirPictureAtTheRowsCorner)
{
    openTrade();
    memset(TradePets, 0, sizeof TradePets);
    TradePets[TRADE_PARTNER][0].used = 1;
    strcpy(TradePets[TRADE_PARTNER][0].name, "Wolf");
    // The states are set by hand, and the following frames slide the window to the shown layout,
    // the one in which the partner's panel is active.
    TradeWindowState.partnerTab = TRADE_TAB_PETS;
    TradeState.partnerState = 1;
    TradeState.ownState = 1;
    passUntilSlid(3);
    pass();
    ASSERT_EQ(TradeWindowState.ownTab, TRADE_TAB_ITEMS) << "no own row stands in the frame";
    const ControlInstance* panel = windowControl(trade(), TRADE_C_PARTNER_PANEL);
    ASSERT_NE(panel, nullptr);
    short ox = 0, oy = 0;
    // A display entry's position already includes the picture's own offset. Taking it off again
    // gives the corner the row was drawn at, whatever offset the graphic data holds.
    getGraphicOffset(indexOf(243141), &ox, &oy);
    std::vector<std::pair<int, int>> corners;
    for (const DisplayEntry* e : entriesOf(243141))
        corners.push_back({e->x - ox, e->y - oy});
    // The rows are 69 apart, at 26, 95 and 164 below the panel's top. Only the first holds a pet,
    // yet all three pictures are expected.
    const int rowX = trade()->x + panel->x + 11, rowY = trade()->y + panel->y;
    EXPECT_EQ(corners, (std::vector<std::pair<int, int>>{{rowX, rowY + 26}, {rowX, rowY + 95}, {rowX, rowY + 164}}));
}

TEST_F(TradeWindowTest, TradePetPanelDrawsOnlyAUsedRow)
{
    memset(TradePets, 0, sizeof TradePets);
    frame([] { drawTradePetDetail(0, 0, TRADE_PARTNER, 1); });
    EXPECT_EQ(countOf(PET_PANEL_FRAME), 0) << "not even the frame";
    frame([] { drawTradePetDetail(0, 0, TRADE_PARTNER, 7); });
    EXPECT_EQ(countOf(PET_PANEL_FRAME), 0);
    TradePets[TRADE_PARTNER][1].used = 1;
    // Only one skill has a name, but a used pet gets a row picture for each of its
    // PET_PANEL_TECHNIQUES rows, named or not.
    strcpy(TradePets[TRADE_PARTNER][1].skills[2].name, "Bite");
    frame([] { drawTradePetDetail(0, 0, TRADE_PARTNER, 1); });
    EXPECT_EQ(countOf(PET_PANEL_FRAME), 1);
    EXPECT_EQ(countOf(PET_PANEL_ROW_PICTURE), PET_PANEL_TECHNIQUES);
    // The pet is in use, so it is the skill index 10 alone that keeps the row from being drawn.
    frame([] { drawTradePetSkillRow(0, 0, TRADE_PARTNER, 1, 10); });
    EXPECT_EQ(countOf(PET_PANEL_ROW_PICTURE), 0);
}

} // namespace
