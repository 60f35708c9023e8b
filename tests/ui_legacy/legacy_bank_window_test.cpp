// The older bank window under the harness: the marking bounds as one table,
// the reply of the marks and amounts, a whole visit with a bag move, the
// count pad and the Ctrl rule of bag moves, the description pages, the money
// maxima at the gold cap, the ways it closes without a reply, and its picture.
#include "legacy_harness.h"
#include "legacy_bank_fixtures.h"

#include "golden_compare.h"

#include "base/key_states.h"
#include "base/options.h"
#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_bank_window.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The WN line of the reply: the whole text escaped as one field.
std::string bankReply(const char* text)
{
    char escaped[128];
    escapeFieldText(text, escaped, sizeof escaped);
    // The player's cell is read when this is called, so a test that moves the player has to build
    // the expected line while he stands where the reply was sent from.
    return sentLine("WN", {WalkState.playerX, WalkState.playerY, BANK_FIXTURE_SEQUENCE, BANK_FIXTURE_OBJECT, 0}) +
           formatStringArg(escaped);
}

// Tests built on this write marks, gold and amounts straight into BankColumns, PlayerRecord and
// LegacyBankState, drive the window with presses followed by frame(), and then read the same
// globals or the lines taken with takeReceived.
class LegacyBank : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        resetBankFixture();
        // Tests about money set their own gold over this 1000. Level 5 matters too: it is the fee
        // for each own pet marked.
        PlayerRecord.gold = 1000;
        PlayerRecord.level = 5;
        snprintf(PlayerRecord.name, sizeof PlayerRecord.name, "Banker");
        ItemMoveSetting = 0;
        mouseAt(0, 470);
    }
    void openBank(int page)
    {
        // The page is written before opening, so the window comes up on it without a click on a
        // page tab. ASSERT_TRUE returns from this helper only, so the calling test runs on after a
        // failed opening.
        LegacyBankState.page = page;
        ASSERT_TRUE(openKind(LEGACY_BANK_KIND));
    }
    // A left press at (x, y), one frame, the mouse left resting there.
    void click(int x, int y)
    {
        leftPress(x, y);
        frame();
        mouseAt(x, y);
    }
    void doubleClick(int x, int y)
    {
        // The frame has to run before mouseAt, because that is when the window sees the double
        // press; afterwards the mouse only hovers, which is what the hint checks need.
        leftDouble(x, y);
        frame();
        mouseAt(x, y);
    }
    // Returns a reference so that tests can both set and read a mark through it. State 1 is
    // marked, 0 is unmarked, and -1 on an own row means it cannot be stored.
    short& storedState(int row) { return BankColumns[BANK_STORED_COLUMN].rows[row].state; }
    short& ownState(int row) { return BankColumns[BANK_BAG_COLUMN].rows[row].state; }
};

// ------------------------------------------------------------ marking bounds

enum Target { STORED_ITEM, OWN_ITEM, STORED_PET, OWN_PET };

