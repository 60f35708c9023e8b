// The older shop windows under the harness: the menu's labels by its flags
// word, the list rules as one table, each list through its confirmation to
// the reply, the healer's rows, and the board's write, page and delete.
#include "legacy_harness.h"
#include "legacy_shop_fixtures.h"

#include "golden_compare.h"
#include "login_fixture.h"

#include "field/own_walk.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_shop_records.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/heal_list.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The WN line of a reply whose text is already in its field form.
std::string reply(int buttons, const char* text)
{
    // The player's cell is read when the expected line is built, so a test that moves the player
    // must build its reply after the move.
    return sentLine("WN", {WalkState.playerX, WalkState.playerY, SHOP_FIXTURE_SEQUENCE, SHOP_FIXTURE_OBJECT, buttons}) +
           formatStringArg(text);
}

// The same for a typed text, escaped as one field.
std::string typedReply(int buttons, const char* text)
{
    // The codec turns a bar into the two characters \z, so "hi|there" becomes "hi\zthere". The
    // list replies spell the same \z out by hand and go straight to reply(), since escaping them
    // again would change the text.
    char escaped[512];
    escapeFieldText(text, escaped, sizeof escaped);
    return reply(buttons, escaped);
}

using Lines = std::vector<std::string>;

// ------------------------------------------------------------ list rules

enum Action { PLUS, MINUS, OK };

