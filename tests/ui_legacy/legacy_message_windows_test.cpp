// The older server message windows under the harness: the message box and
// selection list with their buttons, the trade and give-or-receive menus,
// the item exchange list with its plus rule, paging and confirmation, and
// the give count on the live count with its confirmation; each from opening
// through a reply or a cancel to closing, the replies read as sent.
#include "legacy_harness.h"
#include "legacy_message_fixtures.h"

#include "golden_compare.h"
#include "inserted_names.h"
#include "login_fixture.h"
#include "sent_lines.h"

#include "field/own_walk.h"
#include "gfx/text_queue.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_text.h"
#include "ui/frame_box.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_message_buttons.h"
#include "ui_legacy/legacy_message_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Shared base for the window tests. A test puts data in the global state, opens a kind, then
// drives it with press and rest, which each run one frame. shows and showsStarting read the texts
// queued by that frame, so a check on texts has to follow the frame it is about.
class LegacyMessageWindows : public LegacyHarness {
protected:
    void SetUp() override
    {
        // The harness is set up first, then the mouse is parked at (630, 470), away from the
        // controls the tests press, so no hover colours the first frame.
        LegacyHarness::SetUp();
        mouseAt(630, 470);
    }
    // A press on (x, y), then the mouse resting there.
    void press(int x, int y)
    {
        // The press is handled within this single frame. Tests that expect a window to close after
        // a reply run one more frame() before they check it.
        leftPress(x, y);
        frame();
        mouseAt(x, y);
    }
    void rest(int x, int y)
    {
        // The frame after the move is what makes the hint and hover texts belong to the new
        // position.
        mouseAt(x, y);
        frame();
    }
    static bool shows(const std::string& text) { return hasText(text); }
    // 1 when a text (UTF-8) starting so was queued this frame.
    static bool showsStarting(const std::string& start)
    {
        // compare with a length also copes with a text shorter than start: it compares unequal, so
        // no length check is needed.
        for (const QueuedText& t : queuedTexts())
            if (t.text.compare(0, start.size(), start) == 0)
                return true;
        return false;
    }
};

// ---------------------------------------------------------------- 53, 54

