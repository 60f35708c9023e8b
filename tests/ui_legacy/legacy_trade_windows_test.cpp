// The older trade and item-target windows under the harness: the trade
// buttons against both trade states and the request spacing, the offer
// texts, marking and typed gold withdrawing a shown offer, the count pad,
// the partner list, the target lists' paging and IDF, and a whole trade.
#include "display_order.h"
#include "legacy_harness.h"
#include "legacy_trade_fixtures.h"
#include "payload_builder.h"

#include "golden_compare.h"

#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sent_lines.h"
#include "ui/action_bar.h"
#include "ui/target_lists.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_trade_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/legacy_trade_state.h"
#include "ui_npc/trade_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string tropLine(const char* items, const char* pets, int gold)
{
    return std::string("TROP ") + items + " " + pets + " " + encodeBase62(gold) + " ";
}

class LegacyTrade : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        strcpy(PlayerRecord.name, "Me");
        PlayerRecord.gold = 500;
        putTradeBag({0, 2, 3, 5}, {5});
        memset(TradeItems[TRADE_PARTNER], 0, sizeof TradeItems[TRADE_PARTNER]);
        snprintf(TradeState.partnerName, sizeof TradeState.partnerName, "Rin");
        TradeState.ownGold = 0;
    }
    void click(ScreenPoint p)
    {
        leftPress(p.x, p.y);
        frame();
        mouseAt(5, 470);
    }
    void doubleClick(ScreenPoint p)
    {
        leftDouble(p.x, p.y);
        frame();
        mouseAt(5, 470);
    }
    // Opens the window on a fresh state and forgets the lines sent so far.
    void openTrade(int own, int partner)
    {
        if (isWindowKindOpen(LEGACY_TRADE_KIND)) {
            closeWindowKind(LEGACY_TRADE_KIND);
            frames(2);
        }
        LegacyTradeState.endedBySelf = 0;
        ASSERT_TRUE(openKind(LEGACY_TRADE_KIND));
        TradeState.ownState = own;
        TradeState.partnerState = partner;
        mouseAt(5, 470);
        frame();
        takeReceived();
    }
    // The request before the press was sent ms ago.
    void lastRequestAgo(uint32_t ms) { lastHudRequestTick = platTickCount() - ms; }
};

