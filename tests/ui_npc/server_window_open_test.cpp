// The dispatchers of the server's windows: which opener a type reaches with
// what, the busy refusal, the forced close by sequence number, the refresh
// of an open window of the same type, the bank's rule of "open", and the
// catalog windows that are never refused. The openers record their calls.
#include "temp_folder.h"

#include "base/stand_in_calls.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "ui/item_moves.h"
#include "ui/item_window.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;
int openerResult;      // what the recording openers answer
int bankAccepts;       // parseBankText's answer
int bankOpening;       // isServerWindowOpening's answer

void note(const std::string& line)
{
    calls.push_back(line);
}

int recMessage(int x, int y, int w, int h, int frameSet, int buttons, int sequence, int object, const char* text)
{
    note("message " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
         std::to_string(h) + " " + std::to_string(frameSet) + " " + std::to_string(buttons) + " " +
         std::to_string(sequence) + " " + std::to_string(object) + " " + text);
    return openerResult;
}
int recHeal(int x, int y, int w, int h, int frameSet, int buttons, int sequence, int object, const char* text)
{
    note("heal " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
         std::to_string(h) + " " + std::to_string(frameSet) + " " + std::to_string(buttons) + " " +
         std::to_string(sequence) + " " + std::to_string(object) + " " + text);
    return openerResult;
}
int recBuySell(const char* text)
{
    note(std::string("buySell ") + text);
    return openerResult;
}
int recSkillMaster(const char* text)
{
    note(std::string("skillMaster ") + text);
    return openerResult;
}
int recTrade(const char* text)
{
    note(std::string("trade ") + text);
    return openerResult;
}
int recExchange(const char* text)
{
    note(std::string("exchange ") + text);
    return openerResult;
}
void recBoard(int buttons, const char* text)
{
    note("board " + std::to_string(buttons) + " " + text);
}
int recBankText(const char* text)
{
    note(std::string("bankText ") + text);
    return bankAccepts;
}
int recBank(int mode, int sequence, int object)
{
    note("bank " + std::to_string(mode) + " " + std::to_string(sequence) + " " + std::to_string(object));
    return 0;
}
int recFeedBox(int sequence, int object)
{
    note("feedBox " + std::to_string(sequence) + " " + std::to_string(object));
    return 0;
}
int recOpening(int id)
{
    (void)id;
    return bankOpening;
}
int recFamilyPet(int sequence, int object, const char* text)
{
    note("familyPet " + std::to_string(sequence) + " " + std::to_string(object) + " " + text);
    return openerResult;
}
void recFamilyPetRefresh(const char* text)
{
    note(std::string("familyPetRefresh ") + text);
}
void recCatalogList(int buttons, const char* text)
{
    note("catalogList " + std::to_string(buttons) + " " + text);
}
void recCatalogSearch(int buttons, const char* text)
{
    note("catalogSearch " + std::to_string(buttons) + " " + text);
}
void recPlayerSheet(int buttons, const char* text)
{
    note("playerSheet " + std::to_string(buttons) + " " + text);
}
int recShopBuy(const char* text)
{
    note(std::string("shopBuy ") + text);
    return openerResult;
}
int recShopSell(const char* text)
{
    note(std::string("shopSell ") + text);
    return openerResult;
}
int recShopTradeIn(const char* text)
{
    note(std::string("shopTradeIn ") + text);
    return openerResult;
}
int recShopGive(const char* text)
{
    note(std::string("shopGive ") + text);
    return openerResult;
}
int recShopAppraise(const char* text)
{
    note(std::string("shopAppraise ") + text);
    return openerResult;
}
int recShopRepair(const char* text)
{
    note(std::string("shopRepair ") + text);
    return openerResult;
}
// The skill master's pages: each notes its type's name and the text.
#define REC_PAGE(fn, label)                          \
    int fn(const char* text)                         \
    {                                                \
        note(std::string(label " ") + text);         \
        return openerResult;                         \
    }
