// The demo's family feed box against the scripted server: its opening WN
// reaches the client's receive path and the box opens after its effect; a
// double click sends the item into the first free row with the box's
// sequence number and object, and the script's answer empties the bag slot
// (the trade's own side with it); the close button sends nothing more.
#include "demo_script.h"
#include "net_fixture.h"

#include "base/action.h"
#include "base/options.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/feed_box_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/trade_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

class FeedBoxServer : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        InitActionList();
        setDefaultWindowPositions();
        WalkState.playerX = 20;
        WalkState.playerY = 15;
        WalkState.worldX = (float)(20 * WORLD_UNITS_PER_CELL);
        WalkState.worldY = (float)(15 * WORLD_UNITS_PER_CELL);
        ItemMoveSetting = 1;
    }
    void TearDown() override
    {
        releaseWindows();
        NetTest::TearDown();
    }
    void frame()
    {
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        pumpNetwork();
        runWindowFrame();
        RunActions();
        MouseState.events = 0;
    }
    bool frames(const std::function<bool()>& done) { return runFramesUntil([this] { frame(); }, done); }
    void press(int x, int y, bool twice)
    {
        onMouseMove(x, y);
        if (twice)
            onLeftButtonDoubleClick(x, y);
        else
            onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        frame();
    }
};

TEST_F(FeedBoxServer, TheDemoBoxTakesAnItemByDoubleClick)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(demoScriptWithout({"map "})));
    ItemRecord[9].used = 1;
    ItemRecord[9].graphic = 27001;
    ItemRecord[9].kind = 3;
    copyBagItemsToTrade(TRADE_OWN);
    // The box's first row holds the feed the opening text names.
    memset(BankColumns, 0, sizeof BankColumns);
    BankColumns[BANK_STORED_COLUMN].rows[0].used = 1;
    BankColumns[BANK_STORED_COLUMN].rows[0].graphic = 27003;

    std::string opening = demoRuleActions("on PI 20 15 0");
    ASSERT_FALSE(opening.empty());
    push(opening);
    ASSERT_TRUE(frames([] { return findOpenWindow(WINDOW_FEED_BOX_WINDOW) != nullptr; }));
    EXPECT_EQ(ServerWindowState.type, FEED_BOX_SERVER_TYPE);
    EXPECT_EQ(FeedBoxState.sequence, 301);
    EXPECT_EQ(FeedBoxState.object, 1011);

    // Bag cell 1 (slot 9): picked up, then the double click.
    int x = 20 + 286 + 12 + 50 + 24, y = 82 + 27 + 39 + 24;
    press(x, y, false);
    press(x, y, true);
    ASSERT_TRUE(frames([&] { return receivedNamed("WN").size() == 1 && ItemRecord[9].used == 0; }));
    std::vector<ReceivedCall> replies = receivedNamed("WN");
    ASSERT_EQ(replies[0].argCount(), 6u);
    EXPECT_EQ(replies[0].ints[2], 301);
    EXPECT_EQ(replies[0].ints[3], 1011);
    EXPECT_EQ(replies[0].ints[4], 0);
    std::string text = replies[0].texts[5];
    unescapeFieldText(text.data());
    EXPECT_STREQ(text.c_str(), "I|9|101|-1") << "into the first free row";
    EXPECT_EQ(TradeItems[TRADE_OWN][1].used, 0) << "the trade's own side follows the bag";
    ASSERT_TRUE(frames([] { return findOpenWindow(WINDOW_FEED_BOX_WINDOW) != nullptr; }))
        << "the box's refresh keeps it open";

    // The close button: no reply, the type ends.
    press(20 + 547 + 5, 82 + 9 + 5, false);
    ASSERT_TRUE(frames([] { return findOpenWindow(WINDOW_FEED_BOX_WINDOW) == nullptr; }));
    for (int i = 0; i < 5; ++i)
        frame();
    // Whatever the close queued has left for the server.
    ASSERT_TRUE(frames([] { return SendBuffer.count == 0; }));
    EXPECT_EQ(receivedNamed("WN").size(), 1u);
    EXPECT_EQ(ServerWindowState.type, -1);
}

} // namespace