TEST_F(LegacyTrade, ButtonsFollowBothStatesAndTheSpacing)
{
    enum { SHOW, OK, CANCEL, CLOSE };
    const std::string Trcl = sentLine("TRCL", {});
    const std::string Confirm = sentLine("TROC", {1});
    const std::string Cancel = sentLine("TROC", {0});
    const std::string Show = tropLine("8|11", "", 0);
    struct Case {
        int own, partner, button;
        uint32_t ms;
        std::vector<std::string> lines;
        int newOwn, newPartner;
        bool open;
        int okShown;
    } cases[] = {
        {0, 0, SHOW, 1000, {Show}, 1, 0, true, 0},
        {0, 1, SHOW, 100, {}, 0, 1, true, 0},            // within the spacing
        {1, 2, SHOW, 1000, {Trcl}, 0, 1, true, 0},        // withdraws; a confirmed partner is back to shown
        {1, 1, SHOW, 300, {}, 1, 1, true, 0},
        {1, 0, OK, 1000, {}, 1, 0, true, 0},              // the partner has shown nothing
        {1, 1, OK, 1000, {Confirm}, 2, 1, true, 1},
        {1, 1, OK, 200, {}, 1, 1, true, 0},
        {1, 2, OK, 1000, {Confirm}, 2, 2, false, 1},      // ends the trade, no cancel after it
        {2, 2, OK, 1000, {Trcl}, 0, 1, true, 0},
        {2, 1, OK, 100, {}, 2, 1, true, 1},
        {0, 2, OK, 1000, {}, 0, 2, true, 0},              // nothing shown yet
        {1, 1, CANCEL, 100, {Cancel}, 1, 1, false, 0},    // one cancel, not two
        {2, 2, CLOSE, 100, {Cancel}, 2, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("own " + std::to_string(c.own) + " partner " + std::to_string(c.partner) + " button " +
                     std::to_string(c.button) + " after " + std::to_string(c.ms) + " ms");
        putTradeBag({0, 2, 3, 5}, {5});
        offerOwnRows({0, 3});
        openTrade(c.own, c.partner);
        LegacyTradeState.tradeOkShown = c.own == 2;
        lastRequestAgo(c.ms);
        ScreenPoint p = c.button == SHOW ? tradeShowButton()
                        : c.button == OK ? tradeOkButton()
                        : c.button == CANCEL ? tradeCancelButton()
                                             : tradeCloseButton();
        int refusals = soundCount(55);
        click(p);
        frames(2);   // the just-closed step of a window that ended
        EXPECT_EQ(takeReceived(), c.lines);
        EXPECT_EQ(TradeState.ownState, c.newOwn);
        EXPECT_EQ(TradeState.partnerState, c.newPartner);
        EXPECT_EQ(isWindowKindOpen(LEGACY_TRADE_KIND) != 0, c.open);
        if (c.open) {
            EXPECT_EQ(LegacyTradeState.tradeOkShown, c.okShown);
        }
        if (soundOn && c.button == OK && c.lines.empty() && c.ms >= 1000) {
            EXPECT_EQ(soundCount(55), refusals + 1) << "a refused confirm is heard";
        }
    }
}

TEST_F(LegacyTrade, OfferTextsNameOfferedUsedRowsAndStayInTheirSize)
{
    putTradeBag({0, 1, 3, 5}, {5});
    offerOwnRows({0, 3});
    TradeItems[TRADE_OWN][5].blocked = -1;    // never offered
    TradeItems[TRADE_OWN][9].blocked = 1;     // an empty row's mark
    TradePets[TRADE_OWN][1].used = TradePets[TRADE_OWN][4].used = TradePets[TRADE_OWN][2].used = 1;
    TradePets[TRADE_OWN][1].offered = TradePets[TRADE_OWN][4].offered = 1;
    TradePets[TRADE_OWN][3].offered = 1;      // not used
    char items[LEGACY_TROP_TEXT_SIZE], pets[LEGACY_TROP_TEXT_SIZE];
    buildLegacyOfferTexts(items, pets, LEGACY_TROP_TEXT_SIZE);
    EXPECT_STREQ(items, "8|11");
    EXPECT_STREQ(pets, "1|4");
    // A number that does not fit whole is left out.
    char small[4], smallPets[4];
    buildLegacyOfferTexts(small, smallPets, 4);
    EXPECT_STREQ(small, "8");
    EXPECT_STREQ(smallPets, "1|4");
    char tiny[2], tinyPets[2];
    buildLegacyOfferTexts(tiny, tinyPets, 2);
    EXPECT_STREQ(tiny, "8");
    EXPECT_STREQ(tinyPets, "1");
}

TEST_F(LegacyTrade, MarkingAfterShowWithdrawsTheOfferFirst)
{
    offerOwnRows({0, 3});
    openTrade(1, 2);
    doubleClick(tradeOwnCell(2));
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("TRCL", {})});
    EXPECT_EQ(TradeItems[TRADE_OWN][2].blocked, 1);
    EXPECT_EQ(TradeState.ownState, 0);
    EXPECT_EQ(TradeState.partnerState, 1);
    EXPECT_EQ(LegacyTradeState.ownOfferedItems, 3);
    // Shown again, the new row goes with the others.
    lastRequestAgo(1000);
    click(tradeShowButton());
    EXPECT_EQ(takeReceived(), std::vector<std::string>{tropLine("8|10|11", "", 0)});
    // Unmarking withdraws too; an item that may not be traded takes no mark
    // and cannot be picked.
    doubleClick(tradeOwnCell(0));
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("TRCL", {})});
    EXPECT_EQ(TradeItems[TRADE_OWN][0].blocked, 0);
    doubleClick(tradeOwnCell(5));
    click(tradeOwnCell(5));
    EXPECT_EQ(TradeItems[TRADE_OWN][5].blocked, -1);
    EXPECT_EQ(LegacyTradeState.pickedOwnRow, -1);
    EXPECT_TRUE(takeReceived().empty());
}