// One row of the marking table: the bank as it stands before the double click, the row that is
// double clicked, and what must be true afterwards. The rows are filled by position, so a new
// field in the middle shifts every value after it.
struct MarkCase {
    const char* name;
    int ownUsed;        // own item rows in use (the rest empty)
    int storedUsed;     // stored item rows in use
    int markedStored;   // stored item rows 0.. already marked
    int markedOwn;      // own item rows 0.. already marked
    // Each marked own pet binds the player's level in gold: 1 here at level 5 means a fee of 5
    // before the double click.
    int markedOwnPets;  // own pet rows 0.. already marked (of four)
    int gold, level, deposit;
    Target target;
    // A row below the marked count of its target is an unmark; a row at or above it asks for a new
    // mark.
    int row;
    int stateAfter;
    int refused;        // sound 55
    int notice;         // the shortage notice shows
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

class LegacyBankMarks : public LegacyBank, public ::testing::WithParamInterface<MarkCase> {};

// Builds the bank from the table row, double clicks one cell or pet, and compares the state, the
// refusal sound and the shortage notice. Everything is set before the window opens, so the window
// has to work out the fee from marks it finds already there.
TEST_P(LegacyBankMarks, DoubleClickMarksWithinTheBounds)
{
    const MarkCase& c = GetParam();
    fillBankRows(BANK_BAG_COLUMN, c.ownUsed);
    fillBankRows(BANK_STORED_COLUMN, c.storedUsed);
    for (int r = 0; r < c.markedStored; ++r)
        storedState(r) = 1;
    for (int r = 0; r < c.markedOwn; ++r)
        ownState(r) = 1;
    // Pet rows 0 to 4 are in use on both sides in every case, so an own pet that gets marked does
    // so with five pets already stored; in this table gold alone decides about own pets.
    for (int r = 0; r < 5; ++r) {
        putBankPet(BANK_STORED_COLUMN, r, "Kept", 30, 0);
        putBankPet(BANK_BAG_COLUMN, r, "Mine", 8, r < c.markedOwnPets ? 1 : 0);
    }
    PlayerRecord.gold = c.gold;
    PlayerRecord.level = c.level;
    // Opening has to keep this amount. In ownDepositCountsAgainstTheGold the gold is 20 and the
    // fee 9, and only the deposit of 11 brings the rest down to 0 and gets the mark refused.
    LegacyBankState.depositGold = c.deposit;
    bool pets = c.target == STORED_PET || c.target == OWN_PET;
    openBank(pets ? LEGACY_BANK_PETS_PAGE : LEGACY_BANK_ITEMS_PAGE);
    frame();
    // Taken after the opening, so the difference below counts only refusals caused by the double
    // click.
    int refusals = soundCount(55);
    // The position helpers take the side of the window, 0 for stored and 1 for own, while the
    // check further down picks the same side through the column constants.
    switch (c.target) {
    case STORED_ITEM: doubleClick(bankCellX(0, c.row), bankCellY(c.row)); break;
    case OWN_ITEM: doubleClick(bankCellX(1, c.row), bankCellY(c.row)); break;
    case STORED_PET: doubleClick(bankPetX(0), bankPetY(c.row)); break;
    case OWN_PET: doubleClick(bankPetX(1), bankPetY(c.row)); break;
    }
    int column = c.target == STORED_ITEM || c.target == STORED_PET ? BANK_STORED_COLUMN : BANK_BAG_COLUMN;
    int state = pets ? BankColumns[column].pets[c.row].state : BankColumns[column].rows[c.row].state;
    EXPECT_EQ(state, c.stateAfter);
    // No sounds are counted when sound is off, so the expected number falls to 0 in that case.
    EXPECT_EQ(soundCount(55) - refusals, soundOn ? c.refused : 0);
    int page = pets ? LEGACY_BANK_PETS_PAGE : LEGACY_BANK_ITEMS_PAGE;
    EXPECT_EQ(LegacyBankState.shortOfGold[page].shown, c.notice);
    EXPECT_EQ(LegacyBankState.pickedOwnRow, -1) << "a double click leaves nothing picked";
    if (c.notice) {
        // The notice runs on the clock but is taken down in a frame, so both the advance and the
        // frame are needed. Moving the clock by exactly the limit also fixes the edge: at 2000 ms
        // it is already gone.
        platHeadlessAdvanceClock(LEGACY_BANK_NOTICE_MS);
        frame();
        EXPECT_EQ(LegacyBankState.shortOfGold[page].shown, 0) << "the notice lasts 2000 ms";
    }
}

// Both sides have 20 item rows. With 17 own rows used, 3 are empty: a third stored mark fits and a
// fourth is refused. For own items, gold 10 with fee 9 leaves 1, enough for one more; with fee 10
// it leaves 0, so sound and notice follow. A refusal for lack of room has the sound but no notice.
// The lambda at the end names each test after its row, so the names have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyBankMarks,
    ::testing::Values(
        // Stored items: no more marks than the own bag has empty rows.
        MarkCase{"storedFourthBlockedByThreeEmptyRows", 17, 6, 3, 0, 0, 1000, 5, 0, STORED_ITEM, 3, 0, 1, 0},
        MarkCase{"storedThirdFitsThreeEmptyRows", 17, 6, 2, 0, 0, 1000, 5, 0, STORED_ITEM, 3, 1, 0, 0},
        MarkCase{"storedUnmarkAlwaysAllowed", 17, 6, 3, 0, 0, 1000, 5, 0, STORED_ITEM, 2, 0, 0, 0},
        MarkCase{"storedEmptyRowIgnored", 17, 6, 0, 0, 0, 1000, 5, 0, STORED_ITEM, 10, 0, 0, 0},
        // Own items: one gold each, within the bank's empty rows.
        MarkCase{"ownGold10Fee9", 12, 0, 0, 9, 0, 10, 5, 0, OWN_ITEM, 9, 1, 0, 0},
        MarkCase{"ownGold10Fee10", 12, 0, 0, 10, 0, 10, 5, 0, OWN_ITEM, 10, 0, 1, 1},
        MarkCase{"ownDepositCountsAgainstTheGold", 12, 0, 0, 9, 0, 20, 5, 11, OWN_ITEM, 9, 0, 1, 1},
        MarkCase{"ownBlockedWhenTheBankIsFull", 12, 20, 0, 0, 0, 1000, 5, 0, OWN_ITEM, 0, 0, 1, 0},
        MarkCase{"ownFitsTheBanksLastEmptyRow", 12, 19, 0, 0, 0, 1000, 5, 0, OWN_ITEM, 0, 1, 0, 0},
        // Own pets: gold − fee − deposit must reach the level.
        MarkCase{"ownPetExactlyTheLevel", 0, 0, 0, 0, 1, 10, 5, 0, OWN_PET, 1, 1, 0, 0},
        MarkCase{"ownPetOneShort", 0, 0, 0, 0, 1, 9, 5, 0, OWN_PET, 1, 0, 1, 1},
        MarkCase{"ownPetDepositCounts", 0, 0, 0, 0, 0, 10, 5, 6, OWN_PET, 0, 0, 1, 1},
        MarkCase{"ownPetUnmarkFree", 0, 0, 0, 0, 1, 0, 5, 0, OWN_PET, 0, 0, 0, 0},
        // Stored pets need nothing.
        MarkCase{"storedPetWithoutGold", 0, 0, 0, 0, 0, 0, 50, 0, STORED_PET, 4, 1, 0, 0}),
    [](const ::testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.name); });

