// The bank window: its ten-frame opening effect against the server's
// recorded type, the close paths and their one "C", the gold pads' maxima,
// double clicks, a drag that may not be stored, and description pages.
#include "bank_texts.h"
#include "display_order.h"
#include "npc_window_fixture.h"
#include "payload_builder.h"
#include "shop_texts.h"

#include "base/action.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "ui/amount_dialog.h"
#include "ui/item_moves.h"
#include "ui/window_requests.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/server_window_open.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

enum { SEQUENCE = 50, OBJECT = 1001 };

// The server's close order for a window type, through the receive path.
void closeOrder(int type, int sequence, int object)
{
    dispatchLine("WN", {type, SERVER_BUTTONS_CLOSE, sequence, object, ""});
}

class BankWindowTest : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        memset(ItemRecord, 0, sizeof ItemRecord);
        memset(PetRecord, 0, sizeof PetRecord);
        memset(PetOrderKeys, 0, sizeof PetOrderKeys);
        PlayerRecord.gold = 500;
    }
    // The bank of type 23 or 33 from a full text, opened through its effect.
    void openBank(int type = 23, const std::vector<BankItemGroup>& items = {})
    {
        ASSERT_EQ(openServerWindow(type, 0, SEQUENCE, OBJECT, bankAllText(items, {}, 1000).c_str()), 1);
        ASSERT_TRUE(passUntilOpen(WINDOW_BANK_WINDOW));
        pass();
        sent.clear();
    }
    WindowInstance* bank() { return findOpenWindow(WINDOW_BANK_WINDOW); }
    // The bank's escaped request text as the WN line carries it.
    static std::string bankLine(const char* text, int sequence = SEQUENCE, int object = OBJECT)
    {
        char escaped[64];
        escapeFieldText(text, escaped, sizeof escaped);
        return sentLine("WN", {WalkState.playerX, WalkState.playerY, sequence, object, 0}) +
               formatStringArg(escaped);
    }
    int count(const std::string& line)
    {
        int n = 0;
        for (const std::string& s : sent)
            n += s == line;
        return n;
    }
    // Screen centre of item cell i of the right (own) or left (stored) grid.
    int cellX(int cell, bool own) { return bank()->x + (own ? 286 : 14) + (cell % 5) * 50 + 13 + 24; }
    int cellY(int cell) { return bank()->y + 27 + (cell / 5) * 52 + 26 + 24; }
    void doubleClick(int x, int y)
    {
        clickAndPass(x, y);
        onMouseMove(x, y);
        onLeftButtonDoubleClick(x, y);
        onLeftButtonUp(x, y);
        pass();
    }
    void bagItem(int slot, int flags = 0, int pages = 1)
    {
        ItemRecord[slot].used = 1;
        ItemRecord[slot].graphic = 26001;
        ItemRecord[slot].flags = (uint16_t)flags;
        ItemRecord[slot].pageCount = pages;
        snprintf(ItemRecord[slot].name, sizeof ItemRecord[slot].name, "Bag%d", slot);
    }
};

// Every stack's count in both grids lies over its own icon, on its own
// cell, the first counted one's too (the entry queued first on a layer is
// drawn on top).
TEST_F(BankWindowTest, EveryStackCountIsDrawnOverItsIcon)
{
    openBank();
    const struct {
        int slot, icon, count;
    } stacks[] = {{8, 27001, 5}, {9, 27002, 0}, {11, 27003, 17}, {15, 27005, 4}};
    for (const auto& st : stacks) {
        bagItem(st.slot);
        ItemRecord[st.slot].graphic = st.icon;
        ItemRecord[st.slot].count = st.count;
    }
    StoredItemRecord& row = BankColumns[BANK_STORED_COLUMN].rows[2];
    row.used = 1;
    row.graphic = 27004;
    row.count = 9;
    pass();
    for (auto [text, icon] : std::vector<std::pair<const char*, int>>{
             {"  5", 27001}, {" 17", 27003}, {"  4", 27005}, {"  9", 27004}})
        EXPECT_EQ(textOverSprite(text, icon), "");
    EXPECT_EQ(textRunEntryOf("  0"), -1);
}