REC_PAGE(recSkillOffer, "skillOffer")
REC_PAGE(recSkillForget, "skillForget")
REC_PAGE(recPetSkillOffer, "petSkillOffer")
REC_PAGE(recPetSkillOfferRace, "petSkillOfferRace")
REC_PAGE(recPetChoice, "petChoice")
REC_PAGE(recPetChoiceRace, "petChoiceRace")
REC_PAGE(recPetSlot, "petSlot")
#undef REC_PAGE
int recAppearance(int sequence, int object, const char* text)
{
    note("appearance " + std::to_string(sequence) + " " + std::to_string(object) + " " + text);
    return openerResult;
}
int recNumberBox(int buttons, int sequence, int object, const char* text)
{
    note("numberBox " + std::to_string(buttons) + " " + std::to_string(sequence) + " " + std::to_string(object) +
         " " + text);
    return openerResult;
}
void recAnimated(int id)
{
    note("animated " + std::to_string(id));
}

class ServerWindowOpen : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        calls.clear();
        openerResult = 1;
        bankAccepts = 1;
        bankOpening = 0;
        ServerWindowOpenersData& o = ServerWindowOpeners;
        o.openMessageWindow = recMessage;
        o.openHealList = recHeal;
        o.openBuySellChoice = recBuySell;
        o.openSkillMasterChoice = recSkillMaster;
        o.openTradeChoice = recTrade;
        o.openItemExchangeChoice = recExchange;
        o.parseMessageBoard = recBoard;
        o.parseBankText = recBankText;
        o.openBankWindow = recBank;
        o.openFeedBoxWindow = recFeedBox;
        o.isServerWindowOpening = recOpening;
        o.openFamilyPetWindow = recFamilyPet;
        o.refreshFamilyPetWindow = recFamilyPetRefresh;
        o.openCatalogListWindow = recCatalogList;
        o.openCatalogSearchWindow = recCatalogSearch;
        o.openPlayerSheetWindow = recPlayerSheet;
        o.openWindowAnimated = recAnimated;
        o.openShopBuy = recShopBuy;
        o.openShopSell = recShopSell;
        o.openShopTradeIn = recShopTradeIn;
        o.openShopGive = recShopGive;
        o.openShopAppraise = recShopAppraise;
        o.openShopRepair = recShopRepair;
        o.openSkillOfferPage = recSkillOffer;
        o.openSkillForgetPage = recSkillForget;
        o.openPetSkillOfferPage = recPetSkillOffer;
        o.openPetSkillOfferRacePage = recPetSkillOfferRace;
        o.openPetChoicePage = recPetChoice;
        o.openPetChoiceRacePage = recPetChoiceRace;
        o.openPetSlotPage = recPetSlot;
        o.openAppearanceWindow = recAppearance;
        o.openNumberBox = recNumberBox;
        resetServerWindowType();
        WalkState.playerX = 20;
        WalkState.playerY = 15;
    }
    static void expectRecorded(int type, int buttons, int sequence, int object)
    {
        EXPECT_EQ(ServerWindowState.type, type);
        EXPECT_EQ(ServerWindowState.buttons, buttons);
        EXPECT_EQ(ServerWindowState.sequence, sequence);
        EXPECT_EQ(ServerWindowState.object, object);
    }
};