TEST_F(LegacyBank, RowsThatCannotBeStoredIgnoreDoubleClicksAndPicks)
{
    fillBankRows(BANK_BAG_COLUMN, 3);
    // Set after fillBankRows, which has just put an item in the row; the row is in use but refuses
    // both the mark and the pick, and only its hint tells the player why.
    ownState(1) = -1;
    putBankPet(BANK_BAG_COLUMN, 0, "Bound", 1, -1);
    openBank(LEGACY_BANK_ITEMS_PAGE);
    doubleClick(bankCellX(1, 1), bankCellY(1));
    EXPECT_EQ(ownState(1), -1);
    EXPECT_EQ(LegacyBankState.pickedOwnRow, -1);
    EXPECT_EQ(utf8Hint(), "이 아이템은 맡길 수가 없습니다. ");
    // Switches the page directly in the state, without a click on its tab; the double click that
    // follows is then handled by the pet page.
    LegacyBankState.page = LEGACY_BANK_PETS_PAGE;
    doubleClick(bankPetX(1), bankPetY(0));
    EXPECT_EQ(BankColumns[BANK_BAG_COLUMN].pets[0].state, -1);
    EXPECT_TRUE(takeReceived().empty());
}

// ------------------------------------------------------------ the reply

TEST_F(LegacyBank, ReplyCarriesTheFourMarkSetsAndBothAmounts)
{
    // A mark set is sent as one number with bit r for row r. Stored rows 0 and 2 give 1 + 4 = 5
    // and own pet row 4 gives 16. The fields run stored items, own items, stored pets, own pets,
    // withdrawal, deposit.
    fillBankRows(BANK_STORED_COLUMN, 3);
    storedState(0) = 1;
    storedState(2) = 1;
    putBankPet(BANK_BAG_COLUMN, 4, "Mine", 5, 1);
    LegacyBankState.withdrawGold = 500;
    char text[96];
    formatLegacyBankReply(text, sizeof text);
    EXPECT_STREQ(text, "5|0|0|16|500|0");
    // Every bit set and the largest amounts still fit the field.
    for (int r = 0; r < BANK_ITEM_ROWS; ++r) {
        // With all 20 rows marked a set becomes 2^20 - 1 = 1048575, the largest value an item
        // field can take.
        BankColumns[0].rows[r].state = 1;
        BankColumns[1].rows[r].state = 1;
    }
    LegacyBankState.depositGold = LEGACY_BANK_GOLD_CAP;
    LegacyBankState.withdrawGold = LEGACY_BANK_GOLD_CAP;
    // The comma expression formats first and then yields the buffer, so the comparison sees the
    // new text and not the one from the first call.
    EXPECT_STREQ((formatLegacyBankReply(text, sizeof text), text), "1048575|1048575|0|16|1000000|1000000");
}