// One press on record 4 of one list. A messageAfter of -1 means the rule must leave the message
// state alone, a sound of 0 means none, and an openedKind of 0 means no window opened. The limit
// and eligible fields reach the record only for buying and selling; the service cases carry them
// unused.
struct RuleCase {
    const char* name;
    int list;
    int price, limit, eligible, count;
    int gold, bagUsed;
    Action action;
    int countAfter, messageAfter, sound, openedKind;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as RuleCase.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class LegacyShopListRules : public ClientTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(LegacyShopListRules, OneControl)
{
    const RuleCase& c = GetParam();
    // The seed differs from the 0, 1 and 2 in the table, so a rule that writes 0 can be told from
    // one that writes nothing.
    const int untouched = 7;   // a message state no rule sets
    // Buying and selling share ShopItemRecord, while appraisal and repair each have an array of
    // their own. The record and the count pointer below must therefore be chosen by the same
    // split.
    if (c.list == LEGACY_LIST_BUY || c.list == LEGACY_LIST_SELL)
        putSellItem(4, "Axe", 27001, c.price, 3, c.limit, c.eligible);
    else
        putServiceRecord(c.list, 4, "Axe", 27001, c.price, 3);
    int* count = c.list == LEGACY_LIST_BUY || c.list == LEGACY_LIST_SELL ? &ShopItemRecord[4].count
                 : c.list == LEGACY_LIST_APPRAISE                      ? &LegacyShop.appraise[4].count
                                                                        : &LegacyShop.repair[4].count;
    *count = c.count;
    PlayerRecord.gold = c.gold;
    fillBag(c.bagUsed);
    LegacyShop.list[c.list].messageState = untouched;
    // The list functions return the number of the sound to play instead of playing it, so the
    // rules can be checked here without drawing a window.
    int sound = c.action == PLUS ? legacyListPlus(c.list, 4) : c.action == MINUS ? legacyListMinus(c.list, 4)
                                                                                 : legacyListOk(c.list);
    EXPECT_EQ(*count, c.countAfter);
    EXPECT_EQ(LegacyShop.list[c.list].messageState, c.messageAfter < 0 ? untouched : c.messageAfter);
    EXPECT_EQ(sound, c.sound);
    EXPECT_EQ(mainKind, c.openedKind);
}

const int L_BUY = LEGACY_LIST_BUY, L_SELL = LEGACY_LIST_SELL, L_APPRAISE = LEGACY_LIST_APPRAISE,
          L_REPAIR = LEGACY_LIST_REPAIR;

// Worked numbers: three goods at 500 cost 1500, so 1499 gold gives message 1 even with a full bag
// of 20. Five goods at limit 2 need three slots: 18 + 3 = 21 gives message 2, while 17 + 3 = 20
// passes and opens kind 65. Two sales at 2000000000 make 4000000000, more than a signed 32-bit int
// holds, and must still be refused. The OK of selling and of appraisal passes with a full bag, as
// neither needs room.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyShopListRules,
    ::testing::Values(
        // Buying counts up to 20 whatever the gold; OK checks gold, then room.
        RuleCase{"buyPlusWithoutGold", L_BUY, 500, 5, 1, 19, 0, 0, PLUS, 20, -1, 51, 0},
        RuleCase{"buyPlusAt20", L_BUY, 500, 5, 1, 20, 0, 0, PLUS, 20, -1, 0, 0},
        RuleCase{"buyMinus", L_BUY, 500, 5, 1, 2, 0, 0, MINUS, 1, 0, 51, 0},
        RuleCase{"buyMinusAt0", L_BUY, 500, 5, 1, 0, 0, 0, MINUS, 0, -1, 0, 0},
        RuleCase{"buyOkGoldBeforeRoom", L_BUY, 500, 5, 1, 3, 1499, 20, OK, 3, 1, 55, 0},
        RuleCase{"buyOkNoRoom", L_BUY, 500, 2, 1, 5, 2500, 18, OK, 5, 2, 55, 0},
        RuleCase{"buyOkStacksByLimit", L_BUY, 500, 2, 1, 5, 2500, 17, OK, 5, -1, 78, 65},
        RuleCase{"buyOkLimit0CountsAs2", L_BUY, 1, 0, 1, 5, 10, 18, OK, 5, 2, 55, 0},
        RuleCase{"buyOkHugeSumIsNotWrapped", L_BUY, 2000000000, 5, 1, 3, 1000000, 0, OK, 3, 1, 55, 0},
        // Selling: eligible records only, up to the limit and the gold cap.
        RuleCase{"sellPlus", L_SELL, 100, 3, 1, 1, 1000, 0, PLUS, 2, 0, 51, 0},
        RuleCase{"sellPlusIneligible", L_SELL, 100, 3, 0, 1, 1000, 0, PLUS, 1, -1, 0, 0},
        RuleCase{"sellPlusAtLimit", L_SELL, 100, 3, 1, 3, 1000, 0, PLUS, 3, -1, 0, 0},
        RuleCase{"sellPlusToTheCap", L_SELL, 100, 3, 1, 1, 999700, 0, PLUS, 2, 0, 51, 0},
        RuleCase{"sellPlusPastTheCap", L_SELL, 100, 3, 1, 1, 999701, 0, PLUS, 1, 1, 55, 0},
        RuleCase{"sellPlusHugePriceIsNotWrapped", L_SELL, 2000000000, 5, 1, 1, 0, 0, PLUS, 1, 1, 55, 0},
        RuleCase{"sellMinusIneligible", L_SELL, 100, 3, 0, 2, 0, 0, MINUS, 2, -1, 0, 0},
        RuleCase{"sellMinus", L_SELL, 100, 3, 1, 2, 0, 0, MINUS, 1, 0, 51, 0},
        RuleCase{"sellOkWithoutGold", L_SELL, 100, 3, 1, 2, 0, 20, OK, 2, -1, 78, 66},
        // Appraisal and repair toggle between 0 and 1.
        RuleCase{"appraisePlus", L_APPRAISE, 50, 0, 1, 0, 0, 0, PLUS, 1, 0, 51, 0},
        RuleCase{"appraisePlusAt1", L_APPRAISE, 50, 0, 1, 1, 0, 0, PLUS, 1, -1, 0, 0},
        RuleCase{"appraiseMinus", L_APPRAISE, 50, 0, 1, 1, 0, 0, MINUS, 0, 0, 51, 0},
        RuleCase{"appraiseOkGoldShort", L_APPRAISE, 50, 0, 1, 1, 49, 0, OK, 1, 1, 55, 0},
        RuleCase{"appraiseOk", L_APPRAISE, 50, 0, 1, 1, 50, 20, OK, 1, -1, 78, 69},
        RuleCase{"repairPlus", L_REPAIR, 70, 0, 1, 0, 0, 0, PLUS, 1, 0, 51, 0},
        RuleCase{"repairMinusAt0", L_REPAIR, 70, 0, 1, 0, 0, 0, MINUS, 0, -1, 0, 0},
        RuleCase{"repairOkGoldShort", L_REPAIR, 70, 0, 1, 1, 69, 0, OK, 1, 1, 55, 0},
        RuleCase{"repairOk", L_REPAIR, 70, 0, 1, 1, 70, 0, OK, 1, -1, 78, 71}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LegacyShopRecords, IndexesOutsideTheTablesReadNothing)
{
    for (int list = 0; list < LEGACY_LISTS; ++list) {
        EXPECT_EQ(legacyListPlus(list, -1), 0);
        EXPECT_EQ(legacyListPlus(list, 20), 0);
        EXPECT_EQ(legacyListMinus(list, 20), 0);
    }
    // LEGACY_LISTS is one past the last list and -1 lies before the first, so both ends of the
    // list index are covered as well as those of the record index.
    EXPECT_EQ(legacyListPlus(LEGACY_LISTS, 0), 0);
    EXPECT_EQ(legacyListOk(-1), 0);
    // Page counts beyond the twenty records, and a page outside them.
    const struct {
        // The count is held between 1 and 2 whatever the opener stored: 7 gives 2, while 0 and -3
        // give 1. A page outside the result falls back to 0, so page 5 of 2 becomes 0 but page 1
        // of 2 stays.
        int pageCount, page, pages, pageAfter;
    } pages[] = {{7, 5, 2, 0}, {0, 0, 1, 0}, {-3, 1, 1, 0}, {2, 1, 2, 1}, {1, 1, 1, 0}};
    for (const auto& c : pages) {
        LegacyShop.list[LEGACY_LIST_BUY].pageCount = c.pageCount;
        LegacyShop.list[LEGACY_LIST_BUY].page = c.page;
        // This call also corrects the stored page, so the check of the page has to come after it.
        EXPECT_EQ(legacyListPageCount(LEGACY_LIST_BUY), c.pages) << c.pageCount;
        EXPECT_EQ(LegacyShop.list[LEGACY_LIST_BUY].page, c.pageAfter) << c.pageCount;
    }
}

TEST(LegacyShopBoardDate, LocalTimeOfThePost)
{
    // Headless the local time is the wall clock's UTC.
    const struct {
        // 86399 is the last second of the first day, -1 the second before the epoch, and
        // 2147483647 the largest value the signed 32-bit field can hold.
        int32_t seconds;
        const char* text;
    } cases[] = {
        {1700000000, "2023/11/14/22:13"},
        {86399, "1970/01/01/23:59"},
        {-1, "1969/12/31/23:59"},
        {2147483647, "2038/01/19/03:14"},
    };
    for (const auto& c : cases) {
        char text[32];
        formatLegacyBoardDate(c.seconds, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
}

// ------------------------------------------------------------ windows

class LegacyShopWindows : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        // The server window has type 5 here. The tests watch that value: it stays 5 while a shop
        // window is open or hands over to its confirmation, and turns to -1 when the window is
        // closed.
        openShopServerWindow(5, 0);
        snprintf(serverTextTitle(), SERVER_TEXT_LINE_SIZE, "Smith");
        // Twelve rows in three groups of four, so index 7 reads "group 2 row 3". Text drawn from
        // the wrong row is then visible in the string itself.
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 4; ++i)
                snprintf(serverTextRow(4 * g + i), SERVER_TEXT_LINE_SIZE, "group %d row %d", g + 1, i);
        PlayerRecord.gold = 5000;
        fillBag(10);
        mouseAt(0, 470);
    }

