// Golden pictures of the shop window on the sample data: the buy list with
// a good the player cannot equip, the sell list with two chosen items over
// the bag grid, the give row, and the confirmation panel of a purchase.
#include "client_display_start.h"
#include "golden_compare.h"
#include "golden_window_fixture.h"
#include "golden_frame.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "core/init_game.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_openers.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

class GoldenShopWindow : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        setDefaultWindowPositions();
        onMouseMove(630, 470);
        memset(ItemRecord, 0, sizeof ItemRecord);
        PlayerRecord.gold = 12345;
    }
    void open(int type, int mode, const char* text)
    {
        ServerWindowState.type = type;
        readShopText(mode, text);
        ShopState.shopType = type;
        ASSERT_NE(openWindow(WINDOW_SHOP_WINDOW), nullptr);
    }
    void bagItem(int slot, int icon, int count)
    {
        ItemRecordData& item = ItemRecord[slot];
        item.used = 1;
        snprintf(item.name, sizeof item.name, "Bag%d", slot);
        item.graphic = icon;
        item.count = count;
        item.value3 = 700;
        item.pageCount = 1;
    }
    void click(int x, int y)
    {
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        frame();
        onMouseMove(630, 470);
    }
    void show(const char* picture)
    {
        frame();
        frame();
        clearBackBuffer();
        renderAndCompare(picture);
    }
};

TEST_F(GoldenShopWindow, BuyList)
{
    open(6, SHOP_BUY,
         "100002|Trader|Welcome to my shop|Not enough gold|No room|Herb|27001|12|Heals a little|1|10|"
         "Long Sword of the Northern Hills|27002|450|Sharp|0|1|Bread|27003|3|Soft|1|20");
    ShopItemRecord[0].count = 3;
    refreshShopRows();
    show("shop_buy_list.png");
}

TEST_F(GoldenShopWindow, SellListWithChosenItems)
{
    bagItem(9, 27001, 3);
    bagItem(12, 27002, 0);
    bagItem(14, 27004, 0);
    open(7, SHOP_SELL,
         "100002|Buyer|What will you sell?|Herb|3|27001|8|9|0||Green|3|0|Sword|1|27002|200|12|512|Blade|Edge|1|0|"
         "Stone|1|27004|1|14|0||Grey|0|0");
    addShopChosenSlot(9);
    addShopChosenSlot(12);
    show("shop_sell_chosen.png");
}

TEST_F(GoldenShopWindow, GiveRow)
{
    bagItem(8, 27005, 4);
    open(31, SHOP_GIVE, "100002|Postman|1|Bring me letters|None left|Enough|Too poor|5|700|Letter|Sealed|4|27005|10|6");
    ShopState.give.giveCount = 2;
    refreshShopRows();
    show("shop_give_row.png");
}

TEST_F(GoldenShopWindow, ConfirmationPanel)
{
    open(6, SHOP_BUY, "100002|Trader|Welcome|Not enough gold|No room|Herb|27001|12|Heals|1|10|Rope|27003|30|Long|1|5");
    ShopItemRecord[0].count = 2;
    ShopItemRecord[1].count = 1;
    refreshShopRows();
    WindowInstance* w = shopWindow();
    click(w->x + 294 + 30, w->y + 333 + 8);
    ASSERT_EQ(shopControl(SHOP_C_CONFIRM)->active, 1);
    show("shop_confirmation.png");
}

} // namespace