TEST_F(LegacyTrade, MarkingAPetAfterShowWithdrawsTheOfferFirst)
{
    putPet(1, "Moss", "Slime", 3, 0);
    putPet(3, "", "Drake", 8, 0);
    copyPetsToTrade(TRADE_OWN);
    openTrade(0, 0);
    click(tradeOwnPageButton(LEGACY_TRADE_PAGE_PETS));
    ASSERT_EQ(LegacyTradeState.ownPage, LEGACY_TRADE_PAGE_PETS);
    auto petRow = [](int row) {
        return ScreenPoint{LegacyTradeFrame.x + 348 + 70, LegacyTradeFrame.y + 123 + 22 * row + 7};
    };
    doubleClick(petRow(3));
    EXPECT_EQ(TradePets[TRADE_OWN][3].offered, 1);
    EXPECT_TRUE(takeReceived().empty()) << "nothing shown yet";
    lastRequestAgo(1000);
    click(tradeShowButton());
    EXPECT_EQ(takeReceived(), std::vector<std::string>{tropLine("", "3", 0)});
    TradeState.partnerState = 2;
    doubleClick(petRow(1));
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("TRCL", {})});
    EXPECT_EQ(TradeState.ownState, 0);
    EXPECT_EQ(TradeState.partnerState, 1);
    EXPECT_EQ(LegacyTradeState.ownOfferedPets, 2);
    // An empty row takes no mark.
    doubleClick(petRow(2));
    EXPECT_EQ(TradePets[TRADE_OWN][2].offered, 0);
}

TEST_F(LegacyTrade, PickingAndMovingRowsAndTheCountPad)
{
    openTrade(1, 1);
    // Picking a row up withdraws the shown offer; a plain move is MI.
    click(tradeOwnCell(2));
    EXPECT_EQ(LegacyTradeState.pickedOwnRow, 2);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("TRCL", {})});
    holdKey(VK_CONTROL, true);   // with the item-move setting off, Ctrl means no amount
    click(tradeOwnCell(7));
    holdKey(VK_CONTROL, false);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("MI", {10, 15, 0})});
    EXPECT_EQ(LegacyTradeState.pickedOwnRow, -1);
    // Without Ctrl the empty target asks for an amount: typed digits are cut
    // to the count of the source slot (row 3 holds 4).
    click(tradeOwnCell(3));
    click(tradeOwnCell(9));
    ASSERT_EQ(LegacyTradeState.countPadOpen, 1);
    EXPECT_EQ(LegacyTradeState.countPadSource, 3);
    pressKey('9');
    frame();
    EXPECT_EQ(LegacyTradeState.countPadAmount, 4);
    // OK of the pad at its place (origin + (24,167), 72 x 18).
    click(ScreenPoint{LegacyTradeFrame.x + 44 + 24 + 30, LegacyTradeFrame.y + 96 + 167 + 9});
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("MI", {11, 17, 4})});
    EXPECT_EQ(LegacyTradeState.countPadOpen, 0);
}

TEST_F(LegacyTrade, GoldPageEditsTheOwnGoldAndWithdrawsAShownOffer)
{
    openTrade(0, 0);
    click(tradeOwnPageButton(LEGACY_TRADE_PAGE_GOLD));
    ASSERT_EQ(LegacyTradeState.ownPage, LEGACY_TRADE_PAGE_GOLD);
    TradeState.ownState = 1;
    TradeState.partnerState = 2;
    pressKey('5');
    frame();
    EXPECT_EQ(TradeState.ownGold, 5);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("TRCL", {})});
    EXPECT_EQ(TradeState.ownState, 0);
    EXPECT_EQ(TradeState.partnerState, 1);
    // Typed digits are cut to the carried gold; nothing more is sent while
    // the offer is not shown.
    pressKey('0');
    frame();
    pressKey('0');
    frame();
    EXPECT_EQ(TradeState.ownGold, 500);
    // Digit 7 of the page's pad (hit (332 + 24 * 2, 198)).
    TradeState.ownGold = 1;
    click(ScreenPoint{LegacyTradeFrame.x + 380 + 10, LegacyTradeFrame.y + 198 + 10});
    EXPECT_EQ(TradeState.ownGold, 17);
    EXPECT_TRUE(takeReceived().empty());
    lastRequestAgo(1000);
    click(tradeShowButton());
    EXPECT_EQ(takeReceived(), std::vector<std::string>{tropLine("", "", 17)});
}

TEST_F(LegacyTrade, PartnerDescriptionPagesStayWithinTheLinesHeld)
{
    // The server's page count may pass the two pages a row holds.
    struct Case {
        int pageCount;
        std::vector<int> pages;   // after each right press
    } cases[] = {{2, {1, 0, 1}}, {9, {1, 0, 1}}, {0, {0, 0}}, {-3, {0}}};
    for (const Case& c : cases) {
        TradeItemRecord& row = TradeItems[TRADE_PARTNER][0];
        memset(&row, 0, sizeof row);
        row.used = 1;
        row.pageCount = c.pageCount;
        snprintf(row.description[8], sizeof row.description[8], "second");
        openTrade(0, 0);
        ScreenPoint cell{LegacyTradeFrame.x + 13 + 23, LegacyTradeFrame.y + 94 + 23};
        for (size_t i = 0; i < c.pages.size(); ++i) {
            rightPress(cell.x, cell.y);
            frame();
            EXPECT_EQ(LegacyTradeState.partnerItemPage, c.pages[i]) << "page count " << c.pageCount << ", press " << i;
        }
        mouseAt(5, 470);
        frame();
    }
}