// Each type reaches its opener with the place, size and frame of its row;
// the window's cell is remembered for the walk-away test.
TEST_F(ServerWindowOpen, EachTypeReachesItsOpener)
{
    struct Case {
        int type;
        std::string call;
    };
    const Case cases[] = {
        {0, "message 96 108 448 240 245300 3 7 1001 t"},  {1, "message 96 108 448 240 245300 3 7 1001 t"},
        {2, "message 96 108 448 240 245300 3 7 1001 t"},  {35, "message 96 108 448 240 245300 3 7 1001 t"},
        {10, "message 32 12 576 432 245300 3 7 1001 t"},  {11, "message 32 12 576 432 245300 3 7 1001 t"},
        {19, "heal 96 108 448 240 245300 3 7 1001 t"},    {5, "buySell t"},
        {16, "skillMaster t"},                            {27, "trade t"},
        {30, "exchange t"},                               {32, "familyPet 7 1001 t"},
        {6, "shopBuy t"},                                 {7, "shopSell t"},
        {28, "shopTradeIn t"},                            {31, "shopGive t"},
        {20, "shopAppraise t"},                           {22, "shopRepair t"},
        {17, "skillOffer t"},                             {18, "skillForget t"},
        {24, "petSkillOffer t"},                          {42, "petSkillOfferRace t"},
        {25, "petChoice t"},                              {43, "petChoiceRace t"},
        {26, "petSlot t"},                                {44, "petSlot t"},
        {36, "appearance 7 1001 t"},                      {37, "numberBox 3 7 1001 t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        calls.clear();
        resetServerWindowType();
        WalkAwayPoint = {0, 0};
        EXPECT_EQ(openServerWindow(c.type, 3, 7, 1001, "t"), 1);
        EXPECT_EQ(calls, (std::vector<std::string>{c.call}));
        expectRecorded(c.type, 3, 7, 1001);
        EXPECT_EQ(WalkAwayPoint.x, 20);
        EXPECT_EQ(WalkAwayPoint.y, 15);
    }
}

// A type without an opener is only recorded, and it
// blocks every other window until the server closes it.
TEST_F(ServerWindowOpen, ATypeWithoutAnOpenerIsRecordedAndBlocks)
{
    for (int type : {3, 4, 8, 12, 38, 41, 45, 99}) {
        SCOPED_TRACE(type);
        resetServerWindowType();
        EXPECT_EQ(openServerWindow(type, 1, 4, 5, "x"), 0);
        expectRecorded(type, 1, 4, 5);
    }
    EXPECT_EQ(openServerWindow(0, 1, 9, 6, "hello"), 0);
    EXPECT_TRUE(calls.empty()) << "a recorded window refuses the next";
    expectRecorded(99, 1, 4, 5);
}

// While a window is recorded a message of another type is dropped, and so
// is one of the same type without a refresh rule: nothing is overwritten.
TEST_F(ServerWindowOpen, ARecordedWindowRefusesOthers)
{
    ASSERT_EQ(openServerWindow(0, 1, 10, 1001, "first"), 1);
    WalkState.playerX = 30;
    EXPECT_EQ(openServerWindow(5, 0, 11, 1002, "second"), 0);
    EXPECT_EQ(openServerWindow(0, 1, 12, 1003, "same type"), 0);
    EXPECT_EQ(calls.size(), 1u);
    expectRecorded(0, 1, 10, 1001);
    EXPECT_EQ(WalkAwayPoint.x, 20);
}

// The six forced-close numbers destroy the player and server windows and
// open the new one; not for the family pet type, and not while nothing is
// recorded. Companion windows stay.
TEST_F(ServerWindowOpen, ForcedCloseBySequenceNumber)
{
    for (int sequence : {326, 327, 369, 388, 389, 390}) {
        SCOPED_TRACE(sequence);
        closeAllWindows();
        resetServerWindowType();
        ASSERT_EQ(openServerWindow(6, 1, 2, 1001, ""), 1);
        ASSERT_NE(openWindow(WINDOW_SHOP_WINDOW), nullptr);
        ASSERT_NE(openWindow(WINDOW_SKILL_WINDOW), nullptr);
        calls.clear();
        EXPECT_EQ(openServerWindow(0, 1, sequence, 1002, "new"), 1);
        EXPECT_EQ(findOpenWindow(WINDOW_SHOP_WINDOW), nullptr);
        EXPECT_NE(findOpenWindow(WINDOW_SKILL_WINDOW), nullptr) << "a companion window is not closed";
        EXPECT_EQ(calls, (std::vector<std::string>{"message 96 108 448 240 245300 1 " + std::to_string(sequence) +
                                                   " 1002 new"}));
        expectRecorded(0, 1, sequence, 1002);
    }
    // Type 32 is exempt: the open shop stays and the family pet is refused.
    closeAllWindows();
    resetServerWindowType();
    ASSERT_EQ(openServerWindow(6, 1, 2, 1001, ""), 1);
    ASSERT_NE(openWindow(WINDOW_SHOP_WINDOW), nullptr);
    calls.clear();
    EXPECT_EQ(openServerWindow(32, 1, 388, 1002, "pet"), 0);
    EXPECT_NE(findOpenWindow(WINDOW_SHOP_WINDOW), nullptr);
    EXPECT_TRUE(calls.empty());
    expectRecorded(6, 1, 2, 1001);
    // Nothing recorded: a forced-close number closes nothing.
    resetServerWindowType();
    EXPECT_EQ(openServerWindow(5, 0, 326, 1003, "b"), 1);
    EXPECT_NE(findOpenWindow(WINDOW_SHOP_WINDOW), nullptr);
}

// The message board of the same type is replaced and opened again with new
// values recorded.
TEST_F(ServerWindowOpen, TheMessageBoardIsRefreshedInPlace)
{
    EXPECT_EQ(openServerWindow(21, 2, 40, 1001, "posts"), 1);
    WalkState.playerX = 22;
    EXPECT_EQ(openServerWindow(21, 5, 41, 1002, "more"), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"board 2 posts", "animated 50", "board 5 more", "animated 50"}));
    expectRecorded(21, 5, 41, 1002);
    EXPECT_EQ(WalkAwayPoint.x, 22);
}

