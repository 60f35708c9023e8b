// A golden picture of the item description box: a shop row's title with its
// count, description lines whose colour code carries into the next line, the
// footer of goods the player cannot equip, over the box's frame.
#include "client_display_start.h"
#include "golden_compare.h"
#include "golden_frame.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "core/init_game.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/item_popup.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

char Lines[8][ITEM_POPUP_LINE_SIZE];

int shopRow(int row, ItemPopupRecord* out)
{
    *out = ItemPopupRecord{BIG5("長劍"), "", 0x200, &Lines[0][0], 1, 3, 0};
    return row == 0;
}

class GoldenItemPopup : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4));
        ASSERT_NO_FATAL_FAILURE(startClientDisplay());
        started = true;
        createFonts(0);
        requestPalette(0, 1);
        for (int i = 0; i < 4; ++i)
            updatePaletteFade();
    }
    void TearDown() override
    {
        releaseWindows();
        if (started)
            shutdownGame();
        platShutdown();
        TempFolderTest::TearDown();
    }
    bool started = false;
};

TEST_F(GoldenItemPopup, AShopRowWithCountColouredLinesAndFooter)
{
    strcpy(Lines[0], BIG5("一把長劍。"));
    strcpy(Lines[1], "Attack $4+12");
    strcpy(Lines[2], "carried colour");
    strcpy(Lines[4], "$0Weight 3");
    ItemPopupSources.shopItem = shopRow;
    onMouseMove(400, 300);
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    putSprite(0, 0, 3, 245410, 0, nullptr);
    showShopItemInfo(0, 0, 1);
    clearBackBuffer();
    renderAndCompare("item_popup_shop.png");
}

} // namespace
