// The family feed box: opened by the dispatcher through its ten-frame
// effect, which opens the box only while the server still wants it; items
// go from the bag into the box by double click or drag, refused kinds and
// unstorable items send nothing; the box closes with the server's type and
// takes its amount dialog with it.
#include "npc_window_fixture.h"

#include "base/options.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "ui/amount_dialog.h"
#include "ui/drag_drop.h"
#include "ui/item_drag.h"
#include "ui/window_table.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/feed_box_window.h"
#include "ui_npc/server_window_open.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum { SEQUENCE = 50, OBJECT = 1001 };

class FeedBox : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        resetGameModel();
        resetServerWindowType();
        setDefaultWindowPositions();
        memset(BankColumns, 0, sizeof BankColumns);
        ItemMoveSetting = 1;   // the amount dialog only with Ctrl
        // The box's rows come from the fixtures: every text opens the box
        // and leaves the stored column as the case set it.
        ServerWindowOpeners.parseBankText = [](const char*) { return 1; };
    }
    void TearDown() override
    {
        ItemDragHooks.storageRow = nullptr;
        NpcWindowTest::TearDown();
    }
    static void bagItem(int slot, int kind, int flags, int count = 0)
    {
        ItemRecordData& item = ItemRecord[slot];
        item.used = 1;
        item.kind = kind;
        item.flags = (uint16_t)flags;
        item.count = count;
        item.graphic = 27001;
        snprintf(item.name, sizeof item.name, "item%d", slot);
    }
    static void storedRow(int row, int count = 3)
    {
        StoredItemRecord& r = BankColumns[BANK_STORED_COLUMN].rows[row];
        r.used = 1;
        r.graphic = 27002;
        r.count = count;
    }
    // The dispatcher opens the box and its effect runs out.
    void openBox(void)
    {
        ASSERT_EQ(openServerWindow(FEED_BOX_SERVER_TYPE, 0, SEQUENCE, OBJECT, "box"), 1);
        ASSERT_TRUE(passUntilOpen(WINDOW_FEED_BOX_WINDOW));
        sent.clear();
    }
    // Screen centres of bag cell n and feed box row n.
    static int bagX(int n) { return 20 + 286 + 12 + 50 * (n % 5) + 24; }
    static int storeX(int n) { return 20 + 14 + 12 + 50 * (n % 5) + 24; }
    static int cellY(int n) { return 82 + 27 + 39 + 52 * (n / 5) + 24; }
    void doubleClick(int x, int y)
    {
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        pass();
        onLeftButtonDoubleClick(x, y);
        onLeftButtonUp(x, y);
        pass();
        pass();
    }
    // Picks the item up at one point and puts it down at another.
    void drag(int fromX, int fromY, int toX, int toY)
    {
        onMouseMove(fromX, fromY);
        onLeftButtonDown(fromX, fromY);
        pass();
        onLeftButtonUp(fromX, fromY);
        pass();
        onMouseMove(toX, toY);
        pass();
        onLeftButtonDown(toX, toY);
        pass();
        onLeftButtonUp(toX, toY);
        pass();
        pass();
    }
    static std::string moveLine(int from, int to, int amount)
    {
        char text[64], escaped[64];
        snprintf(text, sizeof text, "I|%d|%d|%d", from, to, amount);
        escapeFieldText(text, escaped, sizeof escaped);
        return sentLine("WN", {NPC_CELL_X, NPC_CELL_Y, SEQUENCE, OBJECT, 0}) + formatStringArg(escaped);
    }
};

TEST_F(FeedBox, TheOpeningEffectKeepsTheTypeAndOpensOnlyWhileTheServerWantsTheBox)
{
    // The effect runs: the box counts as opening, the type stays recorded
    // and a refresh starts no second effect.
    ASSERT_EQ(openServerWindow(FEED_BOX_SERVER_TYPE, 0, SEQUENCE, OBJECT, "box"), 1);
    EXPECT_EQ(isServerWindowOpening(WINDOW_FEED_BOX_WINDOW), 1);
    for (int i = 0; i < 5; ++i)
        pass();
    EXPECT_EQ(openServerWindow(FEED_BOX_SERVER_TYPE, 0, 60, 2002, "again"), 1);
    EXPECT_EQ(ServerWindowState.type, FEED_BOX_SERVER_TYPE);
    EXPECT_EQ(ServerWindowState.sequence, SEQUENCE) << "a refresh keeps the first opening";
    int frames = runUntil([] {
        runWindowFrame();
        return findOpenWindow(WINDOW_FEED_BOX_WINDOW) != nullptr ? 1 : 0;
    }, 20);
    EXPECT_LE(frames, 7) << "one effect of eleven frames, not a second";
    ASSERT_NE(findOpenWindow(WINDOW_FEED_BOX_WINDOW), nullptr);
    EXPECT_EQ(WindowSlot[WINDOW_FEED_BOX_WINDOW].x, 20) << "the table's x of 300 lies past the screen's edge";
    EXPECT_EQ(findOpenWindow(WINDOW_FEED_BOX_WINDOW)->x, 20);
    EXPECT_EQ(isServerWindowOpening(WINDOW_FEED_BOX_WINDOW), 0);
    EXPECT_EQ(FeedBoxState.sequence, SEQUENCE);
    EXPECT_EQ(sounds(56), soundOn ? 1 : 0);

    struct Case {
        const char* what;
        void (*during)(void);
        int opens;
        int sequence;
    };
    const Case cases[] = {
        {"a close order", [] { resetServerWindowType(); }, 0, 0},
        {"a forced close to a shop", [] { openServerWindow(6, 0, 326, 77, "shop"); }, 0, 0},
        {"a forced close to another feed box",
         [] { openServerWindow(FEED_BOX_SERVER_TYPE, 0, 388, 3003, "box"); }, 1, 388},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        releaseWindows();
        resetServerWindowType();
        // A place on the screen is kept.
        WindowSlot[WINDOW_FEED_BOX_WINDOW].x = 40;
        ASSERT_EQ(openServerWindow(FEED_BOX_SERVER_TYPE, 0, SEQUENCE, OBJECT, "box"), 1);
        pass();
        c.during();
        sent.clear();
        for (int i = 0; i < 14; ++i)
            pass();
        EXPECT_EQ(findOpenWindow(WINDOW_FEED_BOX_WINDOW) != nullptr, c.opens == 1);
        if (c.opens) {
            EXPECT_EQ(FeedBoxState.sequence, c.sequence) << "the sequence recorded when the effect ends";
            EXPECT_EQ(findOpenWindow(WINDOW_FEED_BOX_WINDOW)->x, 40);
        }
        EXPECT_TRUE(sent.empty()) << "nothing is sent";
    }
}