TEST_F(LegacyTrade, TheTradeStartResetsTheOlderView)
{
    LegacyTradeState.partnerPage = 2;
    LegacyTradeState.ownPage = 1;
    LegacyTradeState.pickedOwnRow = 4;
    LegacyTradeState.pickedIcon = 27004;
    LegacyTradeState.countPadOpen = 1;
    LegacyTradeState.partnerItemCount = LegacyTradeState.partnerPetCount = 3;
    LegacyTradeState.ownOfferedItems = LegacyTradeState.ownOfferedPets = 2;
    resetTrade("Rin");
    const LegacyTradeStateData& s = LegacyTradeState;
    EXPECT_EQ(s.partnerPage, 0);
    EXPECT_EQ(s.ownPage, 0);
    EXPECT_EQ(s.pickedOwnRow, -1);
    EXPECT_EQ(s.pickedIcon, 0);
    EXPECT_EQ(s.countPadOpen, 0);
    EXPECT_EQ(s.partnerItemCount + s.partnerPetCount + s.ownOfferedItems + s.ownOfferedPets, 0);
}

class LegacyTargetLists : public LegacyHarness {
protected:
    void click(int x, int y)
    {
        leftPress(x, y);
        frame();
        mouseAt(5, 470);
        frame();
    }
};

TEST_F(LegacyTargetLists, CharacterListPagesFiveAtATime)
{
    putItemTargetCandidates(7);
    ASSERT_TRUE(openKind(LEGACY_TARGET_CHARACTER_KIND));
    const LegacyFrame& f = LegacyTargetCharacterFrame;
    auto rowPoint = [&](int row) { return f.y + 60 + 20 * row; };
    EXPECT_EQ(targetCandidatePage, 0);
    // A row past the last candidate of page 2 takes no click.
    click(f.x + 195 + 10, f.y + 162 + 9);
    EXPECT_EQ(targetCandidatePage, 1);
    click(f.x + 150, rowPoint(2));
    EXPECT_TRUE(received().empty());
    EXPECT_TRUE(isWindowKindOpen(LEGACY_TARGET_CHARACTER_KIND));
    click(f.x + 150, rowPoint(1));
    EXPECT_EQ(received(), std::vector<std::string>{sentLine("GPDI", {6})});
    EXPECT_EQ(chosenTargetCandidate, 6);
    EXPECT_FALSE(isWindowKindOpen(LEGACY_TARGET_CHARACTER_KIND));
    // A count past the store is cut: two pages, the second of five.
    putItemTargetCandidates(10);
    targetCandidateCount = 400;
    ASSERT_TRUE(openKind(LEGACY_TARGET_CHARACTER_KIND));
    EXPECT_EQ(targetCandidatePage, 0);
    click(f.x + 195 + 10, f.y + 162 + 9);
    click(f.x + 150, rowPoint(4));
    EXPECT_EQ(received().back(), sentLine("GPDI", {9}));
}

// A GFLI answer while the list shows its second page starts it on the first
// again: the page label reads 1/2 and row 0 asks for the first candidate.
TEST_F(LegacyTargetLists, AGFLIAnswerShowsTheFirstPage)
{
    putItemTargetCandidates(7);
    ASSERT_TRUE(openKind(LEGACY_TARGET_CHARACTER_KIND));
    const LegacyFrame& f = LegacyTargetCharacterFrame;
    click(f.x + 195 + 10, f.y + 162 + 9);
    ASSERT_GE(textRunEntryOf("2/2"), 0) << "on the second page";
    // The player and seven listed names: two pages again.
    Payload names;
    for (int i = 0; i < 7; ++i)
        names.text("N" + std::to_string(i)).dec(i % 2);
    dispatchLine("GFLI", {names});
    frame();
    EXPECT_GE(textRunEntryOf("1/2"), 0);
    EXPECT_EQ(textRunEntryOf("2/2"), -1);
    takeReceived();
    click(f.x + 150, f.y + 60);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("GPDI", {0})});
}