TEST_F(LegacyBank, VisitMarksMovesSetsAnAmountAndSendsOneReply)
{
    fillBankRows(BANK_STORED_COLUMN, 3);
    fillBankRows(BANK_BAG_COLUMN, 4);
    putBankPet(BANK_BAG_COLUMN, 4, "Mine", 5, 0);
    storedGold = 800;
    // The gold of 100 covers the pet fee of 5, and the 800 stored covers the withdrawal of 500
    // made further down.
    PlayerRecord.gold = 100;
    openBank(LEGACY_BANK_ITEMS_PAGE);
    // Drops whatever the opening sent, so that each later check sees only the lines of the step
    // before it.
    takeReceived();
    // Stored rows 0 and 2 marked.
    doubleClick(bankCellX(0, 0), bankCellY(0));
    doubleClick(bankCellX(0, 2), bankCellY(2));
    EXPECT_EQ(LegacyBankState.markedStoredItems, 2);
    // An own item put down on an empty row with Ctrl held (setting 0): a
    // plain move, sent at once.
    click(bankCellX(1, 1), bankCellY(1));
    EXPECT_EQ(LegacyBankState.pickedOwnRow, 1);
    holdKey(VK_CONTROL, true);
    // Own rows 0 to 3 are filled, so row 7 is empty and can take the item. Ctrl is held for this
    // second click only; the first one just picks the item up.
    click(bankCellX(1, 7), bankCellY(7));
    holdKey(VK_CONTROL, false);
    // Own bag rows are sent as slots starting at 8: row 1 becomes 9 and row 7 becomes 15. The last
    // number is the amount, 0 for a plain move.
    EXPECT_EQ(takeReceived(), Lines{sentLine("MI", {9, 15, 0})});
    EXPECT_EQ(LegacyBankState.pickedOwnRow, -1);
    // The pet page: own pet 4 marked, the fee is the level.
    click(bankPageX(LEGACY_BANK_PETS_PAGE), bankPageY());
    EXPECT_EQ(LegacyBankState.page, LEGACY_BANK_PETS_PAGE);
    doubleClick(bankPetX(1), bankPetY(4));
    EXPECT_EQ(LegacyBankState.fee, 5);
    // The withdraw page: 5, 0, 0 on the digit buttons, then set.
    click(bankPageX(LEGACY_BANK_WITHDRAW_PAGE), bankPageY());
    int digitX[10];
    // The digits stand five to a row, 24 apart, with 5 to 9 above 0 to 4; the 10 added lands
    // inside the button. Digits 5 and 0 therefore share x 64 and differ only in y.
    for (int k = 0; k < 10; ++k)
        digitX[k] = bankX(54 + 24 * (k % 5) + 10);
    click(digitX[5], bankY(198 + 10));
    click(digitX[0], bankY(222 + 10));
    click(digitX[0], bankY(222 + 10));
    EXPECT_EQ(LegacyBankState.withdrawEntry, 500);
    // The set button copies the entry into withdrawGold, the amount the reply carries. Until then
    // the typed 500 is only an entry.
    click(bankX(141), bankY(276));
    EXPECT_EQ(LegacyBankState.withdrawGold, 500);
    EXPECT_TRUE(takeReceived().empty()) << "nothing goes out before OK";
    click(bankX(167), bankY(345));
    // Holds the marks of two pages and the amount of a third: 5 for stored rows 0 and 2, 16 for
    // own pet 4, 500 withdrawn. The item moved earlier is absent because its move went out at
    // once.
    EXPECT_EQ(takeReceived(), Lines{bankReply("5|0|0|16|500|0")});
    EXPECT_FALSE(isWindowKindOpen(LEGACY_BANK_KIND));
    frame();
    EXPECT_EQ(ServerWindowState.type, -1);
    // The pet page may have held a figure; after the closing frame none may be left behind.
    EXPECT_EQ(heldFigure(&LegacyBankState.figure), nullptr);
}