    // The press is seen by exactly one frame, then the pointer is parked at the bottom left so
    // that later frames do not find it still over the control.
    void press(int x, int y)
    {
        leftPress(x, y);
        frame();
        mouseAt(0, 470);
    }

    // Compares the whole string and the exact position, so a text that is drawn but misplaced does
    // not count.
    bool textAt(const std::string& utf8, int x, int y)
    {
        for (const QueuedText& t : queuedTexts())
            if (t.text == utf8 && t.x == x && t.y == y)
                return true;
        return false;
    }
};

// Labels close up when a flag is missing: with flags 2 the sell label takes position 0 and never
// mind moves to position 1. The position alone therefore does not tell which answer is sent.
TEST_F(LegacyShopWindows, TheMenuAnswersByItsFlagsWord)
{
    // Flags, label position pressed, the reply text ("" none).
    const struct {
        int flags, position;
        const char* answer;
    } cases[] = {
        {0, 0, "3"},                            // only never mind
        {1, 0, "1"}, {1, 1, "3"},               // buy, never mind
        {2, 0, "2"}, {2, 1, "3"},               // sell, never mind
        {3, 0, "1"}, {3, 1, "2"}, {3, 2, ""},   // the third label sends nothing
    };
    for (const auto& c : cases) {
        LegacyShop.menuFlags = c.flags;
        // The case before ended with type -1, so the server window has to be made live again
        // before the menu opens.
        ServerWindowState.type = 5;
        ASSERT_TRUE(openKind(62)) << c.flags;
        // Lines left from opening the window are dropped here, so the comparison below sees only
        // what the press sent.
        takeReceived();
        int sounds = soundCount(79);
        // Labels are 26 pixels apart from y 164, and the 8 puts the press inside one: position 2
        // gives 164 + 52 + 8 = 224.
        press(150, 164 + 26 * c.position + 8);
        Lines expected;
        if (c.answer[0] != '\0')
            expected.push_back(reply(0, c.answer));
        EXPECT_EQ(takeReceived(), expected) << c.flags << " " << c.position;
        // This holds for the silent third label too: it sends no line, yet it plays sound 79 and
        // closes the menu like the others.
        EXPECT_EQ(mainKind, 0);
        EXPECT_EQ(soundCount(79) - sounds, soundOn ? 1 : 0);
        frame();
        EXPECT_EQ(ServerWindowState.type, -1) << "the closed menu ends the server window";
    }
    // A position below the last label is no label.
    LegacyShop.menuFlags = 1;
    // With flags 1 there are labels at positions 0 and 1 only. The press at 216 is position 2, so
    // nothing is sent and the menu stays open.
    ASSERT_TRUE(openKind(62));
    takeReceived();
    press(150, 216 + 8);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(mainKind, 62);
}