TEST_F(LegacyTargetLists, DetailListSendsIDFWithTheItemWindowsLastSlot)
{
    putItemTargetDetails(3);
    targetDetailCount = 90;   // cut to the rows held: every row is drawn
    ASSERT_TRUE(openKind(LEGACY_TARGET_DETAIL_KIND));
    const LegacyFrame& f = LegacyTargetDetailFrame;
    ASSERT_EQ(LegacyItemWindow.lastUsed, -1);
    click(f.x + 200, f.y + 84 + 20 * 1);
    EXPECT_EQ(received(), std::vector<std::string>{sentLine("IDF", {20, 30, -1, 41})});
    EXPECT_TRUE(isWindowKindOpen(14));
    // Back asks for the candidates again; a later use names its slot.
    LegacyItemWindow.lastUsed = 12;
    putItemTargetDetails(3);
    closeWindowKind(14);
    ASSERT_TRUE(openKind(LEGACY_TARGET_DETAIL_KIND));
    takeReceived();
    click(f.x + 287 + 20, f.y + 202 + 9);
    click(f.x + 200, f.y + 84 + 20 * 4);   // past the last row
    click(f.x + 200, f.y + 84);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{sentLine("GFLI", {}), sentLine("IDF", {20, 30, 12, 40})}));
}

TEST_F(LegacyTrade, PartnerListStartsTheTradeAndStaysOpen)
{
    putTradePartners(12);   // more than the list holds
    ASSERT_TRUE(openKind(LEGACY_TRADE_PARTNER_KIND));
    const LegacyFrame& f = LegacyTradePartnerFrame;
    LegacyTradeState.ownPage = 2;
    click(ScreenPoint{f.x + 195 + 10, f.y + 162 + 9});
    EXPECT_EQ(LegacyTradePartners.page, 1);
    click(ScreenPoint{f.x + 150, f.y + 60 + 20 * 4});
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("TRS", {9})});
    EXPECT_STREQ(TradeState.partnerName, "P9");
    EXPECT_EQ(LegacyTradeState.ownPage, 0);
    EXPECT_TRUE(isWindowKindOpen(LEGACY_TRADE_PARTNER_KIND));
    click(ScreenPoint{f.x + 77 + 20, f.y + 162 + 9});
    EXPECT_FALSE(isWindowKindOpen(LEGACY_TRADE_PARTNER_KIND));
}

TEST_F(LegacyTrade, AWholeTradeAgainstAScriptedPartner)
{
    putTradePartners(2);
    // The partner list's pick starts the trade.
    ASSERT_TRUE(openKind(LEGACY_TRADE_PARTNER_KIND));
    const LegacyFrame& pf = LegacyTradePartnerFrame;
    click(ScreenPoint{pf.x + 150, pf.y + 60 + 20});
    closeWindowKind(LEGACY_TRADE_PARTNER_KIND);
    ASSERT_TRUE(openKind(LEGACY_TRADE_KIND));
    mouseAt(5, 470);
    frame();
    // The partner shows two items (as its TROP and item rows would).
    for (int r : {0, 1}) {
        TradeItemRecord& row = TradeItems[TRADE_PARTNER][r];
        row.used = 1;
        row.graphic = 27010 + r;
        row.count = 1;
        snprintf(row.name, sizeof row.name, "Gift%d", r);
    }
    TradeState.partnerGold = 250;
    TradeState.partnerState = 1;
    // Mark rows 0 and 3, 40 gold, show, confirm after the partner did.
    doubleClick(tradeOwnCell(0));
    doubleClick(tradeOwnCell(3));
    click(tradeOwnPageButton(LEGACY_TRADE_PAGE_GOLD));
    pressKey('4');
    frame();
    pressKey('0');
    frame();
    lastRequestAgo(1000);
    click(tradeShowButton());
    frame();
    EXPECT_EQ(LegacyTradeState.partnerItemCount, 2);
    EXPECT_EQ(LegacyTradeState.ownOfferedItems, 2);
    mouseAt(5, 470);
    frame();
    expectGolden("legacy_trade_window.png", presentedFrame());
    TradeState.partnerState = 2;
    lastRequestAgo(1000);
    click(tradeOkButton());
    frames(2);
    EXPECT_EQ(received(), (std::vector<std::string>{sentLine("TRS", {1}), tropLine("8|11", "", 40),
                                                    sentLine("TROC", {1})}));
    EXPECT_FALSE(isWindowKindOpen(LEGACY_TRADE_KIND));
    EXPECT_EQ(TradeState.ownState, 2);
}

} // namespace