// Through the ten frames the type stays recorded and a refresh starts no
// second effect; the window opens on the tenth frame with the opening's
// sequence and object.
TEST_F(BankWindowTest, TheEffectKeepsTheTypeAndOpensOnItsTenthFrame)
{
    ASSERT_EQ(openServerWindow(23, 0, SEQUENCE, OBJECT, bankAllText({}, {}, 10).c_str()), 1);
    for (int f = 1; f < BANK_EFFECT_FRAMES; ++f) {
        SCOPED_TRACE(f);
        pass();
        EXPECT_EQ(bank(), nullptr);
        EXPECT_EQ(isServerWindowOpening(WINDOW_BANK_WINDOW), 1);
        EXPECT_EQ(ServerWindowState.type, 23);
        int outlines = 0;
        for (const QueuedBox& b : queuedBoxes())
            outlines += b.layer == 212;
        EXPECT_EQ(outlines, 1);
        if (f == 4) {
            EXPECT_EQ(openServerWindow(23, 0, SEQUENCE + 1, OBJECT + 1, bankGoldText(77).c_str()), 1);
            EXPECT_EQ(storedGold, 77);
        }
    }
    pass();
    ASSERT_NE(bank(), nullptr);
    EXPECT_EQ(isServerWindowOpening(WINDOW_BANK_WINDOW), 0);
    EXPECT_EQ(BankWindowState.mode, 0);
    EXPECT_EQ(BankWindowState.sequence, SEQUENCE);
    EXPECT_EQ(BankWindowState.object, OBJECT);
    EXPECT_TRUE(sent.empty());
    if (soundOn) {
        EXPECT_EQ(sounds(BANK_SOUND_EFFECT), 1);
    }
}

