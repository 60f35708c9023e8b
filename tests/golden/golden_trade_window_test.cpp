// Golden pictures of the trade window on the sample data: the editing
// layout with an offered item and the bag beside it, and the shown layout
// with the partner's offer on the left and the own offer slid over the bag.
#include "golden_frame.h"
#include "golden_window_fixture.h"

#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "model/game_model.h"
#include "ui/window_requests.h"
#include "ui_npc/trade_data.h"
#include "ui_npc/trade_window.h"

#include <cstdio>
#include <cstring>

namespace {

// Builds one trade scene and compares two states of it with stored pictures. SetUp fills the bag,
// starts a trade with a partner, waits for the window and offers two bag items and some gold. Each
// test then changes the trade state if it needs to and calls show, which renders the settled
// frame.
class GoldenTradeWindow : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        ASSERT_EQ(InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]), ANIME_INIT_OK);
        setDefaultWindowPositions();
        onMouseMove(630, 470);
        memset(ItemRecord, 0, sizeof ItemRecord);
        memset(PetRecord, 0, sizeof PetRecord);
        memset(ItemBusyCount, 0, sizeof ItemBusyCount);
        memset(&TradeState, 0, sizeof TradeState);
        snprintf(PlayerRecord.name, sizeof PlayerRecord.name, "Hero");
        PlayerRecord.gold = 12345;
        // Fills every second slot from 8 to 16: i = 1 gives slot 10 a stack of 7, and i = 3 leaves
        // slot 14 without the tradeable flag.
        for (int i = 0; i < 5; ++i) {
            ItemRecordData& item = ItemRecord[8 + i * 2];
            item.used = 1;
            item.graphic = 27000 + i;
            item.count = i == 1 ? 7 : 0;
            item.flags = i == 3 ? 0 : TRADE_ITEM_TRADEABLE;
            snprintf(item.name, sizeof item.name, "Bag %d", i);
        }
        resetTrade("Partner");
        // The window opens during a later frame, so up to 20 are run; the bound turns a missing
        // window into a failure, not a hang.
        for (int i = 0; i < 20 && findOpenWindow(WINDOW_TRADE_WINDOW) == nullptr; ++i)
            frame();
        ASSERT_NE(findOpenWindow(WINDOW_TRADE_WINDOW), nullptr);
        ASSERT_EQ(assignTradeItemSlot(0, 10), 1);
        ASSERT_EQ(assignTradeItemSlot(1, 16), 1);
        TradeState.ownGold = 300;
    }
    void show(const char* picture)
    {
        // Each frame clears the display queue first, so only the second one's drawing reaches the
        // picture.
        frame();
        frame();
        clearBackBuffer();
        renderAndCompare(picture);
    }
};

TEST_F(GoldenTradeWindow, Editing)
{
    show("trade_editing.png");
}

TEST_F(GoldenTradeWindow, Shown)
{
    TradeItemRecord& herb = TradeItems[TRADE_PARTNER][2];
    herb.used = 1;
    herb.graphic = 27006;
    herb.count = 3;
    TradeState.partnerGold = 50;
    TradeState.partnerState = 1;
    TradeState.ownState = 1;
    // Both states are now 1; frames run until the slide reaches step 3, at most 40.
    for (int i = 0; i < 40 && TradeWindowState.slideStep != 3; ++i)
        frame();
    ASSERT_EQ(TradeWindowState.slideStep, 3);
    show("trade_shown.png");
}

} // namespace
