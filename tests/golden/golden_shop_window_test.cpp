// Golden pictures of the shop window on the sample data: the buy list with
// a good the player cannot equip, the sell list with two chosen items over
// the bag grid, the give row, and the confirmation panel of a purchase; and
// the demo craftsman's windows, whose texts, counts and prices each keep
// clear of the others.
#include "client_display_start.h"
#include "datagen/dg_sample_set.h"
#include "drawn_boxes.h"
#include "golden_compare.h"
#include "golden_window_fixture.h"
#include "golden_frame.h"
#include "name_band.h"
#include "sample_data.h"
#include "screen_cover.h"
#include "temp_folder.h"

#include "base/action.h"
#include "core/init_game.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_openers.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
    // The picture, after checking that no two texts or digit fields drawn
    // at the layer overlap; on the window's layer also that no picture is
    // drawn over them, and that the name's band (the plate's) holds every row
    // the name draws and nothing else.
    void showClear(const char* picture, int layer)
    {
        frame();
        frame();
        EXPECT_EQ(overlappingTextsAt(layer), "") << picture;
        if (layer == WINDOW_DRAW_LAYER) {
            EXPECT_EQ(picturesOverTextsAt(dgMakeSampleSet(4), layer), "") << picture;
            EXPECT_EQ(nameBandFaults(shopWindow(), layer, serverTextTitle()), "") << picture;
        }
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
    frame();
    // The gold and the total on the header's line, in its blanks.
    EXPECT_EQ(screenCoverFaults(openWindowHitAreas()), "");
    show("shop_confirmation.png");
}

// The appraiser's and the repairer's two-line greeting over the chosen
// item's price: each line, the price and the gold apart, the greeting off
// the name's band.
TEST_F(GoldenShopWindow, AppraiseAndRepairGreetings)
{
    const struct {
        int type, mode, slot;
        const char* text;
        const char* picture;
    } cases[] = {
        {20, SHOP_APPRAISE, 8, BIG5("100052|工匠|短劍|7000|40|8|0||一把短劍"), "shop_appraise_chosen.png"},
        {22, SHOP_REPAIR, 11, BIG5("100052|工匠|木盾|27005|100|11|0||一面結實的木盾"), "shop_repair_chosen.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        releaseWindows();
        bagItem(c.slot, 27001, 1);
        open(c.type, c.mode, c.text);
        ASSERT_EQ(addShopChosenSlot(c.slot), 1);
        showClear(c.picture, WINDOW_DRAW_LAYER);
    }
}

// The give confirmation: the held count and the count given stand in the
// header's blanks, clear of its "個", on its line.
TEST_F(GoldenShopWindow, GiveConfirmationCounts)
{
    open(31, SHOP_GIVE,
         BIG5("100052|工匠|0|把野藥草交給我吧。|你沒有野藥草了。|我拿不下了。|你的錢不夠。|1|702|野藥草|"
              "我需要野藥草做藥。|3|27002|3|0"));
    ShopState.give.giveCount = 3;
    refreshShopRows();
    WindowInstance* w = shopWindow();
    click(w->x + 294 + 30, w->y + 333 + 8);
    ASSERT_EQ(shopControl(SHOP_C_CONFIRM)->active, 1);
    frame();
    EXPECT_EQ(screenCoverFaults(openWindowHitAreas()), "");
    showClear("shop_give_confirmation.png", SHOP_CONFIRM_LAYER);
}

// The trade-in row the player cannot pay for: its grey price clear of the
// note under it.
TEST_F(GoldenShopWindow, TradeInShortNote)
{
    open(28, SHOP_TRADE_IN,
         BIG5("100052|工匠|用藥草來換東西吧。|你的藥草不夠。|你的包包放不下了。|701|藥草|短劍|7000|3|1|"
              "三株藥草換一把短劍。"));
    ASSERT_EQ(shopControl(SHOP_C_NOTE)->active, 1);
    showClear("shop_trade_in_short.png", WINDOW_DRAW_LAYER);
}

} // namespace