TEST_F(FeedBox, DoubleClicksFillTheFirstFreeRowWithStorableItemsOnly)
{
    storedRow(0);
    storedRow(1);
    struct Case {
        const char* what;
        int kind, flags;
        bool moves;
    };
    const Case cases[] = {
        {"a plain item", 3, 0, true},
        {"kind 54 is marked but taken", 54, 0, true},
        {"kind 38", 38, 0, false},
        {"kind 52", 52, 0, false},
        {"not storable (0x20)", 3, 0x20, false},
        {"not storable (0x40)", 3, 0x40, false},
    };
    openBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        memset(ItemRecord, 0, sizeof ItemRecord);
        bagItem(10, c.kind, c.flags);
        sent.clear();
        doubleClick(bagX(2), cellY(2));
        EXPECT_EQ(sent.size(), c.moves ? 1u : 0u);
        if (c.moves && !sent.empty()) {
            EXPECT_EQ(sent[0], moveLine(10, 102, -1));
        }
        EXPECT_EQ(getDragKind(), 0);
    }
    // The marks: the overlay under kinds 38, 52, 54 and unstorable items.
    memset(ItemRecord, 0, sizeof ItemRecord);
    bagItem(8, 38, 0);
    bagItem(9, 54, 0);
    bagItem(10, 3, 0x40);
    bagItem(11, 3, 0);
    pass();
    EXPECT_EQ(countOf(FEED_BOX_MARK_GRAPHIC), 3);

    // A full box takes nothing.
    for (int row = 0; row < 20; ++row)
        storedRow(row);
    sent.clear();
    doubleClick(bagX(3), cellY(3));
    EXPECT_TRUE(sent.empty());
}

// The drag's reader of stored rows, as the bank installs it.
int storedRowIcon(int row, int* graphic)
{
    const StoredItemRecord& r = BankColumns[BANK_STORED_COLUMN].rows[row];
    *graphic = r.graphic;
    return r.used == 1;
}

TEST_F(FeedBox, DragsIntoTheBoxRefuseKind38AndMoveRows)
{
    ItemDragHooks.storageRow = storedRowIcon;
    bagItem(8, 38, 0);
    bagItem(9, 3, 0);
    storedRow(4);
    openBox();
    drag(bagX(0), cellY(0), storeX(6), cellY(6));
    EXPECT_TRUE(sent.empty()) << "kind 38 stays in the bag";
    drag(bagX(1), cellY(1), storeX(6), cellY(6));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], moveLine(9, 106, -1));
    sent.clear();
    // A row dragged onto another row moves there; onto itself, nothing.
    drag(storeX(4), cellY(4), storeX(4), cellY(4));
    EXPECT_TRUE(sent.empty());
    drag(storeX(4), cellY(4), storeX(7), cellY(7));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], moveLine(104, 107, -1));
}

TEST_F(FeedBox, ClosesWithTheServerTypeAndTakesItsAmountDialog)
{
    ItemMoveSetting = 0;   // a stack asks for its amount
    bagItem(12, 3, 0, 5);
    openBox();
    doubleClick(bagX(4), cellY(4));
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(runUntil([] {
        runWindowFrame();
        return findOpenWindow(WINDOW_AMOUNT_DIALOG) != nullptr ? 1 : 0;
    }, 20));
    // The close button: the box and its dialog go, no reply, the type ends.
    clickAndPass(20 + 547 + 5, 82 + 9 + 5);
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_FEED_BOX_WINDOW), nullptr);
    EXPECT_EQ(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_TRUE(sent.empty());

    // Another type recorded: the box closes on its next frame, silently.
    openBox();
    ServerWindowState.type = 6;
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_FEED_BOX_WINDOW), nullptr);
    EXPECT_EQ(ServerWindowState.type, 6) << "another window's type stays";
    EXPECT_TRUE(sent.empty());

    // Walking a cell away closes it too.
    resetServerWindowType();
    openBox();
    standOn(NPC_CELL_X + 2, NPC_CELL_Y);
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_FEED_BOX_WINDOW), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
}

} // namespace