TEST_F(LegacyShopWindows, TheMenuShowsWhatTheLiveChoiceOpenerStored)
{
    // SetUp filled the title and twelve rows. They are cleared first so that the texts found below
    // can only come from the opener.
    clearServerTextStore();
    ASSERT_EQ(openBuySellChoice("100500|Baker|Fresh bread today|3"), 1);
    LegacyShop.menuFlags = LEGACY_MENU_BUY | LEGACY_MENU_SELL;
    ASSERT_TRUE(openKind(62));
    frame();
    EXPECT_TRUE(hasText("Baker"));
    EXPECT_TRUE(textAt("Fresh bread today", 90, 48));
    EXPECT_TRUE(hasText(" 사고 싶다 "));
    EXPECT_TRUE(hasText(" 팔고 싶다 "));
    EXPECT_TRUE(hasText("不用了 "));
    // 190 is 164 + 26, the second label, which is selling when both flags are set.
    mouseAt(150, 190 + 8);
    frame();
    EXPECT_EQ(utf8Hint(), "이 가게에 아이템을 팝니다. ");
}

TEST_F(LegacyShopWindows, TheBuyListHandsOverToItsConfirmationAndReplies)
{
    // A page shows ten slots in two columns of five, so records 0 and 3 are on the first page and
    // record 12 is slot 2 of the second.
    putShopGood(0, "Bread", 27001, 20, 5, 1);
    putShopGood(3, "Sword", 27003, 900, 1, 0);
    putShopGood(12, "Milk", 27002, 15, 5, 1);
    setListPages(LEGACY_LIST_BUY, 2);
    // The count is set before the window opens and is still 2 in the reply, so opening the list
    // must not clear the counts.
    ShopItemRecord[0].count = 2;
    ASSERT_TRUE(openKind(63));
    frame();
    expectGolden("legacy_buy_list.png", presentedFrame());
    EXPECT_TRUE(textAt("group 1 row 0", 375, 59));
    EXPECT_TRUE(textAt("1/2", 172, 43));
    EXPECT_TRUE(textAt("Ｘ", 21, 123 + 68 * 3)) << "the good the player cannot equip is marked";
    // Slot 3 (column 0, row 3): plus twice.
    press(120, 88 + 68 * 3 + 5);
    press(120, 88 + 68 * 3 + 5);
    EXPECT_EQ(ShopItemRecord[3].count, 2);
    // Previous page wraps to page 2, where record 12 is slot 2.
    press(135, 45);
    EXPECT_EQ(LegacyShop.list[LEGACY_LIST_BUY].page, 1);
    press(120, 88 + 68 * 2 + 5);
    EXPECT_EQ(ShopItemRecord[12].count, 1);
    // OK: 40 + 1800 + 15 gold, 1 + 2 + 1 bag slots.
    press(400, 390);
    // The total of 1855 is within the 5000 gold, and the four slots on top of the ten used stay
    // within twenty. Two swords need two slots because their limit is 1.
    EXPECT_EQ(mainKind, 65);
    // The frames give the closed list its chance to end the server window, as a plain close does;
    // the type must survive them because the confirmation still has to reply.
    frame();
    frame();
    EXPECT_EQ(ServerWindowState.type, 5) << "the hand-over keeps the server window";
    // No: back in the list with the counts kept.
    ASSERT_TRUE(framesUntil([] { return isFrameBoxReady(&WindowKindTable[findWindowKindRow(65)].frameObject) != 0; }));
    frame();
    EXPECT_TRUE(hasText("購買這些物品。可以嗎？ "));
    EXPECT_TRUE(hasText("Sword"));
    press(410, 36 + 334 + 5);
    EXPECT_EQ(mainKind, 63);
    frame();
    EXPECT_EQ(ServerWindowState.type, 5);
    EXPECT_EQ(ShopItemRecord[3].count, 2);
    ASSERT_TRUE(framesUntil([] { return isFrameBoxReady(&WindowKindTable[findWindowKindRow(63)].frameObject) != 0; }));
    // A second OK with the kept counts has to pass the same gold and room checks and lead to the
    // confirmation again.
    press(400, 390);
    ASSERT_TRUE(framesUntil([] { return isFrameBoxReady(&WindowKindTable[findWindowKindRow(65)].frameObject) != 0; }));
    takeReceived();
    press(200, 36 + 334 + 5);
    // Each pair is a record index and its count: 0 with 2, 3 with 2, 12 with 1. The goods on the
    // page not being shown are included.
    EXPECT_EQ(takeReceived(), Lines{reply(0, "0\\z2\\z3\\z2\\z12\\z1")}) << "record indexes, in index order";
    EXPECT_EQ(mainKind, 0);
    frame();
    EXPECT_EQ(ServerWindowState.type, -1);
}