// What happens to the server's record during the effect decides what the
// tenth frame opens: nothing (and nothing is sent) when the bank was
// replaced, closed or forgotten; the new bank type's mode and sequence when
// a forced close brought another bank text.
TEST_F(BankWindowTest, DuringTheEffectTheRecordedTypeDecides)
{
    struct Case {
        const char* name;
        void (*during)(void);
        int bankMode;      // -1: no bank
        int sequence;
        bool shopStays;
    };
    const Case cases[] = {
        {"forced close to a shop",
         [] { openServerWindow(6, 0, 326, 3003, shopBuyText({{"Bread", 27001, 10}}).c_str()); }, -1, 0, true},
        {"close order", [] { closeOrder(23, SEQUENCE, OBJECT); }, -1, 0, false},
        {"field restart", [] { resetServerWindowType(); }, -1, 0, false},
        {"forced type 33 text",
         [] { openServerWindow(33, 0, 327, 2002, bankAllText({}, {}, 5).c_str()); }, 1, 327, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeAllWindows();
        resetServerWindowType();
        for (int i = 0; i < 3; ++i)
            pass();
        ASSERT_EQ(openServerWindow(23, 0, SEQUENCE, OBJECT, bankAllText({}, {}, 10).c_str()), 1);
        pass();
        pass();
        sent.clear();
        c.during();
        for (int f = 0; f < BANK_EFFECT_FRAMES + 2; ++f)
            pass();
        EXPECT_EQ(bank() != nullptr, c.bankMode >= 0);
        if (c.bankMode >= 0) {
            EXPECT_EQ(BankWindowState.mode, c.bankMode);
            EXPECT_EQ(BankWindowState.sequence, c.sequence);
        }
        EXPECT_EQ(findOpenWindow(WINDOW_SHOP_WINDOW) != nullptr, c.shopStays);
        EXPECT_EQ(count(bankLine("C")), 0);
        EXPECT_TRUE(sent.empty()) << sent.front();
    }
}

// Every way the window closes sends "C" exactly once, with the opening's
// sequence and object, and the bank's own type is forgotten.
TEST_F(BankWindowTest, EveryClosePathSendsCOnce)
{
    struct Case {
        const char* name;
        int clickX, clickY;      // a press inside the window, or -1
        void (*other)(void);
    };
    const Case cases[] = {
        {"OK", 480, 312, nullptr},
        {"close button", 550, 12, nullptr},
        {"walk-away", -1, -1, [] { NpcWindowTest::standOn(NPC_CELL_X + 2, NPC_CELL_Y); }},
        {"changed type", -1, -1, [] { ServerWindowState.type = 33; }},
        {"close order", -1, -1, [] { closeOrder(23, 60, OBJECT); }},
        {"another group's window", -1, -1,
         [] { openServerWindow(6, 0, 326, 3003, shopBuyText({{"Bread", 27001, 10}}).c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeAllWindows();
        resetServerWindowType();
        standOn(NPC_CELL_X, NPC_CELL_Y);
        openBank();
        ASSERT_NE(bank(), nullptr);
        if (c.clickX >= 0)
            clickAndPass(bank()->x + c.clickX, bank()->y + c.clickY);
        else
            c.other();
        for (int f = 0; f < 3; ++f)
            pass();
        EXPECT_EQ(bank(), nullptr);
        EXPECT_EQ(count(bankLine("C")), 1);
        EXPECT_NE(ServerWindowState.type, 23);
    }
}

TEST_F(BankWindowTest, GoldPadMaximaAreNeverBelowZero)
{
    struct Case {
        int carried, stored;
        int deposit, withdraw;
    };
    const Case cases[] = {
        {950000, 100000, 900000, 50000},
        {0, 0, 0, 0},
        {1200000, 10, 999990, 0},   // the server reports more than the limit
        {10, 1500000, 0, 999990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        PlayerRecord.gold = c.carried;
        storedGold = c.stored;
        EXPECT_EQ(bankDepositMaximum(), c.deposit);
        EXPECT_EQ(bankWithdrawMaximum(), c.withdraw);
    }
}

// Double clicks store into the first empty row or take into the first empty
// bag slot; with no room there is only the refusal sound.
TEST_F(BankWindowTest, DoubleClicksMoveToTheFirstFreePlaceOrRefuse)
{
    std::vector<BankItemGroup> full(20);
    for (int r = 0; r < 20; ++r) {
        full[r].graphic = 26100 + r;
        full[r].count = 0;
    }
    bagItem(8);
    openBank(23, full);
    doubleClick(cellX(0, true), cellY(0));
    EXPECT_TRUE(sent.empty());
    if (soundOn) {
        EXPECT_EQ(sounds(BANK_SOUND_REFUSED), 1);
    }

    // A free row 2: the own item goes there; a stored item to bag slot 9.
    BankColumns[BANK_STORED_COLUMN].rows[2].used = 0;
    sent.clear();
    doubleClick(cellX(0, true), cellY(0));
    EXPECT_EQ(count(bankLine("I|8|102|-1")), 1);
    sent.clear();
    doubleClick(cellX(4, false), cellY(4));
    EXPECT_EQ(count(bankLine("I|104|9|-1")), 1);
    // A stack going to an empty bag slot asks for the amount first; closing
    // the bank closes that dialog too.
    BankColumns[BANK_STORED_COLUMN].rows[5].count = 3;
    sent.clear();
    doubleClick(cellX(5, false), cellY(5));
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(passUntilOpen(WINDOW_AMOUNT_DIALOG));
    EXPECT_EQ(amountDialogState()->ownerWindow, WINDOW_BANK_WINDOW);
    requestWindowClose(WINDOW_BANK_WINDOW);
    for (int f = 0; f < 3; ++f)
        pass();
    EXPECT_EQ(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr);
    EXPECT_EQ(count(bankLine("C")), 1);
}

// A bag item that may not be stored is marked, gets no drop cell over the
// stored grid and sends nothing when dropped there.
TEST_F(BankWindowTest, ANotStorableDragSendsNothing)
{
    bagItem(8, ITEM_NOT_STORABLE);
    bagItem(9);
    openBank();
    EXPECT_EQ(countOf(23040), 1);
    struct Case {
        int slot;
        bool sends;
    };
    const Case cases[] = {{8, false}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        sent.clear();
        int cell = c.slot - 8;
        // Picked up by one click, put down by the next.
        clickAndPass(cellX(cell, true), cellY(cell));
        onMouseMove(cellX(3, false), cellY(3));
        pass();
        clickAndPass(cellX(3, false), cellY(3));
        pass();
        EXPECT_EQ(count(bankLine(c.slot == 9 ? "I|9|103|-1" : "I|8|103|-1")), c.sends ? 1 : 0);
        if (!c.sends) {
            EXPECT_TRUE(sent.empty());
        }
    }
}

// A right press pages the description of the hovered item and wraps after
// its last page.
TEST_F(BankWindowTest, RightPressesPageDescriptions)
{
    bagItem(8, 0, 2);
    openBank();
    int x = cellX(0, true), y = cellY(0);
    onMouseMove(x, y);
    pass();
    EXPECT_EQ(BankWindowState.popupPage, 0);
    const int pages[] = {1, 0, 1};
    for (int expected : pages) {
        onMouseMove(x, y);
        onRightButtonDown(x, y);
        pass();
        onRightButtonUp(x, y);
        pass();
        EXPECT_EQ(BankWindowState.popupPage, expected);
    }
    // Another cell starts at page 0 again.
    bagItem(9, 0, 2);
    onMouseMove(cellX(1, true), cellY(1));
    pass();
    EXPECT_EQ(BankWindowState.popupPage, 0);
}

// The pads through the window: the maximum key stops at the limit the
// other side leaves, OK sends the amount and empties the pad.
TEST_F(BankWindowTest, GoldPadsSendClampedAmounts)
{
    PlayerRecord.gold = 950000;
    openBank();
    storedGold = 100000;
    struct Case {
        int tabX;        // the tab, from the window's corner
        int pad;
        const char* line;
    };
    const Case cases[] = {
        {469, BANK_C_DEPOSIT_PAD, "G|900000"},
        {197, BANK_C_WITHDRAW_PAD, "D|50000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clickAndPass(bank()->x + c.tabX + 40, bank()->y + 271);
        ControlInstance* pad = windowControl(bank(), c.pad);
        ASSERT_NE(pad, nullptr);
        ASSERT_EQ(pad->active, 1);
        int padX = bank()->x + pad->x, padY = bank()->y + pad->y;
        clickAndPass(padX + 87, padY + 47);   // the maximum key
        EXPECT_EQ(pad->value, c.pad == BANK_C_DEPOSIT_PAD ? 900000 : 50000);
        sent.clear();
        clickAndPass(padX + 58, padY + 67);   // OK
        EXPECT_EQ(count(bankLine(c.line)), 1);
        EXPECT_EQ(pad->value, 0);
    }
}

// Pets go by double click: an own pet to the first empty stored row, a
// stored pet to the first pet order position whose record is empty.
TEST_F(BankWindowTest, PetDoubleClicksMoveToTheFirstFreePlace)
{
    PetRecord[2].present = 1;
    snprintf(PetRecord[2].ownName, sizeof PetRecord[2].ownName, "Rex");
    PetOrderKeys[0] = {1, 2, 0};
    PetOrderKeys[1] = {1, 0, 0};
    std::vector<BankPetGroup> pets(2);
    pets[1].name = "Kept";
    pets[1].level = 4;
    ASSERT_EQ(openServerWindow(23, 0, SEQUENCE, OBJECT, bankAllText({}, pets, 0).c_str()), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_BANK_WINDOW));
    clickAndPass(bank()->x + 383 + 40, bank()->y + 271);   // the pets tab
    EXPECT_TRUE(hasText("Rex"));
    EXPECT_TRUE(hasText("Kept"));
    sent.clear();
    doubleClick(bank()->x + 297 + 120, bank()->y + 53 + 35);
    EXPECT_EQ(count(bankLine("P|2|100")), 1);
    sent.clear();
    doubleClick(bank()->x + 25 + 120, bank()->y + 122 + 35);
    EXPECT_EQ(count(bankLine("P|101|0")), 1);
    // Hovering a stored pet shows its detail panel.
    onMouseMove(bank()->x + 25 + 120, bank()->y + 122 + 35);
    pass();
    EXPECT_EQ(BankWindowState.popupKey, 301);
}

} // namespace
