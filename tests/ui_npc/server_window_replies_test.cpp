// Every text a live server window answers with, as its window writes it:
// the formatted answer, then exactly the escapes the window names. Each row
// opens the real window from its server text, plays what the player does
// and compares the bytes of the one WN line sent.
#include "shop_window_fixture.h"

#include "input/text_input.h"
#include "net/payload_fields.h"
#include "ui/window_table.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/catalog_windows.h"
#include "ui_npc/message_board.h"
#include "ui_npc/server_window_open.h"

#include <functional>
#include <ostream>
#include <vector>

namespace {

enum { OBJECT = 1234, SEQUENCE = 77 };

struct ReplyRow {
    const char* window;
    const char* action;
    std::function<void(class ServerWindowReplies&)> play;
    int buttons;
    const char* text;   // what the server receives, before the line's own coding
};

void PrintTo(const ReplyRow& r, std::ostream* os)
{
    *os << r.window << ": " << r.action;
}

class ServerWindowReplies : public ShopWindowTest, public ::testing::WithParamInterface<ReplyRow> {
public:
    void put(int slot, int id = 700, int count = 1) { putShopBagItem(slot, id, count); }
    void shop(int type, int (*opener)(const char*), const std::string& text)
    {
        ASSERT_TRUE(openShop(type, opener, text));
    }
    void confirm()
    {
        clickControl(SHOP_C_OK);
        ASSERT_TRUE(confirmationOn());
        answerYes();
    }
    void catalog(int typeChar, const std::string& text, int id)
    {
        clearCatalogLists();
        for (int i = 0; i < 40; ++i) {
            CatalogListA[i].used = CatalogListB[i].used = 1;
            CatalogListA[i].key = CatalogListB[i].key = i;
            snprintf(CatalogListA[i].name, sizeof CatalogListA[i].name, "S%d", i);
        }
        CatalogInfo.countAB = 40;
        CatalogInfo.countC = 0;
        ASSERT_TRUE(openCatalogServerWindow(typeChar, 0, SEQUENCE, OBJECT, text.c_str()));
        for (int i = 0; i < 20 && findOpenWindow(id) == nullptr; ++i)
            pass();
        pass();
        ASSERT_NE(findOpenWindow(id), nullptr);
    }
    void clickIn(int id, int x, int y)
    {
        WindowInstance* w = findOpenWindow(id);
        ASSERT_NE(w, nullptr);
        clickScreen(w->x + x, w->y + y);
        onMouseMove(639, 479);
        pass();
    }
    // A board page of one post: its fields escaped, the whole once more.
    void board()
    {
        clearMessageBoard();
        const char* fields[] = {"Board", "100052", "0", "0", "Ann", "hello"};
        std::string joined;
        char escaped[256];
        for (const char* f : fields) {
            escapeFieldText(f, escaped, (int)sizeof escaped);
            joined += (joined.empty() ? "" : "|") + std::string(escaped);
        }
        escapeText(joined.c_str(), escaped, (int)sizeof escaped);
        ASSERT_TRUE(openServerWindow(SERVER_TYPE_MESSAGE_BOARD, 0, SEQUENCE, OBJECT, escaped));
        for (int i = 0; i < 20 && findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW) == nullptr; ++i)
            pass();
        pass();
        ASSERT_NE(findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW), nullptr);
    }
    void pressBoard(int index)
    {
        WindowInstance* w = findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW);
        ASSERT_NE(w, nullptr);
        ControlInstance* c = windowControl(w, index);
        ASSERT_NE(c, nullptr);
        clickScreen(w->x + c->x + c->width / 2, w->y + c->y + c->height / 2);
    }
};

// Catalog marks: sale entry 5 of list A marked, nothing else.
std::string fifthMarked()
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += (i ? "|" : "") + std::to_string(i == 5 ? 1 : 0);
    return text;
}