TEST_F(LegacyBank, CancelAndWalkingAwayCloseWithoutAReply)
{
    struct Case {
        const char* name;
        bool walk;
    } cases[] = {{"cancel", false}, {"walk", true}};
    for (const Case& c : cases) {
        resetBankFixture();
        openBank(LEGACY_BANK_ITEMS_PAGE);
        takeReceived();
        // Both ways of closing have to play the closing sound once, so each pass counts from its
        // own starting value.
        int closes = soundCount(57);
        if (c.walk) {
            // The window compares the player with this remembered place. Moving from 20 to 22 puts
            // him two cells away, which closes it in the next frame. The cell and the world
            // position are changed together so that they agree.
            rememberServerWindowPosition(20, 30);
            WalkState.playerX = 22;
            WalkState.worldX = 22.0 * (int)WORLD_UNITS_PER_CELL;
            WalkState.worldY = 30.0 * (int)WORLD_UNITS_PER_CELL;
            frame();
            // The walk state is shared, so the player is put back for whatever runs after this
            // case.
            WalkState.playerX = 20;
            WalkState.worldX = 20.0 * (int)WORLD_UNITS_PER_CELL;
        } else {
            click(bankX(394), bankY(345));
        }
        EXPECT_FALSE(isWindowKindOpen(LEGACY_BANK_KIND)) << c.name;
        frame();
        EXPECT_TRUE(takeReceived().empty()) << c.name;
        EXPECT_EQ(ServerWindowState.type, -1) << c.name;
        EXPECT_EQ(soundCount(57) - closes, soundOn ? 1 : 0) << c.name;
    }
}

// ------------------------------------------------------------ count pad

struct MoveCase {
    int setting;
    bool ctrl;
    bool pad;
};

TEST_F(LegacyBank, CtrlAndTheItemMoveSettingChooseThePadOrAPlainMove)
{
    // The pad opens when Ctrl agrees with the setting: not held at 0, held at 1. The other two
    // combinations send the plain move, so setting 1 simply reverses the meaning of Ctrl.
    const MoveCase cases[] = {{0, false, true}, {0, true, false}, {1, false, false}, {1, true, true}};
    for (const MoveCase& c : cases) {
        resetBankFixture();
        putBankItem(BANK_BAG_COLUMN, 0, "Herb", 27001, 6, 0);
        ItemMoveSetting = c.setting;
        openBank(LEGACY_BANK_ITEMS_PAGE);
        takeReceived();
        click(bankCellX(1, 0), bankCellY(0));
        holdKey(VK_CONTROL, c.ctrl);
        click(bankCellX(1, 3), bankCellY(3));
        holdKey(VK_CONTROL, false);
        EXPECT_EQ(LegacyBankState.countPadOpen, c.pad ? 1 : 0) << c.setting << c.ctrl;
        // With the pad open nothing may be sent yet, since the amount is still to be chosen. The
        // plain move takes own rows 0 and 3 as slots 8 and 11.
        EXPECT_EQ(takeReceived(), c.pad ? Lines{} : Lines{sentLine("MI", {8, 11, 0})}) << c.setting << c.ctrl;
        // The pad is left open in half of the cases and is closed by hand here, so the next pass
        // cannot find it still up.
        LegacyBankState.countPadOpen = 0;
        closeWindowKind(LEGACY_BANK_KIND);
        frame();
    }
}