TEST_F(LegacyShopWindows, EachListRepliesItsOwnFormatAndCancels)
{
    // The selling reply names the bag slots 17 and 9 and not the record indexes 1 and 5. The pairs
    // follow record order, so 17 comes before 9.
    putSellItem(1, "Shield", 27002, 40, 17, 2, 1);
    putSellItem(5, "Ring", 27001, 10, 9, 2, 1);
    putServiceRecord(LEGACY_LIST_APPRAISE, 2, "Gem", 27001, 30, 14);
    putServiceRecord(LEGACY_LIST_REPAIR, 6, "Helm", 27003, 60, 11);
    const struct {
        int list, kind, confirm, frameX, frameY, slot;
        const char* answer;
        int cancelBits;   // -1: cancel sends nothing
    } cases[] = {
        {LEGACY_LIST_SELL, 64, 66, 0, 0, 1, "17\\z1\\z9\\z1", 2},
        {LEGACY_LIST_APPRAISE, 68, 69, 32, 12, 2, "14", -1},
        {LEGACY_LIST_REPAIR, 70, 71, 32, 12, 6, "11", -1},
    };
    for (const auto& c : cases) {
        ServerWindowState.type = 5;
        // Only record 1 is raised by a press. Setting record 5 by hand gives the selling reply a
        // second pair to write.
        if (c.list == LEGACY_LIST_SELL)
            ShopItemRecord[5].count = 1;
        ASSERT_TRUE(openKind(c.kind)) << c.kind;
        // Slots fill a column of five before the next one starts. Slot 6 is column 1, row 1, so
        // its plus is pressed at x 32 + 120 + 176 = 328 and y 12 + 88 + 68 + 5 = 173.
        int col = c.slot / 5, row = c.slot % 5;
        press(c.frameX + 120 + 176 * col, c.frameY + 88 + 68 * row + 5);
        press(c.frameX + 400, c.frameY + 390);
        ASSERT_EQ(mainKind, c.confirm) << c.kind;
        ASSERT_TRUE(framesUntil([] { return isWindowKindOpen(mainKind) &&
                                            isFrameBoxReady(&WindowKindTable[findWindowKindRow(mainKind)].frameObject); }));
        takeReceived();
        press(200, 36 + 334 + 5);
        EXPECT_EQ(takeReceived(), Lines{reply(0, c.answer)}) << c.kind;
        frame();
        EXPECT_EQ(ServerWindowState.type, -1) << c.kind;
        // Cancel: buying and selling tell the server, the services only close.
        ServerWindowState.type = 5;
        ASSERT_TRUE(openKind(c.kind));
        int closes = soundCount(57);
        press(c.frameX + 490, c.frameY + 390);
        Lines expected;
        if (c.cancelBits >= 0)
            expected.push_back(reply(c.cancelBits, ""));
        EXPECT_EQ(takeReceived(), expected) << c.kind;
        EXPECT_EQ(mainKind, 0);
        // Sound 57 belongs to closing without a reply. A cancel that sends a line must not play
        // it, so exactly one of the two is expected.
        EXPECT_EQ(soundCount(57) - closes, soundOn && c.cancelBits < 0 ? 1 : 0) << c.kind;
    }
    // The sell list's slot hint shows the reversed mark.
    ASSERT_TRUE(openKind(64));
    mouseAt(30, 92 + 68 + 10);
    frame();
    EXPECT_EQ(utf8Hint(), "Shield[han]");
}

