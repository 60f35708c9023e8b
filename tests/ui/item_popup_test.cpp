// The item description box: where it appears, its title and colours by the
// item's flags, the shop's count and footer, and what it queues.
#include "window_test_table.h"

#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/item_moves.h"
#include "ui/item_popup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class ItemPopup : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (int slot : {9, 10}) {
            ItemRecord[slot].used = 1;
            snprintf(ItemRecord[slot].name, sizeof ItemRecord[slot].name, "Item%d", slot);
            strcpy(ItemRecord[slot].secondName, "Other");
            strcpy(ItemRecord[slot].description[0], "first");
            strcpy(ItemRecord[slot].description[8], "second page");
        }
    }
    // One frame with the mouse at (x, y) running fn; the texts of run 5.
    std::vector<QueuedText> showAt(int x, int y, const std::function<void()>& fn)
    {
        MouseState.x = x;
        MouseState.y = y;
        frame(fn);
        std::vector<QueuedText> run5;
        for (const QueuedText& t : queuedTexts())
            if (t.run == ITEM_POPUP_TEXT_RUN && !t.text.empty())
                run5.push_back(t);
        return run5;
    }
};

// The box is placed by the mouse when the item changes and then stays.
TEST_F(ItemPopup, IsPlacedByTheMouseOncePerItem)
{
    struct Step {
        std::function<void()> show;
        int mouseX, mouseY;
        int x, y;
    };
    const Step steps[] = {
        {[] { showItemInfo(9, 0); }, 500, 400, 243, 226},
        {[] { showItemInfo(10, 0); }, 100, 100, 160, 160},
        {[] { showItemInfo(10, 0); }, 600, 470, 160, 160},   // the same item: it stays
        {[] { showItemInfo(9, 0); }, 319, 239, 379, 299},    // back to 9: the mouse again
        {[] { showItemInfo(9, 1); }, 320, 240, 379, 299},    // another page of the same item
    };
    int k = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(k++);
        std::vector<QueuedText> texts = showAt(s.mouseX, s.mouseY, s.show);
        EXPECT_EQ(itemPopupX, s.x);
        EXPECT_EQ(itemPopupY, s.y);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].x, s.x + 10);
        EXPECT_EQ(texts[0].y, s.y + 10);
    }
}

TEST_F(ItemPopup, TitleAndColourFollowTheItemsFlags)
{
    struct Case {
        int flags;
        const char* title;
        int colour;
    };
    const Case cases[] = {
        {0, "Item9", 0},
        {ITEM_NAME_COLOURED, "Item9", 1},
        {ITEM_SECOND_NAME_SHOWN | ITEM_NAME_COLOURED, "Other", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ItemRecord[9].flags = (uint16_t)c.flags;
        std::vector<QueuedText> texts = showAt(100, 100, [] { showItemInfo(9, 1); });
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, c.title);
        EXPECT_EQ(texts[0].colour, c.colour);
        EXPECT_EQ(texts[0].font, 12);
        EXPECT_EQ(texts[1].text, "second page");
        EXPECT_EQ(texts[1].y, 160 + 22);
    }
    // A slot without an item and a page the item lacks.
    EXPECT_TRUE(showAt(100, 100, [] { showItemInfo(11, 0); }).empty());
    EXPECT_EQ(showAt(100, 100, [] { showItemInfo(9, 2); }).size(), 1u) << "the title alone";
}

struct ShopRow {
    int flags, count, canEquip;
};
ShopRow TheShopRow;
char ShopLines[16][ITEM_POPUP_LINE_SIZE];

int readShopRow(int row, ItemPopupRecord* out)
{
    if (row != 2)
        return 0;
    *out = ItemPopupRecord{"Sword", "Blade", TheShopRow.flags, &ShopLines[0][0], 2, TheShopRow.count,
                           TheShopRow.canEquip};
    return 1;
}

TEST_F(ItemPopup, ShopGoodsShowTheirCountAndWhetherTheyCanBeEquipped)
{
    ItemPopupSources.shopItem = readShopRow;
    strcpy(ShopLines[0], "sharp");
    const std::string footer = utf8Of(BIG5("＊現在無法裝備"), CP_BIG5);
    struct Case {
        ShopRow row;
        int markFlag;
        std::vector<std::string> texts;
        std::vector<int> colours;
    };
    const Case cases[] = {
        {{0, 3, 1}, 1, {"Sword(3)", "sharp"}, {0, 0}},
        {{0, 1, 1}, 1, {"Sword", "sharp"}, {0, 0}},
        {{ITEM_NAME_COLOURED, 2, 0}, 1, {"Sword(2)", "sharp", footer}, {1, 0, 4}},
        {{ITEM_SECOND_NAME_SHOWN, 5, 0}, 0, {"Blade", "sharp"}, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        TheShopRow = c.row;
        const int mark = c.markFlag;
        std::vector<QueuedText> texts = showAt(100, 100, [mark] { showShopItemInfo(2, 0, mark); });
        std::vector<std::string> got;
        std::vector<int> colours;
        for (const QueuedText& t : texts) {
            got.push_back(t.text);
            colours.push_back(t.colour);
        }
        EXPECT_EQ(got, c.texts);
        EXPECT_EQ(colours, c.colours);
        if (c.texts.size() == 3) {
            EXPECT_EQ(texts[2].y, itemPopupY + 127);
        }
    }
    EXPECT_EQ(ItemPopupKey, ITEM_POPUP_SHOP_KEY + 2);
    // A row the shop does not have, and sources not built yet, show nothing.
    EXPECT_TRUE(showAt(100, 100, [] { showShopItemInfo(3, 0, 1); }).empty());
    EXPECT_TRUE(showAt(100, 100, [] { showStoredItemInfo(0, 0); }).empty());
    EXPECT_TRUE(showAt(100, 100, [] { showRequestedItemInfo(0); }).empty());
}

// Colour codes carry from line to line, starting plain; empty lines are
// skipped; the frame goes under the texts on the popup layer.
TEST_F(ItemPopup, DrawsLinesWithCarriedColoursAndItsFrame)
{
    loadEdition(4);
    char lines[4][31] = {"$2red", "still red", "", "$0plain"};
    CarriedTextColour = 3;
    std::vector<QueuedText> texts = showAt(0, 0, [&] {
        drawItemInfoPopup(40, 50, nullptr, 0, &lines[0][0], 31, 4, nullptr, 0);
    });
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].colour, 2);
    EXPECT_EQ(texts[1].text, "still red");
    EXPECT_EQ(texts[1].colour, 2);
    EXPECT_EQ(texts[1].y, 50 + 22 + 13);
    EXPECT_EQ(texts[2].y, 50 + 22 + 39);
    EXPECT_EQ(texts[2].colour, 0);
    std::vector<const DisplayEntry*> frames = entriesOf(ITEM_POPUP_FRAME);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(layerOfEntry(frames[0]), ITEM_POPUP_LAYER);
    EXPECT_EQ(frames[0]->hitMode, 1);
    EXPECT_TRUE(frames[0]->params.flags & DRAW_NO_FADE);
}

} // namespace