TEST_F(LegacyBank, CountPadEditsTheAmountAndSplitsOnOk)
{
    putBankItem(BANK_BAG_COLUMN, 2, "Herb", 27001, 40, 0);
    openBank(LEGACY_BANK_ITEMS_PAGE);
    takeReceived();
    click(bankCellX(1, 2), bankCellY(2));
    // Setting 0 without Ctrl opens the pad, which remembers both rows until OK.
    click(bankCellX(1, 9), bankCellY(9));
    ASSERT_EQ(LegacyBankState.countPadOpen, 1);
    EXPECT_EQ(LegacyBankState.countPadSource, 2);
    EXPECT_EQ(LegacyBankState.countPadTarget, 9);
    // Controls relative to the pad's origin.
    auto padX = [](int x) { return bankX(44 + x); };
    auto padY = [](int y) { return bankY(96 + y); };
    // The pad has the same digit layout, 5 to 9 above 0 to 4. Digit 9 is the fifth of the upper
    // row: x 16 + 24 * 4 = 112, y 111, clicked 10 further in on both axes.
    auto digit = [&](int k) {
        int x = k < 5 ? 16 + 24 * k : 16 + 24 * (k - 5), y = k < 5 ? 135 : 111;
        click(padX(x + 10), padY(y + 10));
    };
    // OK at 0 is refused and the pad stays.
    int refusals = soundCount(55);
    click(padX(60), padY(176));
    EXPECT_EQ(LegacyBankState.countPadOpen, 1);
    EXPECT_EQ(soundCount(55) - refusals, soundOn ? 1 : 0);
    EXPECT_TRUE(takeReceived().empty());
    // The steps build on each other, so their order matters: 3, then 32, back to 3, all gives the
    // whole stack of 40, clear gives 0, 9, and a second 9 would make 99 but is cut to 40.
    struct Step {
        const char* name;
        int x, y;   // a control, or -1 for a digit
        int digit;
        int amount;
    } steps[] = {
        {"3", -1, 0, 3, 3},        {"2", -1, 0, 2, 32},          {"back", 164, 117, 0, 3},
        {"all", 164, 133, 0, 40},  {"clear", 164, 149, 0, 0},    {"9", -1, 0, 9, 9},
        {"9 cut to 40", -1, 0, 9, 40},
    };
    for (const Step& s : steps) {
        if (s.x < 0)
            digit(s.digit);
        else
            click(padX(s.x), padY(s.y));
        EXPECT_EQ(LegacyBankState.countPadAmount, s.amount) << s.name;
    }
    // With an amount, OK splits and closes the pad.
    click(padX(164), padY(149));
    ASSERT_EQ(LegacyBankState.countPadAmount, 0);
    // Each key gets a frame of its own, so that the first digit is taken before the second
    // arrives: 1, then 15.
    pressKey('1');
    frame();
    pressKey('5');
    frame();
    EXPECT_EQ(LegacyBankState.countPadAmount, 15) << "typed digits";
    click(padX(60), padY(176));
    // Own rows 2 and 9 go out as slots 10 and 17, with 15 as the number to split off.
    EXPECT_EQ(takeReceived(), Lines{sentLine("MI", {10, 17, 15})});
    EXPECT_EQ(LegacyBankState.countPadOpen, 0);
    EXPECT_EQ(LegacyBankState.countPadAmount, 0);
}

// ------------------------------------------------------------ popups