const ReplyRow Rows[] = {
    {"shop", "buy two of row 0 and one of row 3",
     [](ServerWindowReplies& t) {
         t.shop(6, openShopBuy,
                shopBuyText({{"Herb", 27001, 10, 10}, {"Bread", 27002, 5, 10}, {"Rope", 27003, 7, 10},
                             {"Lamp", 27004, 30, 10}}));
         t.clickControl(SHOP_C_PLUS + 0);
         t.clickControl(SHOP_C_PLUS + 0);
         t.clickControl(SHOP_C_PLUS + 3);
         t.confirm();
     },
     0, "0\\z2\\z3\\z1"},
    {"shop", "sell one of slot 9 and five of slot 12",
     [](ServerWindowReplies& t) {
         t.put(9);
         t.put(12, 701, 5);
         t.shop(7, openShopSell, shopSellText({{"Gem", 9, 100, 1, 1}, {"Ore", 12, 3, 5, 5}}));
         t.doubleClick(t.bagX(1), t.bagY(1));
         t.doubleClick(t.bagX(4), t.bagY(4));
         t.confirm();
     },
     0, "9\\z1\\z12\\z5"},
    {"shop", "appraise slots 8 and 10",
     [](ServerWindowReplies& t) {
         t.put(8);
         t.put(10);
         t.shop(20, openShopAppraise, shopChosenText({{"Cup", 8, 30}, {"Ring", 10, 40}}));
         t.clickControl(SHOP_C_SELECT_ALL);
         t.confirm();
     },
     0, "8\\z10"},
    {"shop", "repair slots 8 and 10",
     [](ServerWindowReplies& t) {
         t.put(8);
         t.put(10);
         t.shop(22, openShopRepair, shopChosenText({{"Axe", 8, 40}, {"Helm", 10, 40}}));
         t.clickControl(SHOP_C_SELECT_ALL);
         t.confirm();
     },
     0, "8\\z10"},
    {"shop", "give none",
     [](ServerWindowReplies& t) {
         ShopGiveText give;
         give.ownCount = 2;
         give.limitA = 10;
         t.shop(31, openShopGive, shopGiveTextOf(give));
         t.confirm();
     },
     0, "1\\z0"},
    {"shop", "cancel",
     [](ServerWindowReplies& t) {
         t.shop(6, openShopBuy, shopBuyText({{"Herb", 27001, 10, 10}}));
         t.clickControl(SHOP_C_CANCEL);
     },
     2, ""},
    {"catalog list", "the button of sale category 5",
     [](ServerWindowReplies& t) {
         t.catalog('&', fifthMarked(), WINDOW_CATALOG_LIST_WINDOW);
         t.clickIn(WINDOW_CATALOG_LIST_WINDOW, 50 + 5, 78 + 20 * 4 + 5);
     },
     0, "0\\z5\\z"},
    {"catalog search", "search for a|b\\c in list 2, category 3",
     [](ServerWindowReplies& t) {
         t.catalog('\'', "2|3|-1", WINDOW_CATALOG_SEARCH_WINDOW);
         t.clickIn(WINDOW_CATALOG_SEARCH_WINDOW, 25, 372);
         ASSERT_NE(FocusedTextBox, nullptr);
         insertTextInputString("a|b\\c");
         t.pass();
         t.clickIn(WINDOW_CATALOG_SEARCH_WINDOW, 195, 372);
     },
     1, "2\\z3\\za\\yzb\\yyc"},
    {"catalog search", "the next page of that search",
     [](ServerWindowReplies& t) {
         t.catalog('\'', "2|3|-1", WINDOW_CATALOG_SEARCH_WINDOW);
         snprintf(CatalogSearch.keyword, sizeof CatalogSearch.keyword, "a|b\\c");
         t.clickIn(WINDOW_CATALOG_SEARCH_WINDOW, 275, 372);
     },
     32, "2\\z3\\za\\yzb\\yyc"},
    {"catalog search", "the row of player 12, first text Bob|x",
     [](ServerWindowReplies& t) {
         t.catalog('\'', "0|5|12|0|Bob\\\\zx|Bows|-1", WINDOW_CATALOG_SEARCH_WINDOW);
         t.clickIn(WINDOW_CATALOG_SEARCH_WINDOW, 30, 45 + 5);
     },
     4, "12\\zBob\\zx"},
    {"message board", "write a|b",
     [](ServerWindowReplies& t) {
         t.board();
         ASSERT_NE(FocusedTextBox, nullptr);
         insertTextInputString("a|b");
         t.pressBoard(BOARD_C_WRITE);
     },
     1, "a\\zb"},
};

TEST_P(ServerWindowReplies, SendsTheTextItsWindowWrites)
{
    const ReplyRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(row.play(*this));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], sentLine("WN", {SHOP_CELL_X, SHOP_CELL_Y, SEQUENCE, OBJECT, row.buttons}) +
                           formatStringArg(row.text));
}

INSTANTIATE_TEST_SUITE_P(Table, ServerWindowReplies, ::testing::ValuesIn(Rows));

} // namespace