TEST_F(LegacyShopWindows, ServicePagesWrapBothWaysAndClearTheMessage)
{
    putServiceRecord(LEGACY_LIST_REPAIR, 0, "Helm", 27003, 60, 11);
    setListPages(LEGACY_LIST_REPAIR, 2);
    ASSERT_TRUE(openKind(70));
    // The page carries over from step to step, so the order of the table matters: two presses on
    // previous go 0, 1, 0, then two on next do the same.
    LegacyListState& s = LegacyShop.list[LEGACY_LIST_REPAIR];
    const struct {
        int pageCount, x, page;
    } steps[] = {{2, 32 + 135, 1}, {2, 32 + 135, 0}, {2, 32 + 225, 1}, {2, 32 + 225, 0}, {1, 32 + 135, 0},
                 {1, 32 + 225, 0}};
    for (const auto& c : steps) {
        s.pageCount = c.pageCount;
        // The message is raised before each press, so the check shows that the press clears it,
        // even with a single page where the page number does not change.
        s.messageState = 1;
        press(c.x, 12 + 45);
        EXPECT_EQ(s.page, c.page);
        EXPECT_EQ(s.messageState, 0);
    }
    // A name the opener left without its terminator is cut at its field.
    LegacyServiceRecord& r = LegacyShop.repair[0];
    // Filling the whole array leaves no terminator in it, and no byte of the bag slot value below
    // is zero either. A reader that ignored the field's size would run on past it.
    memset(r.secondName, 'k', sizeof r.secondName);
    r.flags = SHOP_FLAG_SECOND_NAME;
    r.bagSlot = 0x41414141;
    mouseAt(32 + 30, 12 + 92 + 10);
    frame();
    // One byte of the field is given up for the terminator, so the hint holds one k fewer than the
    // array.
    EXPECT_EQ(utf8Hint(), std::string(LEGACY_SERVICE_SECOND_NAME_SIZE - 1, 'k') + "[kok]");
}