TEST_F(LegacyBank, RightClicksAlternateThePopupPagesWithinWhatTheRowHolds)
{
    struct Case {
        const char* name;
        // The page count stored with the item; the popup never turns past two pages, whatever this
        // says.
        int pageCount;
        int pages[3];   // descriptionPage after each right press
    } cases[] = {
        {"twoPages", 2, {1, 0, 1}},
        {"onePage", 1, {0, 0, 0}},
        {"none", 0, {0, 0, 0}},
        // More pages than the description holds: the page stays within it.
        {"serverSaysNine", 9, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        resetBankFixture();
        putBankItem(BANK_STORED_COLUMN, 6, "Scroll", 27002, 0, 0, 0, c.pageCount);
        putBankItem(BANK_STORED_COLUMN, 7, "Stone", 27003, 0, 0, 0, 2);
        openBank(LEGACY_BANK_ITEMS_PAGE);
        // The hover frame comes first so that the popup already belongs to this cell; a change of
        // cell sets the page back to 0.
        mouseAt(bankCellX(0, 6), bankCellY(6));
        frame();
        for (int i = 0; i < 3; ++i) {
            rightPress(bankCellX(0, 6), bankCellY(6));
            frame();
            EXPECT_EQ(LegacyBankState.descriptionPage, c.pages[i]) << c.name << " press " << i;
        }
        mouseAt(bankCellX(0, 7), bankCellY(7));
        frame();
        // In the two cases with more than one page the third press left page 1, so there the 0
        // shows a real reset.
        EXPECT_EQ(LegacyBankState.descriptionPage, 0) << c.name << ": another cell starts at page 0";
        closeWindowKind(LEGACY_BANK_KIND);
        frame();
    }
}

TEST_F(LegacyBank, PetPopupTurnsToItsTechniquesAndShowsTheFigure)
{
    putBankPet(BANK_STORED_COLUMN, 1, "Kept", 30, 0, 100503);
    putBankPet(BANK_STORED_COLUMN, 2, "Other", 30, 0);
    openBank(LEGACY_BANK_PETS_PAGE);
    mouseAt(bankPetX(0), bankPetY(1));
    frame();
    Action* figure = heldFigure(&LegacyBankState.figure);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->animId, 100503);
    EXPECT_EQ(figure->flags & ACT_FLAG_HIDDEN, 0);
    EXPECT_EQ(utf8Hint(), "이 펫을 꺼냅니다. ");
    // The figure is hidden and not released when the page turns, which is why the pointer taken
    // above is still used for the check after it.
    rightPress(bankPetX(0), bankPetY(1));
    frame();
    EXPECT_EQ(LegacyBankState.petDetailPage, 1);
    EXPECT_NE(figure->flags & ACT_FLAG_HIDDEN, 0) << "the technique page hides the figure";
    mouseAt(bankPetX(0), bankPetY(2));
    frame();
    EXPECT_EQ(LegacyBankState.petDetailPage, 0);
    // Own pets' hints: marked, room at the bank, no room.
    putBankPet(BANK_BAG_COLUMN, 0, "Mine", 5, 1);
    putBankPet(BANK_BAG_COLUMN, 1, "Also", 5, 0);
    struct Case {
        int row, storedPets;
        const char* hint;
    } cases[] = {{0, 2, "이 펫을 맡깁니다. "},
                 {1, 2, "이 펫은 맡길 수가 있습니다. "},
                 {1, 5, "더 이상 펫을 맡길 수 없습니다. "}};
    for (const Case& c : cases) {
        // Rows from 2 up are filled or emptied for each case, while rows 0 and 1 keep what they
        // had. Clearing used is enough to make a pet row empty.
        for (int r = 2; r < BANK_PET_ROWS; ++r)
            if (r < c.storedPets)
                putBankPet(BANK_STORED_COLUMN, r, "Kept", 30, 0);
            else
                BankColumns[BANK_STORED_COLUMN].pets[r].used = 0;
        mouseAt(bankPetX(1), bankPetY(c.row));
        frame();
        EXPECT_EQ(utf8Hint(), c.hint) << c.row << " " << c.storedPets;
    }
}

// ------------------------------------------------------------ money pages