TEST_F(LegacyMessageWindows, MessageBoxAnswersWithThePressedBitAndItsInputLine)
{
    // The reply carries the pressed button as a bit, 1 shifted left by its index: index 1 gives 2,
    // index 2 gives 4, index 5 gives 32. The buttons value is the set of such bits on offer, so
    // set 1 has only index 0 and a press where index 2 would stand sends nothing.
    struct Case {
        const char* what;
        int type, buttons;
        int pressed;              // button index pressed
        const char* typed;        // typed into the input line
        int bits;                 // 0: nothing sent
        const char* text;
    } cases[] = {
        {"cancel of OK and cancel", 12, 3, 1, nullptr, 2, ""},
        {"the last button", 12, 0x3f, 5, nullptr, 32, ""},
        {"a button not in the set", 12, 1, 2, nullptr, 0, ""},
        {"OK with the typed line, escaped", 1, 1, 0, "a|b", 1, "a\\zb"},
        {"yes of the other input type", 11, 4, 2, "hi", 4, "hi"},
        {"a text outside the input types is not sent", 12, 1, 0, "hi", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openLegacyTestWindow(c.type, c.buttons);
        fillLegacyStore({"Title", "First line", "", "Third line"});
        placeLegacyMessageBox(100, 80, 4, 0, 10);
        ASSERT_TRUE(openKind(53));
        rest(630, 470);
        EXPECT_TRUE(shows("Title"));
        EXPECT_TRUE(shows("Third line"));
        // Types 1 and 11 are the ones expected to have an input line, and it must hold the
        // keyboard focus as soon as the box is up.
        int withInput = c.type == 1 || c.type == 11;
        EXPECT_EQ(FocusedTextBox == &LegacyMessageInputBox, withInput != 0);
        // With an input line the text goes through the normal text input. For the other types it
        // is written straight into the buffer, so the case shows that a leftover text there does
        // not get into the reply.
        if (c.typed != nullptr && withInput)
            insertTextInputString(c.typed);
        else if (c.typed != nullptr)
            snprintf(LegacyMessageInputBox.text, sizeof LegacyMessageInputBox.text, "%s", c.typed);
        // Drops whatever was sent while opening, so the lines read after the press come from the
        // press alone.
        takeReceived();
        press(legacyButtonX(c.pressed) + 10, legacyButtonY() + 8);
        frame();
        // A press that misses the button set must leave both the box and the server window as they
        // were. The test then closes the box itself, so the checks after the branch hold for both
        // outcomes.
        if (c.bits == 0) {
            EXPECT_TRUE(takeReceived().empty());
            EXPECT_TRUE(isWindowKindOpen(53));
            EXPECT_EQ(ServerWindowState.type, c.type);
            closeWindowKind(53);
            frame();
        } else {
            EXPECT_EQ(takeReceived(), Lines{legacyReplyLine(c.bits, c.text)});
            EXPECT_FALSE(isWindowKindOpen(53));
        }
        // However the box was closed, the server window is over, the box no longer points to an
        // input line and the focus is given up. A focus left behind would send later typing to a
        // closed box.
        EXPECT_EQ(ServerWindowState.type, -1);
        EXPECT_EQ(LegacyMessageBoxState.input, nullptr);
        EXPECT_NE(FocusedTextBox, &LegacyMessageInputBox);
    }
}

TEST_F(LegacyMessageWindows, MessageBoxPicture)
{
    openLegacyTestWindow(1, 0x07);
    fillLegacyStore({"Ferry", "Cross the water?", "It costs 10 gold."});
    placeLegacyMessageBox(100, 80, 3, 0, 10);
    ASSERT_TRUE(openKind(53));
    // The mouse rests on the third button, index 2, the last one in the set 0x07, so the golden
    // image is taken with the pointer on a button.
    rest(legacyButtonX(2) + 10, legacyButtonY() + 8);
    expectGolden("legacy_message_box.png", presentedFrame());
}

TEST_F(LegacyMessageWindows, SelectionListAnswersTheRowNumberFromItsFirstPickableRow)
{
    // The number sent is row - firstRow + 1: with first row 2, row 2 gives 1 and row 4 gives 3. A
    // button pressed with no row chosen counts as row -1, so it sends -1 - 2 + 1 = -2, or 0 when
    // the first row is 0. A row sends bits 0, a button its own bit.
    struct Case {
        const char* what;
        int firstRow;
        int row;            // row pressed, -1 none
        int button;         // button pressed, -1 none
        bool sent;
        int bits;
        const char* text;
    } cases[] = {
        {"the first pickable row", 2, 2, -1, true, 0, "1"},
        {"a later row", 2, 4, -1, true, 0, "3"},
        {"a row above the pickable ones", 2, 1, -1, false, 0, ""},
        {"an empty row", 2, 3, -1, false, 0, ""},
        {"a button alone", 2, -1, 1, true, 2, "-2"},
        {"a button alone from row 0", 0, -1, 0, true, 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openLegacyTestWindow(2, 3);
        // Rows count from the title: Apple is row 2 and Pear row 4. Row 3 is empty and lies among
        // the pickable ones, so it tests that an empty row is refused by itself.
        fillLegacyStore({"Pick one", "", "Apple", "", "Pear"});
        placeLegacyMessageBox(100, 80, 5, c.firstRow, 12);
        ASSERT_TRUE(openKind(54));
        rest(630, 470);
        EXPECT_TRUE(shows("Pear"));
        takeReceived();
        // Rows are 20 pixels high, so row 2 is pressed at y = 80 + 40 + 40 + 8 = 168, and x = 150
        // lies just inside the body, which starts at 144.
        if (c.row >= 0)
            press(150, 80 + 40 + 20 * c.row + 8);   // the body starts at (44, 40) in the frame
        else
            press(legacyButtonX(c.button) + 10, legacyButtonY() + 8);
        frame();
        if (c.sent) {
            EXPECT_EQ(takeReceived(), Lines{legacyReplyLine(c.bits, c.text)});
            EXPECT_FALSE(isWindowKindOpen(54));
            EXPECT_EQ(ServerWindowState.type, -1);
        } else {
            // A refused row keeps the list open, so the test has to close it before the next case
            // can open it afresh.
            EXPECT_TRUE(takeReceived().empty());
            EXPECT_TRUE(isWindowKindOpen(54));
            closeWindowKind(54);
            frame();
        }
    }
}

TEST_F(LegacyMessageWindows, LineCountsBeyondTheStoreAreKeptInside)
{
    openLegacyTestWindow(2, 1);
    fillLegacyStore({"Title"});
    snprintf(ServerTextStore[SERVER_TEXT_LINES - 1], SERVER_TEXT_LINE_SIZE, "Last line");
    // 5000 lines are far more than the store holds. The text in the store's very last line must
    // still be drawn, so the count has to be cut to the store and not rejected.
    placeLegacyMessageBox(0, 0, 5000, 0, 10);
    ASSERT_TRUE(openKind(54));
    rest(630, 470);
    EXPECT_TRUE(shows("Last line"));
    // The same state is shown through the message box next, since both kinds draw from this layout
    // and need the same limit.
    closeWindowKind(54);
    frame();
    ASSERT_TRUE(openKind(53));
    rest(630, 470);
    EXPECT_TRUE(shows("Last line"));
}

// ---------------------------------------------------------------- 74, 83

TEST_F(LegacyMessageWindows, TradeMenuShowsTheChoiceTextAndTradesOrLeaves)
{
    // The upper entry at y = 180 replies with 1 and bits 0. The lower one at y = 214 closes the
    // menu without sending a line, so its expected list is empty.
    struct Case {
        int y;
        Lines sent;
    } cases[] = {{180, {legacyReplyLine(0, "1")}}, {214, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // The choice text supplies the figure number, the name and the question, and must be read
        // before the menu opens.
        ASSERT_EQ(openTradeChoice("14001|Merchant|Shall we trade goods today, friend?"), 1);
        openLegacyTestWindow(27, 0);
        ASSERT_TRUE(openKind(74));
        rest(150, 180);
        EXPECT_TRUE(shows("Merchant"));
        // The expected rows are read back from the store, so the test does not depend on where the
        // question was broken into lines.
        EXPECT_TRUE(shows(serverTextRow(0)));
        EXPECT_TRUE(shows(serverTextRow(1)));
        EXPECT_EQ(utf8Hint(), "交換物品。");
        Action* figure = heldFigure(&legacyTradeMenuFigure);
        // A null figure has to stop the test here, as the next line reads through the pointer. The
        // animation id is the first field of the choice text.
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->animId, 14001);
        takeReceived();
        press(150, c.y);
        frame();
        EXPECT_EQ(takeReceived(), c.sent);
        EXPECT_FALSE(isWindowKindOpen(74));
        EXPECT_EQ(ServerWindowState.type, -1);
        // The menu must let go of its figure on both ways out.
        EXPECT_EQ(heldFigure(&legacyTradeMenuFigure), nullptr);
    }
}

TEST_F(LegacyMessageWindows, GiveReceiveMenuLabelsByDirectionAndAnswersTheirNumber)
{
    // Both entries reply here, the upper with 1 and the lower with 2, in contrast to the trade
    // menu, where leaving is silent. The direction changes the label and hint of the upper entry
    // but not its number.
    struct Case {
        int direction;
        int y;
        const char* label;
        const char* hint;
        const char* text;
    } cases[] = {
        {1, 172, "아이템을 받는다", "아이템을 받습니다", "1"},
        {0, 172, "　아이템을 건네준다", "아이템을 건네줍니다", "1"},
        {0, 198, "　　그만둔다　　", "거래를 취소합니다", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(openItemExchangeChoice("14002|Porter|0|Hand it over?"), 1);
        openLegacyTestWindow(30, 0);
        // The choice text is the same in each case, so the direction set here is what tells the
        // receiving menu from the giving one.
        legacyGiveReceiveDirection = c.direction;
        ASSERT_TRUE(openKind(83));
        rest(150, c.y);
        EXPECT_TRUE(shows(c.label));
        EXPECT_TRUE(shows("Porter"));
        EXPECT_EQ(utf8Hint(), c.hint);
        ASSERT_NE(heldFigure(&legacyGiveMenuFigure), nullptr);
        EXPECT_EQ(heldFigure(&legacyGiveMenuFigure)->animId, 14002);
        takeReceived();
        press(150, c.y);
        frame();
        EXPECT_EQ(takeReceived(), Lines{legacyReplyLine(0, c.text)});
        EXPECT_FALSE(isWindowKindOpen(83));
        EXPECT_EQ(ServerWindowState.type, -1);
    }
}

// ---------------------------------------------------------------- 75, 76

class ExchangeList : public LegacyMessageWindows {
protected:
    void SetUp() override
    {
        LegacyMessageWindows::SetUp();
        openLegacyTestWindow(28, 0);
        fillLegacyStore({"Crafter", "Pick what you", "want.", "", "", "Not enough", "shells.", "", "", "Bag", "full."});
        setLegacyWanted("Shell");
        // The whole struct is assigned, so the page, totals and message state of an earlier test
        // cannot leak in. The offers are not part of it and are put in by each test.
        LegacyExchangeState = LegacyExchangeStateData{0, 2, -1, 0, 0, 0, 0, LEGACY_TEST_FIGURE};
    }
};

TEST_F(ExchangeList, PlusNeedsTheWantedPiecesAndBagRoomAndMinusStopsAtZero)
{
    // Plus weighs the cost with the new piece included: at price 3 with one chosen, a second makes
    // 6, more than the 5 carried. With slots 8 to 27 taken there is no room, unless the payment
    // empties a stack: 3 carried at price 3 frees slot 8. A refusal leaves the count alone, sets
    // the state and plays sound 55 in place of 51.
    struct Case {
        const char* what;
        int carried;         // wanted pieces in one stack in slot 8
        int filled;          // bag slots 9.. filled with other items
        int price, start;
        bool plus;
        int count, state;
        int sound;
    } cases[] = {
        {"one more", 10, 0, 3, 0, true, 1, 0, 51},
        {"too few wanted pieces", 2, 0, 3, 0, true, 0, 1, 55},
        {"too few once the chosen cost counts", 5, 0, 3, 1, true, 1, 1, 55},
        {"a full bag", 10, 19, 3, 0, true, 0, 2, 55},
        {"a full bag, the payment using the stack up", 3, 19, 3, 0, true, 1, 0, 51},
        {"at 20 the bag never has room", 100, 0, 1, 20, true, 20, 2, 55},
        {"minus", 10, 0, 3, 2, false, 1, 0, 51},
        {"minus at 0", 10, 0, 3, 0, false, 0, 0, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the slots from 8 up, since a stack left by the case before would change both the
        // wanted pieces and the free room.
        for (int s = 8; s < MAX_ITEMS; ++s)
            ItemRecord[s].used = 0;
        putLegacyStack(8, c.carried);
        for (int s = 9; s < 9 + c.filled; ++s)
            putLegacyStack(s, 1, 77);
        putLegacyOffer(0, "Lamp", 27001, c.price, c.start);
        // The message state outlives a closed window, so it is cleared by hand for each case.
        LegacyExchangeState.messageState = 0;
        ASSERT_TRUE(openKind(75));
        // Sounds are counted as a difference around the press, because the counter keeps running
        // from case to case.
        int before = soundOn ? soundCount(c.sound) : 0;
        press(c.plus ? plusX(0) : minusX(0), buttonY(0));
        EXPECT_EQ(LegacyExchangeRecord[0].count, c.count);
        EXPECT_EQ(LegacyExchangeState.messageState, c.state);
        if (soundOn && c.sound > 0) {
            EXPECT_EQ(soundCount(c.sound), before + 1);
        }
        closeWindowKind(75);
        frame();
    }
}

TEST_F(ExchangeList, CostsAreSummedWithoutWrapping)
{
    putLegacyStack(8, 5);
    // Two at 2000000000 make 4000000000, above the 32-bit signed limit of 2147483647. Wrapped, the
    // sum would be -294967296, and one more piece at price 1 would seem payable with the 5
    // carried.
    putLegacyOffer(0, "Crown", 27001, 2000000000, 2);
    putLegacyOffer(1, "Ring", 27002, 1);
    ASSERT_TRUE(openKind(75));
    // This frame brings totalCost up to date with the counts that were put into the records
    // directly.
    rest(630, 470);
    EXPECT_EQ(LegacyExchangeState.totalCost, 4000000000LL);
    press(plusX(1), buttonY(1));
    EXPECT_EQ(LegacyExchangeRecord[1].count, 0) << "a wrapped total would let this through";
    EXPECT_EQ(LegacyExchangeState.messageState, 1);
}

TEST_F(ExchangeList, PagesWrapBothWaysAndStayWithOnePage)
{
    // With two pages, both buttons give 1, 0, 1 from page 0, as each wraps at its end. With one
    // page neither moves. Given 9 pages, the second press already returns to 0, which shows that
    // the count is held to two.
    struct Case {
        int pageCount;
        int x;
        std::vector<int> pages;   // after each press
    } cases[] = {
        {2, NextX, {1, 0, 1}},
        {2, PreviousX, {1, 0, 1}},
        {1, NextX, {0, 0}},
        {1, PreviousX, {0, 0}},
        {9, NextX, {1, 0}},   // a count beyond the records: two pages
    };
    putLegacyOffer(0, "Lamp", 27001, 1);
    putLegacyOffer(12, "Kite", 27003, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageCount);
        LegacyExchangeState.page = 0;
        LegacyExchangeState.pageCount = c.pageCount;
        ASSERT_TRUE(openKind(75));
        for (int want : c.pages) {
            press(c.x, PageY);
            EXPECT_EQ(LegacyExchangeState.page, want);
        }
        rest(630, 470);
        // The count is read back from the state after the window has run, so the text is compared
        // with the number the window itself works with and not with the 9 it was given.
        int shown = LegacyExchangeState.pageCount;
        EXPECT_TRUE(shows(std::to_string(LegacyExchangeState.page + 1) + "/" + std::to_string(shown)));
        closeWindowKind(75);
        frame();
    }
    // The second page shows record 12 in its slot 2.
    LegacyExchangeState.page = 1;
    // A page holds ten slots, so record 12 is slot 12 - 10 = 2 on the second page.
    LegacyExchangeState.pageCount = 2;
    ASSERT_TRUE(openKind(75));
    rest(iconX(2), iconY(2));
    EXPECT_TRUE(shows("Kite"));
    EXPECT_TRUE(shows("Kite first page"));
    // A right press on the icon turns the item's information to its second page. The mouse then
    // rests there for another frame, so the texts checked are those drawn after the turn.
    rightPress(iconX(2), iconY(2));
    frame();
    rest(iconX(2), iconY(2));
    EXPECT_TRUE(shows("Kite second page"));
    EXPECT_FALSE(shows("Lamp"));
}

TEST_F(ExchangeList, ConfirmationSendsTheChosenCountsInIndexOrder)
{
    // The total is 2 * 2 + 5 * 3 = 19, which the 50 carried pieces cover. The confirmation shows
    // both numbers in its count line.
    putLegacyStack(8, 50);
    putLegacyOffer(3, "Lamp", 27001, 2, 2);
    putLegacyOffer(7, "Rope", 27002, 1, 0);
    putLegacyOffer(12, "Kite", 27003, 3, 5);
    putLegacyOffer(15, "Bell", 27004, 1, 1);
    LegacyExchangeRecord[15].used = 0;   // an unused record's count is not sent
    ASSERT_TRUE(openKind(75));
    rest(OkX, OkY);
    // Lamp 2 and Kite 5 make 7. Rope has a count of 0 and Bell is unused, so neither adds to the
    // sum, appears in the reply or hinders the exchange.
    EXPECT_EQ(LegacyExchangeState.chosenCount, 7);
    EXPECT_EQ(utf8Hint(), "지정한 아이템과 교환합니다. ");
    press(OkX, OkY);
    ASSERT_TRUE(readies(76)) << "the OK hands over";
    EXPECT_FALSE(isWindowKindOpen(75));
    EXPECT_EQ(ServerWindowState.type, 28) << "the list's reset keeps the window while its confirmation is open";
    rest(630, 470);
    EXPECT_TRUE(shows("Lamp"));
    EXPECT_TRUE(shows("x 5"));
    EXPECT_FALSE(shows("Rope"));
    EXPECT_TRUE(shows("Shell       50 개교환 개수       19 개"));
    // Clears the sent lines just before the yes button is pressed, so the next check sees the
    // final reply alone.
    takeReceived();
    press(200, 36 + 334 + 8);
    frame();
    // The reply is index and count pairs in rising index order, joined by \z: 3 with 2, then 12
    // with 5. The bits are 0, and the text is appended as a string argument after the numbers.
    EXPECT_EQ(takeReceived(), Lines{sentLine("WN", {WalkState.playerX, WalkState.playerY, LEGACY_TEST_SEQUENCE,
                                                     LEGACY_TEST_OBJECT, 0}) +
                                     formatStringArg("3\\z2\\z12\\z5")});
    EXPECT_FALSE(isWindowKindOpen(76));
    EXPECT_EQ(ServerWindowState.type, -1);
}

// The confirmation's count line is a Korean text; the wanted item's name is
// a Big5 field, put in as code page 949.
TEST_F(ExchangeList, ConfirmationPutsTheWantedNameInAsCodePage949)
{
    putLegacyOffer(3, "Lamp", 27001, 2, 2);
    for (const InsertedName& n : InsertedNames) {
        SCOPED_TRACE(n.utf8);
        // The name goes in as raw Big5 bytes, the form this field holds, and the confirmation has
        // to convert it before putting it into the line.
        setLegacyWanted(big5Of(n.utf8).c_str());
        ASSERT_TRUE(openKind(76));
        rest(630, 470);
        // No wanted pieces were put in the bag, hence the 0. Only the start of the line is
        // matched, so the total after it plays no part.
        EXPECT_TRUE(showsStarting(std::string(n.in949) + "        0 개교환 개수")) << "the line shows the name";
        closeWindowKind(76);
        frame();
    }
}

TEST_F(ExchangeList, NoAndCancelEndTheExchange)
{
    putLegacyStack(8, 50);
    putLegacyOffer(0, "Lamp", 27001, 2, 1);
    // No in the confirmation: closed, nothing sent, the window is over.
    ASSERT_TRUE(openKind(75));
    press(OkX, OkY);
    ASSERT_TRUE(readies(76));
    takeReceived();
    // The no button is in the same row as yes, at x = 420. Unlike the list's own cancel below, it
    // sends nothing, yet it ends the server window too.
    press(420, 36 + 334 + 8);
    frame();
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_FALSE(isWindowKindOpen(76));
    EXPECT_EQ(ServerWindowState.type, -1);
    // Cancel in the list: bits 2 and an empty text.
    openLegacyTestWindow(28, 0);
    ASSERT_TRUE(openKind(75));
    EXPECT_EQ(LegacyExchangeRecord[0].count, 1) << "counts live on between openings";
    press(CancelX, CancelY);
    frame();
    EXPECT_EQ(takeReceived(), Lines{legacyReplyLine(2, "")});
    EXPECT_FALSE(isWindowKindOpen(75));
    EXPECT_EQ(ServerWindowState.type, -1);
    // The list must have released its figure once the exchange is over.
    EXPECT_EQ(heldFigure(&legacyExchangeFigure), nullptr);
}

TEST_F(ExchangeList, Picture)
{
    // With 6 pieces and one Lamp chosen for 2, the Rope at 9 is out of reach, and record 6 puts
    // the Kite in the second column. The mouse is on the Lamp's icon, so its hover state belongs
    // to the golden image.
    putLegacyStack(8, 6);
    putLegacyOffer(0, "Lamp", 27001, 2, 1);
    putLegacyOffer(1, "Rope", 27002, 9);
    putLegacyOffer(6, "Kite", 27003, 3);
    ASSERT_TRUE(openKind(75));
    rest(iconX(0), iconY(0));
    expectGolden("legacy_exchange_list.png", presentedFrame());
}

TEST_F(ExchangeList, HintsOfItsControls)
{
    putLegacyStack(8, 50);
    putLegacyOffer(0, "Lamp", 27001, 2, 1);
    // Slot 6 lies in column 1, row 1, so its minus is at (338, 168). Its count of 0 brings the
    // hint that the count cannot be lowered, while the Lamp's count of 1 brings the ordinary one.
    putLegacyOffer(6, "Kite", 27003, 2, 0);
    struct Case {
        int x, y;
        const char* hint;
    } cases[] = {
        {560, 16, "關閉這個窗口。 "},
        {PreviousX, PageY, "切換頁數。 "},
        {CancelX, CancelY, "不用了。"},
        {plusX(0), buttonY(0), "查看下一天的內容。"},
        {minusX(0), buttonY(0), "查看前一天的內容。"},
        {minusX(6), buttonY(6), "無法減少交易數量。"},
    };
    ASSERT_TRUE(openKind(75));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        rest(c.x, c.y);
        EXPECT_EQ(utf8Hint(), c.hint);
    }
}

TEST_F(ExchangeList, InformationPanelTakesOnlyUsedRecordsInTheTable)
{
    putLegacyOffer(4, "Lamp", 27001, 2);
    // -1 lies before the table, 20 just past its two pages of ten, 5 is inside but unused, and 4
    // is the one good record. The first three must draw nothing at all.
    for (int index : {-1, 20, 5, 4}) {
        SCOPED_TRACE(index);
        // The panel is drawn directly and without a frame, so the queue is emptied by hand to
        // leave only the texts of this call.
        clearTextQueue();
        drawLegacyExchangeInfo(0, 0, index, 1);
        EXPECT_EQ(shows("Lamp second page"), index == 4);
        EXPECT_EQ(TextQueueCount > 0, index == 4);
    }
}

// ---------------------------------------------------------------- 84, 85

class GiveCount : public LegacyMessageWindows {
protected:
    // Opens a type 31 window and resets the window's own state. The chosen count lives in
    // ShopState.give, so each test reads the give text first and sets the count after it.
    void SetUp() override
    {
        LegacyMessageWindows::SetUp();
        openLegacyTestWindow(31, 0);
        LegacyGiveState = LegacyGiveStateData{0, 0, LEGACY_TEST_FIGURE};
    }
};

TEST_F(GiveCount, CountFollowsTheLiveGiveRules)
{
    struct Case {
        const char* what;
        // For giving, the room is limitA - limitB: 10 - 6 allows 4. For receiving, limitB caps the
        // count in the limit case, with limitA at 0. Gold must cover count times unitValue: with
        // 30 gold at 10 each, a fourth piece is refused.
        int variant, unitValue, ownCount, limitA, limitB;
        int gold, carried;   // carried: wanted pieces on the player
        int start, stateBefore;
        bool plus;
        // A refused plus drops the count to 0 and picks message 1, 2 or 3, except at 999, where
        // the old message stays. Minus above 0 takes one off and clears the message. Minus at 0
        // jumps to the most allowed and keeps the message: 7 owned with room 10 - 2 = 8 gives 7,
        // and room 3 - 6 gives 0, not -3.
        int count, state;
    } cases[] = {
        {"receive one more", 1, 10, 5, 0, 9, 100, 0, 2, 0, true, 3, 0},
        {"receive up to what is owned", 1, 10, 5, 0, 9, 100, 0, 5, 0, true, 0, 1},
        {"receive up to the limit", 1, 10, 9, 0, 4, 100, 0, 4, 0, true, 0, 2},
        {"receive up to the gold", 1, 10, 9, 0, 9, 30, 0, 3, 0, true, 0, 3},
        {"receive: the gold compared without wrapping", 1, 100000000, 90, 0, 90, 1000000, 0, 30, 0, true, 0, 3},
        {"receive at 999 keeps the state", 1, 0, 5000, 0, 5000, 100, 0, 999, 2, true, 0, 2},
        {"give one more", 0, 0, 7, 10, 2, 0, 0, 3, 0, true, 4, 0},
        {"give up to what is available", 0, 0, 3, 10, 2, 0, 0, 3, 0, true, 0, 1},
        {"give up to the limits", 0, 0, 9, 10, 6, 0, 0, 4, 0, true, 0, 2},
        {"give with nothing available", 0, 0, 0, 10, 2, 0, 0, 0, 0, true, 0, 3},
        {"receive: the available pieces are the carried ones", 1, 0, 9, 20, 9, 10, 4, 0, 0, false, 4, 0},
        {"minus", 0, 0, 7, 10, 2, 0, 0, 3, 1, false, 2, 0},
        {"minus at 0: the most that may be given", 0, 0, 7, 10, 2, 0, 0, 0, 1, false, 7, 1},
        {"minus at 0: the limits", 0, 0, 9, 10, 6, 0, 0, 0, 1, false, 4, 1},
        {"minus at 0: never above 999", 0, 0, 5000, 9000, 0, 0, 0, 0, 1, false, 999, 1},
        {"minus at 0: never below 0", 0, 0, 9, 3, 6, 0, 0, 0, 1, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        readLegacyGiveText(c.variant, c.unitValue, c.ownCount, c.limitA, c.limitB);
        PlayerRecord.gold = c.gold;
        // Old stacks are cleared first, since the carried pieces can limit what may be received: 4
        // carried give 4 although 9 are owned by the other side's count.
        for (int s = 8; s < MAX_ITEMS; ++s)
            ItemRecord[s].used = 0;
        if (c.carried > 0)
            putLegacyStack(8, c.carried);
        ShopState.give.giveCount = c.start;
        LegacyGiveState.messageState = c.stateBefore;
        ASSERT_TRUE(openKind(84));
        press(c.plus ? plusX(0) : minusX(0), buttonY(0));
        EXPECT_EQ(ShopState.give.giveCount, c.count);
        EXPECT_EQ(LegacyGiveState.messageState, c.state);
        closeWindowKind(84);
        frame();
    }
}

TEST_F(GiveCount, ShowsTheGiveTextsMessageGroupOfItsState)
{
    // All 3 owned pieces are already chosen, so the plus is refused with state 1, and the group
    // "None left" must replace "Give" instead of joining it.
    readLegacyGiveText(0, 0, 3, 10, 2);
    ShopState.give.giveCount = 3;
    ASSERT_TRUE(openKind(84));
    rest(630, 470);
    EXPECT_TRUE(shows("Postman"));
    EXPECT_TRUE(shows("Give"));
    EXPECT_FALSE(shows("None left"));
    press(plusX(0), buttonY(0));
    // A fresh frame is drawn after the press, so the message is checked as it stands once the new
    // state is set.
    rest(630, 470);
    EXPECT_TRUE(shows("None left"));
    EXPECT_FALSE(shows("Give"));
    rest(iconX(0), iconY(0));
    EXPECT_TRUE(shows("Letter"));
}

TEST_F(GiveCount, HintsByDirectionAndWhatThePlusWouldDo)
{
    // The plus hint is decided before any press: with 9 chosen of 9 owned, the mouse merely
    // resting there already says that no more can be added. The 1000 gold at 1 each is not what
    // stops it.
    struct Case {
        int variant, start;
        int x, y;
        const char* hint;
    } cases[] = {
        {1, 0, CancelX, CancelY, "아이템을 받는 것을 그만둡니다. "},
        {0, 0, CancelX, CancelY, "아이템을 건네주는 것을 그만둡니다. "},
        {0, 0, OkX, OkY, "아이템을 건네줍니다. "},
        {0, 0, NextX, PageY, "切換頁數。 "},
        {1, 0, plusX(0), buttonY(0), "받는 수를 늘립니다. "},
        {1, 9, plusX(0), buttonY(0), "無法增加交易數量。"},
        {0, 0, minusX(0), buttonY(0), "無法減少交易數量。"},
        {0, 2, minusX(0), buttonY(0), "건네주는 수를 줄입니다. "},
    };
    PlayerRecord.gold = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        readLegacyGiveText(c.variant, 1, 9, 20, 9);
        ShopState.give.giveCount = c.start;
        ASSERT_TRUE(openKind(84));
        rest(c.x, c.y);
        EXPECT_EQ(utf8Hint(), c.hint);
        closeWindowKind(84);
        frame();
    }
}

// Follows one count through the whole exchange: refused while 0, confirmed, taken back with no,
// confirmed again and sent.
TEST_F(GiveCount, HandsOverToItsConfirmationAndBack)
{
    readLegacyGiveText(1, 10, 9, 0, 9);
    PlayerRecord.gold = 1000;
    ShopState.give.giveCount = 0;
    ASSERT_TRUE(openKind(84));
    rest(OkX, OkY);
    EXPECT_EQ(utf8Hint(), "아이템을 받습니다. ");
    // With a count of 0, OK must not open the confirmation, which would otherwise offer to receive
    // nothing.
    press(OkX, OkY);
    EXPECT_FALSE(isWindowKindOpen(85)) << "nothing chosen";
    press(plusX(0), buttonY(0));
    press(plusX(0), buttonY(0));
    press(plusX(0), buttonY(0));
    // Three pieces cost 30 of the 1000 gold and stay below the 9 owned, so each plus goes through.
    ASSERT_EQ(ShopState.give.giveCount, 3);
    press(OkX, OkY);
    ASSERT_TRUE(readies(85));
    EXPECT_EQ(ServerWindowState.type, 31) << "kept through the hand-over";
    rest(630, 470);
    EXPECT_TRUE(shows("Letter　3　개를 받습니다. "));
    // No: back to the count with the count kept.
    press(380, 318);
    // No hands back to the count window and does not end the exchange, so the server window and
    // the chosen count both have to survive the change in this direction too.
    ASSERT_TRUE(readies(84));
    EXPECT_EQ(ServerWindowState.type, 31);
    EXPECT_EQ(ShopState.give.giveCount, 3);
    press(OkX, OkY);
    ASSERT_TRUE(readies(85));
    takeReceived();
    press(240, 318);
    frame();
    // The text joins 1 and the count 3 with \z, and the bits are 0.
    EXPECT_EQ(takeReceived(), Lines{sentLine("WN", {WalkState.playerX, WalkState.playerY, LEGACY_TEST_SEQUENCE,
                                                     LEGACY_TEST_OBJECT, 0}) +
                                     formatStringArg("1\\z3")});
    EXPECT_FALSE(isWindowKindOpen(85));
    EXPECT_EQ(ServerWindowState.type, -1);
    // Cancel of the count closes it without a reply.
    openLegacyTestWindow(31, 0);
    ASSERT_TRUE(openKind(84));
    press(CancelX, CancelY);
    frame();
    // This cancel sends nothing, whereas the cancel of the exchange list replies with bits 2.
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_FALSE(isWindowKindOpen(84));
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_EQ(heldFigure(&legacyGiveCountFigure), nullptr);
}

// The confirmation's question is a Korean text; the item's name is a Big5
// field, put in as code page 949.
TEST_F(GiveCount, ConfirmationPutsTheItemNameInAsCodePage949)
{
    readLegacyGiveText(1, 10, 9, 0, 9);
    ShopState.give.giveCount = 3;
    for (const InsertedName& n : InsertedNames) {
        SCOPED_TRACE(n.utf8);
        // The name from the give text is overwritten after reading it, in raw Big5 bytes, and the
        // confirmation is opened directly without the count window.
        snprintf(ShopState.give.name, sizeof ShopState.give.name, "%s", big5Of(n.utf8).c_str());
        ASSERT_TRUE(openKind(85));
        rest(630, 470);
        EXPECT_TRUE(shows(std::string(n.in949) + "　3　개를 받습니다. "));
        closeWindowKind(85);
        frame();
    }
}

// ---------------------------------------------------------------- all

TEST_F(LegacyMessageWindows, WalkingAwayClosesWithoutAReply)
{
    // The kinds with a closing sound are the two lists and their confirmations. The message box,
    // the selection list and the two menus close silently.
    struct Case {
        int kind;
        bool closeSound;
    } cases[] = {{53, false}, {54, false}, {74, false}, {75, true}, {76, true}, {83, false}, {84, true}, {85, true}};
    placeLegacyMessageBox(100, 80, 1, 0, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each closing sets the window type to -1, so every case needs a new server window. The
        // same type serves all kinds, as walking away is judged by position.
        openLegacyTestWindow(12, 0);
        // The world position is set to match the player's cell, so the distance starts at zero and
        // only the change below can close the window.
        WalkState.worldX = (float)(WalkState.playerX * WORLD_UNITS_PER_CELL);
        WalkState.worldY = (float)(WalkState.playerY * WORLD_UNITS_PER_CELL);
        rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
        ASSERT_TRUE(openKind(c.kind));
        frame();
        ASSERT_TRUE(isWindowKindOpen(c.kind)) << "still beside the NPC";
        // The remembered position is moved two cells away and the player stays put, which gives
        // the same distance as walking off.
        rememberServerWindowPosition(WalkState.playerX - 2, WalkState.playerY);
        int before = soundOn ? soundCount(LEGACY_CLOSE_SOUND) : 0;
        takeReceived();
        frame();
        frame();
        EXPECT_FALSE(isWindowKindOpen(c.kind));
        EXPECT_TRUE(takeReceived().empty());
        EXPECT_EQ(ServerWindowState.type, -1);
        if (soundOn) {
            EXPECT_EQ(soundCount(LEGACY_CLOSE_SOUND) - before, c.closeSound ? 1 : 0);
        }
    }
}

} // namespace