// The bank (23, 33) and the feed box (34) count as open while their window
// is open or its opening effect runs. Open: a refresh keeps the first
// sequence and object; not open: a refused text or a failed opening leaves
// no recorded window, and a same-type message opens afresh.
TEST_F(ServerWindowOpen, TheBankAndFeedBoxStayRecordedOnlyWhileOpen)
{
    struct Case {
        int type;
        int windowId;
        std::string opener;   // the opener's call for sequence 50, object 1001
    };
    const Case cases[] = {
        {23, WINDOW_BANK_WINDOW, "bank 0 50 1001"},
        {33, WINDOW_BANK_WINDOW, "bank 1 50 1001"},
        {34, WINDOW_FEED_BOX_WINDOW, "feedBox 50 1001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        closeAllWindows();
        // The opening fails: the type goes back to -1.
        resetServerWindowType();
        calls.clear();
        bankAccepts = 1;
        bankOpening = 0;
        EXPECT_EQ(openServerWindow(c.type, 0, 50, 1001, "s"), 0);
        EXPECT_EQ(calls, (std::vector<std::string>{"bankText s", c.opener}));
        EXPECT_EQ(ServerWindowState.type, -1);
        // A refused text opens nothing and records nothing.
        calls.clear();
        bankAccepts = 0;
        EXPECT_EQ(openServerWindow(c.type, 0, 50, 1001, "bad"), 0);
        EXPECT_EQ(calls, (std::vector<std::string>{"bankText bad"}));
        EXPECT_EQ(ServerWindowState.type, -1);
        // The opening effect runs: the type stays.
        bankAccepts = 1;
        bankOpening = 1;
        EXPECT_EQ(openServerWindow(c.type, 0, 50, 1001, "s"), 1);
        expectRecorded(c.type, 0, 50, 1001);
        // Open: a refresh reads the text, opens nothing and keeps the first
        // sequence and object, even when the text is refused.
        bankOpening = 0;
        ASSERT_NE(openWindow(c.windowId), nullptr);
        calls.clear();
        EXPECT_EQ(openServerWindow(c.type, 0, 51, 1002, "r"), 1);
        bankAccepts = 0;
        EXPECT_EQ(openServerWindow(c.type, 0, 52, 1003, "bad"), 1);
        EXPECT_EQ(calls, (std::vector<std::string>{"bankText r", "bankText bad"}));
        expectRecorded(c.type, 0, 50, 1001);
        // Closed meanwhile: a same-type message is a fresh opening, and a
        // refused text ends it.
        closeAllWindows();
        // The bank's own close step forgets its type; the test keeps it
        // recorded to reach the dispatcher's same-type path.
        ServerWindowState.type = c.type;
        calls.clear();
        EXPECT_EQ(openServerWindow(c.type, 0, 53, 1004, "bad"), 0);
        EXPECT_EQ(calls, (std::vector<std::string>{"bankText bad", "bankText bad"}));
        EXPECT_EQ(ServerWindowState.type, -1);
    }
}

// The family pet window is refreshed while open; closed, the same type
// opens it again.
TEST_F(ServerWindowOpen, TheFamilyPetIsRefreshedWhileOpen)
{
    ASSERT_EQ(openServerWindow(32, 0, 60, 1001, "a"), 1);
    ASSERT_NE(openWindow(WINDOW_FAMILY_PET_WINDOW), nullptr);
    EXPECT_EQ(openServerWindow(32, 4, 388, 1002, "b"), 1);
    expectRecorded(32, 0, 60, 1001);
    closeAllWindows();
    EXPECT_EQ(openServerWindow(32, 4, 62, 1003, "c"), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"familyPet 60 1001 a", "familyPetRefresh b", "familyPet 62 1003 c"}));
    expectRecorded(32, 4, 62, 1003);
}

