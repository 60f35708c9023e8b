// The shop against the scripted server: a purchase and a sale go out as
// their replies and come back as the item and gold updates the server's
// shop script answers with; a cancelled trade-in sends the cancel and
// nothing comes back. Every item is free again afterwards.
#include "net_fixture.h"
#include "shop_texts.h"
#include "temp_folder.h"

#include "base/action.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/connection.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_openers.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

class ShopServer : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        InitActionList();
        // The player's cell, the world position derived from it and the remembered window position
        // all name cell 12, 12, so the player has not moved away from the shop.
        WalkState.playerX = WalkState.playerY = 12;
        WalkState.worldX = WalkState.worldY = (float)(12 * WORLD_UNITS_PER_CELL);
        rememberServerWindowPosition(12, 12);
        // An empty bag makes slot 8 the place where the purchase is awaited, and 10,000 is the
        // base of the gold sums below.
        memset(ItemRecord, 0, sizeof ItemRecord);
        PlayerRecord.gold = 10000;
    }
    void TearDown() override
    {
        releaseWindows();
        NetTest::TearDown();
    }
    // Network input is pumped before the windows run, so an answer that has arrived is seen in the
    // same frame. Mouse events are cleared last, so a click counts for one frame only.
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
    void clickControl(int index)
    {
        ControlInstance* c = shopControl(index);
        // A fatal assertion leaves only this helper; the calling test goes on unless it checks for
        // the failure.
        ASSERT_NE(c, nullptr);
        int x = shopWindow()->x + c->x + c->width / 2, y = shopWindow()->y + c->y + c->height / 2;
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        frame();
    }
    void answerYes()
    {
        // A fixed screen place, not one worked out from the shop window's position.
        onMouseMove(141, 389);
        onLeftButtonDown(141, 389);
        onLeftButtonUp(141, 389);
        frame();
    }
    void open(int type, int (*opener)(const char*), const std::string& text)
    {
        // The type, sequence and object must be set before the opener runs; the replies checked at
        // the end carry the sequence and object back. The window itself appears in a later frame,
        // hence the wait.
        ServerWindowState.type = type;
        ServerWindowState.sequence = 77;
        ServerWindowState.object = 1234;
        ASSERT_EQ(opener(text.c_str()), 1);
        ASSERT_TRUE(frames([] { return shopWindow() != nullptr; }));
        frame();
    }
    int busySum()
    {
        int sum = 0;
        for (int slot = 0; slot < MAX_ITEMS; ++slot)
            sum += ItemBusyCount[slot];
        return sum;
    }
};

TEST_F(ShopServer, PurchaseSaleAndCancelledTradeInAgainstTheScript)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(readWholeFile(TOVI_SOURCE_DIR "/tests/server/shop.script")));

    ASSERT_NO_FATAL_FAILURE(open(6, openShopBuy, shopBuyText({{"Herb", 27001, 10, 10}})));
    clickControl(SHOP_C_PLUS);
    clickControl(SHOP_C_PLUS);
    clickControl(SHOP_C_OK);
    // OK only brings up the confirmation; the chosen count must survive until Yes is answered.
    EXPECT_EQ(ShopItemRecord[0].count, 2);
    EXPECT_EQ(shopControl(SHOP_C_CONFIRM)->active, 1);
    answerYes();
    // Both conditions are awaited together because item and gold may arrive in different frames.
    // Two at 10 take 10,000 to 9,980.
    ASSERT_TRUE(frames([] { return ItemRecord[8].used && PlayerRecord.gold == 9980; }));
    EXPECT_EQ(ItemRecord[8].count, 2);
    EXPECT_EQ(shopWindow(), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);

    // The bought item is copied locally to slot 9, giving the sale a slot different from the
    // purchase's.
    ItemRecord[9] = ItemRecord[8];
    ASSERT_NO_FATAL_FAILURE(open(7, openShopSell, shopSellText({{"Herb", 9, 100}})));
    // One hold on each item slot while the sell window is open; the sum returns to 0 once the sale
    // is answered.
    EXPECT_EQ(busySum(), MAX_ITEMS);
    ASSERT_EQ(addShopChosenSlot(9), 1);
    clickControl(SHOP_C_OK);
    answerYes();
    ASSERT_TRUE(frames([] { return !ItemRecord[9].used && PlayerRecord.gold == 10080; }));
    EXPECT_EQ(busySum(), 0);

    size_t before = receivedNamed("WN").size();
    ASSERT_NO_FATAL_FAILURE(open(28, openShopTradeIn, shopTradeInText(701, "Herb", {{"Salve", 27002, 2, 5}})));
    clickControl(SHOP_C_PLUS);
    clickControl(SHOP_C_CANCEL);
    // Waiting for one more reply than before tells the cancel apart from the replies of the
    // purchase and the sale.
    ASSERT_TRUE(frames([&] { return receivedNamed("WN").size() == before + 1 && shopWindow() == nullptr; }));
    std::vector<ReceivedCall> replies = receivedNamed("WN");
    ASSERT_EQ(replies.size(), 3u);
    // A purchase names the goods' index and count, a sale the bag slot and count, joined by \z.
    // Cancel sends button value 2 and an empty text.
    const struct {
        int buttons;
        const char* text;
    } expected[] = {{0, "0\\z2"}, {0, "9\\z1"}, {2, ""}};
    for (int i = 0; i < 3; ++i) {
        // The argument count is asserted first, since the lines below index up to 5.
        ASSERT_EQ(replies[i].argCount(), 6u) << i;
        EXPECT_EQ(replies[i].ints[2], 77) << i;
        EXPECT_EQ(replies[i].ints[3], 1234) << i;
        EXPECT_EQ(replies[i].ints[4], expected[i].buttons) << i;
        EXPECT_EQ(replies[i].texts[5], expected[i].text) << i;
    }
    EXPECT_EQ(busySum(), 0);
    EXPECT_EQ(PlayerRecord.gold, 10080);
}

} // namespace