TEST_F(LegacyShopWindows, WalkingAwayClosesAListWithoutAReply)
{
    ASSERT_TRUE(openKind(63));
    takeReceived();
    // The window is remembered at cell 20,30 and the player is put two cells east. The cell and
    // the world position are changed together so that they agree.
    rememberServerWindowPosition(20, 30);
    WalkState.playerX = 22;
    WalkState.worldX = 22.0 * (int)WORLD_UNITS_PER_CELL;
    WalkState.worldY = 30.0 * (int)WORLD_UNITS_PER_CELL;
    frame();
    frame();
    EXPECT_EQ(mainKind, 0);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_EQ(soundCount(57), soundOn ? 1 : 0);
}

TEST_F(LegacyShopWindows, TheHealerRowsAnswerTheirNumberAndTheTotalRow7)
{
    memset(HealRows, 0, sizeof HealRows);
    HealRows[0] = {12, 30, "Ann", 100};
    // This row has a name but a cost of 0. It still answers its number when pressed; only its hint
    // says that the character is not hurt.
    HealRows[2] = {20, 0, "Bo", 0};
    HealRows[HEAL_LIST_ROWS] = {1, 0, "", 100};
    // A row answers its index plus one: row 2 sends "3" and the total in row 6 sends "7". The
    // empty row stands last on purpose, because its window stays open and the hint checks below
    // use it.
    const struct {
        int row;
        const char* answer;   // "" none: an empty row
    } cases[] = {{6, "7"}, {2, "3"}, {0, "1"}, {1, ""}};
    for (const auto& c : cases) {
        ServerWindowState.type = 19;
        ASSERT_TRUE(openKind(67));
        takeReceived();
        // Rows are 20 pixels high from y 160, and the 10 aims at the middle: row 2 is pressed at
        // 210.
        press(200, 86 + 74 + 20 * c.row + 10);
        Lines expected;
        if (c.answer[0] != '\0')
            expected.push_back(reply(0, c.answer));
        EXPECT_EQ(takeReceived(), expected) << c.row;
        EXPECT_EQ(mainKind, c.answer[0] != '\0' ? 0 : 67) << c.row;
        frame();
        EXPECT_EQ(ServerWindowState.type, c.answer[0] != '\0' ? -1 : 19);
    }
    // Still open after the empty row: the hints, then the cancel label.
    mouseAt(200, 86 + 74 + 20 * 6 + 10);
    frame();
    EXPECT_EQ(utf8Hint(), "모든 캐릭터의 상처를 치료받습니다. ");
    EXPECT_TRUE(hasText("모두 치료합니다.        100 G"));
    mouseAt(200, 86 + 74 + 20 * 2 + 10);
    frame();
    EXPECT_EQ(utf8Hint(), "此人物沒有受傷。");
    press(96 + 210, 86 + 255);
    EXPECT_EQ(mainKind, 0);
    EXPECT_TRUE(takeReceived().empty());
    frame();
    EXPECT_EQ(ServerWindowState.type, -1);
}