TEST_F(LegacyBank, MoneyMaximaStayWithinZeroAndTheCap)
{
    // Each maximum is the smaller of what the giving side has and what the receiving side can
    // still take below the cap. With 400000 carried and 700000 stored, a deposit is held to 300000
    // and a withdrawal to 600000. At 2000000000 on both sides the room is negative and the result
    // is 0; the sum of the two would not fit a 32-bit int.
    struct Case {
        int gold, stored;
        int depositMax, withdrawMax;
    } cases[] = {
        {0, 0, 0, 0},
        {300, 1000, 300, 1000},
        {999999, 999999, 1, 1},
        {1000000, 0, 1000000, 0},
        {0, 1000000, 0, 1000000},
        {400000, 700000, 300000, 600000},
        // Past the cap (the server's values): never below 0.
        {1500000, 10, 999990, 0},
        {10, 1500000, 0, 999990},
        {2000000000, 2000000000, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerRecord.gold = c.gold;
        storedGold = c.stored;
        EXPECT_EQ(legacyBankDepositMax(), c.depositMax) << c.gold << " " << c.stored;
        EXPECT_EQ(legacyBankWithdrawMax(), c.withdrawMax) << c.gold << " " << c.stored;
    }
}

TEST_F(LegacyBank, EntriesAreCutToTheMaximumAtOnceAndSetRulesHold)
{
    // With 999990 carried only 10 more fit under the cap, so typing 4 and then 2 gives 42 and is
    // cut to 10.
    PlayerRecord.gold = 999990;
    storedGold = 999995;
    openBank(LEGACY_BANK_WITHDRAW_PAGE);
    // Typed past the maximum (10): cut at once.
    pressKey('4');
    frame();
    pressKey('2');
    frame();
    EXPECT_EQ(LegacyBankState.withdrawEntry, 10);
    click(bankX(176 + 26), bankY(214 + 6));   // all
    EXPECT_EQ(LegacyBankState.withdrawEntry, 10);
    // Deposit: the maximum is 5; set refused while gold − entry < fee.
    fillBankRows(BANK_BAG_COLUMN, 3);
    // Two marked own items make a fee of 2. With 6 gold the entry of 6 leaves 0 and is refused
    // with the notice; an entry of 4 leaves exactly 2 and is accepted.
    ownState(0) = ownState(1) = 1;   // fee 2
    PlayerRecord.gold = 6;
    storedGold = 0;
    click(bankPageX(LEGACY_BANK_DEPOSIT_PAGE), bankPageY());
    click(bankX(454 + 26), bankY(214 + 6));   // all
    EXPECT_EQ(LegacyBankState.depositEntry, 6);
    click(bankX(419), bankY(276));
    EXPECT_EQ(LegacyBankState.depositGold, 0);
    EXPECT_EQ(LegacyBankState.shortOfGold[LEGACY_BANK_DEPOSIT_PAGE].shown, 1);
    click(bankX(454 + 26), bankY(198 + 6));   // back
    EXPECT_EQ(LegacyBankState.depositEntry, 0);
    // The deposit controls lie 278 to the right of the withdrawal ones: 332 against 54 for the
    // digits, 419 against 141 for set.
    click(bankX(332 + 24 * 4 + 10), bankY(222 + 10));   // 4
    click(bankX(419), bankY(276));
    EXPECT_EQ(LegacyBankState.depositGold, 4);
}

// ------------------------------------------------------------ picture

TEST_F(LegacyBank, ItemPageMatchesItsPicture)
{
    fillBankRows(BANK_STORED_COLUMN, 7);
    // Row 7 stays empty between the filled rows and this marked one, so the picture also covers a
    // gap in the list.
    putBankItem(BANK_STORED_COLUMN, 8, "Gem", 27002, 12, 1);
    storedState(1) = -2;
    fillBankRows(BANK_BAG_COLUMN, 5);
    ownState(2) = 1;
    ownState(3) = -1;
    putBankItem(BANK_BAG_COLUMN, 6, "Herb", 27001, 3, 0);
    storedGold = 4200;
    openBank(LEGACY_BANK_ITEMS_PAGE);
    // Parks the mouse at a fixed spot, so the picture does not depend on where the mouse was
    // before.
    mouseAt(bankX(280), bankY(320));
    frames(2);
    expectGolden("legacy_bank_items.png", presentedFrame());
    // The own rows' hints by state and by the bank's room.
    struct Case {
        int row;
        const char* hint;
    } cases[] = {{6, "이 아이템은 맡길 수가 있습니다. "},
                 {2, "이 아이템을 맡깁니다. "},
                 {3, "이 아이템은 맡길 수가 없습니다. "}};
    for (const Case& c : cases) {
        mouseAt(bankCellX(1, c.row), bankCellY(c.row));
        frame();
        EXPECT_EQ(utf8Hint(), c.hint) << c.row;
    }
    // Row 6 is still unmarked and could be stored a moment ago; with all 20 stored rows in use the
    // same row now gets the hint for a full bank.
    fillBankRows(BANK_STORED_COLUMN, 20);
    mouseAt(bankCellX(1, 6), bankCellY(6));
    frame();
    EXPECT_EQ(utf8Hint(), "더 이상 아이템을 맡길 수 없습니다. ");
}

} // namespace