// Type 29 puts the item window into its choice mode with the slot chosen;
// a text naming no own slot ends the choice and the recorded type at once.
TEST_F(ServerWindowOpen, TypeTwentyNineAsksTheItemWindowForAnItem)
{
    EXPECT_EQ(openServerWindow(29, 0, 70, 1001, "9"), 1);
    EXPECT_NE(findOpenWindow(WINDOW_ITEM_WINDOW), nullptr);
    EXPECT_EQ(ItemUseSlot, 9);
    expectRecorded(29, 0, 70, 1001);
    closeAllWindows();
    EXPECT_EQ(ServerWindowState.type, -1) << "closing the item window ends the choice";
    for (const char* text : {"", "x", "28", "-1", "9x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(openServerWindow(29, 0, 71, 1001, text), 0);
        EXPECT_EQ(ServerWindowState.type, -1);
    }
}

// A catalog window is never refused: it replaces whatever is recorded; an
// unknown type character opens nothing and stays recorded.
TEST_F(ServerWindowOpen, CatalogWindowsAreNeverRefused)
{
    ASSERT_EQ(openServerWindow(6, 1, 2, 1001, ""), 1);
    ASSERT_NE(openWindow(WINDOW_SHOP_WINDOW), nullptr);
    WalkState.playerX = 25;
    EXPECT_EQ(openCatalogServerWindow('&', 3, 80, 1002, "list"), 1);
    expectRecorded('&', 3, 80, 1002);
    EXPECT_EQ(WalkAwayPoint.x, 25);
    EXPECT_NE(findOpenWindow(WINDOW_SHOP_WINDOW), nullptr) << "only a forced-close number closes here";
    EXPECT_EQ(openCatalogServerWindow('\'', 4, 81, 1003, "search"), 1);
    EXPECT_EQ(openCatalogServerWindow('(', 5, 82, 1004, "sheet"), 1);
    EXPECT_EQ(openCatalogServerWindow('!', 6, 83, 1005, "none"), 0);
    expectRecorded('!', 6, 83, 1005);
    EXPECT_EQ(calls, (std::vector<std::string>{"shopBuy ", "catalogList 3 list", "animated 60", "catalogSearch 4 search",
                                               "animated 61", "playerSheet 5 sheet", "animated 62"}));
    // A forced-close number closes the player and server windows first but
    // keeps the new recording.
    EXPECT_EQ(openCatalogServerWindow('&', 3, 327, 1006, "x"), 1);
    EXPECT_EQ(findOpenWindow(WINDOW_SHOP_WINDOW), nullptr);
    expectRecorded('&', 3, 327, 1006);
}

} // namespace