TEST_F(LegacyShopWindows, TheBoardWritesPagesAndDeletes)
{
    // The second argument is the set of buttons offered. 0x10 is the previous page and 0x20 the
    // next, and the same number comes back in the reply, as the 16 further down shows.
    openShopServerWindow(50, 0x10);
    putBoardPost(0, "Ann", "Lost a ring near the well.", 1700000000, 0, 0);
    putBoardPost(1, "Bo", "Selling bread.", 0, 1, 0);
    ASSERT_TRUE(openKind(73));
    frame();
    EXPECT_TRUE(textAt("2023/11/14/22:13", 20 + 248, 9 + 45));
    EXPECT_TRUE(hasText("Lost a ring near the well."));
    EXPECT_EQ(FocusedTextBox, &LegacyShop.boardBox);
    takeReceived();
    // An empty box: only the refusal sound.
    press(560, 400);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(soundCount(55), soundOn ? 1 : 0);
    EXPECT_EQ(mainKind, 73);
    // The text goes through the focused box, so this also depends on the board having taken the
    // focus when it opened.
    insertTextInputString("hi|there");
    press(560, 400);
    EXPECT_EQ(takeReceived(), Lines{typedReply(1, "hi|there")});
    // Delete: only the deletable post; the window stays.
    press(560, 57);
    EXPECT_TRUE(takeReceived().empty());
    // Posts are 76 pixels apart, so this is the same control on the second post, the one set up as
    // deletable.
    press(560, 57 + 76);
    EXPECT_EQ(takeReceived(), Lines{reply(64, "1")});
    EXPECT_EQ(mainKind, 73);
    // Next page is not offered; previous is.
    press(410, 360);
    EXPECT_TRUE(takeReceived().empty());
    // Turning the page closes the window and ends the server window, unlike sending or deleting,
    // which leave it open.
    press(200, 360);
    EXPECT_EQ(takeReceived(), Lines{reply(16, "")});
    EXPECT_EQ(mainKind, 0);
    frame();
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_EQ(FocusedTextBox, &ChatLineBox) << "the focus goes back to the chat line";
    // Reopened with the next page: the close button sends nothing.
    openShopServerWindow(50, 0x20);
    ASSERT_TRUE(openKind(73));
    press(560, 425);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(mainKind, 0);
}

// The post goes escaped into at most 255 bytes of text: "a" and 127 bars
// of two bytes each fill them; the bars after are cut.
TEST_F(LegacyShopWindows, TheBoardPostFillsItsCapExactly)
{
    openShopServerWindow(50, 0);
    ASSERT_TRUE(openKind(73));
    frame();
    ASSERT_EQ(FocusedTextBox, &LegacyShop.boardBox);
    insertTextInputString(("a" + std::string(139, '|')).c_str());
    // The box takes all 140 characters, so the cut comes from writing the reply and not from
    // typing.
    ASSERT_EQ(LegacyShop.boardBox.length, 140);
    takeReceived();
    press(560, 400);
    std::string wire = "a";
    // 1 + 127 * 2 = 255. The leading letter makes the length odd, so the last bar fits whole and
    // no escape is split at the cap.
    for (int i = 0; i < 127; ++i)
        wire += "\\z";
    ASSERT_EQ(wire.size(), 255u);
    // The expected text is already escaped and cut, so it goes through reply(); typedReply() would
    // escape the backslashes again.
    EXPECT_EQ(takeReceived(), Lines{reply(1, wire.c_str())});
}

} // namespace
