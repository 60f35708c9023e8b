// The demo's craftsman and scholar from end to end, headless, against the
// demo script's own rules: the character steps east of the start and right
// clicks them in turn; each click opens the next of their server windows
// (the trade-in, give, appraise and repair shops, the number box and the
// item choice; the large message, the large question, the two-name
// question, the pet lesson by race over its three pages and the bank's
// store mode). The player answers each along its way to a deal, pressing
// what each window draws at its middle (a good or an item chosen, the
// answer typed, OK, the confirmation); the server receives the exact reply
// of each and answers it, and the deals change the bag, the gold and the
// pet's skills. The lesson takes the price its card and question show.
#include "client_road.h"
#include "demo_script.h"
#include "drawn_middle.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "ui/map_banner.h"
#include "ui/pet_values.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"
#include "ui_npc/skill_master_state.h"
#include "ui_npc/skill_master_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    CRAFTSMAN = 1050,
    CRAFTSMAN_X = 22,
    CRAFTSMAN_Y = 15,
    SCHOLAR = 1051,
    SCHOLAR_X = 22,
    SCHOLAR_Y = 14,
    STAND_X = 21,
    STAND_Y = 15,
    HERB_SLOT = 8,
    POTION_SLOT = 9,
    SHIELD_SLOT = 11,
    WILD_HERB_SLOT = 12,
    START_GOLD = 1000,
    YES_X = 108,            // the shop confirmation's yes button, by its corner
    YES_Y = 381,
    YES_PICTURE = 245323,
    QUESTION_OK_X = 240,    // the skill master's question panel's OK, by its corner
    QUESTION_OK_Y = 310,
};

// How the player answers a window.
enum Answer {
    MESSAGE_OK,         // the message window's first button (OK)
    TYPE_AND_OK,        // the answer typed into the input line, then OK
    TWO_NAMES_AND_OK,   // a name in each of the two lines, then OK
    TRADE_IN_ONE,       // plus on the first good, OK and yes
    GIVE_TWO,           // plus twice on the asked goods, OK and yes
    CHOOSE_DAGGER_CELL, // a double click on bag cell 0 (the dagger by then), OK and yes
    CHOOSE_SHIELD_CELL, // the same on bag cell 3 (the shield)
    ITEM_PICK,          // the bag's first cell in the item window
    LESSON_CARD,        // the skill master's first card
    LESSON_PET,         // its first row
    LESSON_SLOT,        // its second row (a free slot), then OK in the question
    BANK_OK,            // the bank's OK
};

// What the deal has changed once the server's answer is in.
bool daggerForHerbs()
{
    return ItemRecord[HERB_SLOT].used && ItemRecord[HERB_SLOT].graphic == 7000 && ItemRecord[HERB_SLOT].count == 1 &&
           PlayerRecord.gold == START_GOLD;
}
bool twoWildHerbsGiven() { return ItemRecord[WILD_HERB_SLOT].used && ItemRecord[WILD_HERB_SLOT].count == 1; }
bool appraisalPaid() { return PlayerRecord.gold == 960; }
bool repairPaid() { return PlayerRecord.gold == 900; }
// The lesson's price as its question panel showed it, and the gold carried
// then (set by the answer on the slot page).
int LessonPrice = -1;
int LessonGoldBefore = -1;
// The wolf pup's race as the lesson's two pet pages show it (the first from
// the pet's record, the second from the server's page).
std::string LessonRaceShown[2];
bool howlLearnt()
{
    const PetTechniqueRecord& t = PetRecord[0].techniques[1];
    return LessonPrice > 0 && PlayerRecord.gold == LessonGoldBefore - LessonPrice && t.used &&
           strcmp(t.name, BIG5("嚎叫")) == 0 && PetRecord[0].techniques[0].used;
}

struct Step {
    bool rightClick;      // a right click opens it (else the last answer did)
    int npc, type, sequence, windowId;
    Answer answer;
    int buttons;          // of the answer at the server
    const char* text;     // the answer's text at the server, as it arrives (escaped)
    const char* reply;    // the server's chat line for it (nullptr: it opens the next window)
    bool (*settled)();    // what the deal changed (nullptr: no deal)
};

// A UTF-8 text in Big5, as the chat log holds the server's lines.
std::string big5(const char* utf8)
{
    char out[256];
    int n = platConvertText(CP_UTF8, CP_BIG5, utf8, (int)strlen(utf8), out, (int)sizeof out);
    return n < 0 ? std::string() : std::string(out, (size_t)n);
}

bool chatLogHolds(const std::string& text)
{
    for (const ChatLogLine& line : ChatLog)
        if (text == line.text)
            return true;
    return false;
}

class DemoWindowsRoad : public ClientRoad {
protected:
    // A move, then a click (or a double click) at a screen point; returns
    // once the input is in and one more frame has run.
    void clickAt(int x, int y, const char* kind = "click")
    {
        std::string at = std::to_string(x) + " " + std::to_string(y);
        script("at 20 move " + at + "\nat 60 " + kind + " " + at + "\n");
        ASSERT_TRUE(runUntil([] { return platHeadlessTimedMessageCount() == 0; }));
        runFrames(1);
    }
    void clickControl(int windowId, int index)
    {
        WindowInstance* w = findOpenWindow(windowId);
        ASSERT_NE(w, nullptr) << "window " << windowId;
        ControlInstance* c = windowControl(w, index);
        ASSERT_NE(c, nullptr) << "control " << index;
        ASSERT_EQ(c->active, 1) << "control " << index;
        int x = 0, y = 0;
        controlDrawnMiddle(w, index, &x, &y);
        ASSERT_NO_FATAL_FAILURE(clickAt(x, y));
    }
    // The message window draws its buttons itself, each with the face the
    // control holds, at the control's corner.
    void clickMessageButton(int index)
    {
        WindowInstance* w = findOpenWindow(WINDOW_MESSAGE_WINDOW);
        ASSERT_NE(w, nullptr);
        ControlInstance* c = windowControl(w, index);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->active, 1);
        int x = 0, y = 0;
        graphicDrawnMiddle(c->value, w->x + c->x, w->y + c->y, &x, &y);
        ASSERT_NO_FATAL_FAILURE(clickAt(x, y));
    }
    void typeText(const std::string& text)
    {
        std::string keys;
        int at = 20;
        for (unsigned char ch : text)
            keys += "at " + std::to_string(at += 10) + " char " + std::to_string(ch) + "\n";
        script(keys);
        ASSERT_TRUE(runUntil([] { return platHeadlessTimedMessageCount() == 0; }));
        runFrames(1);
    }
    // A click on the middle of an input line's strip.
    void clickInputLine(int line)
    {
        WindowInstance* w = findOpenWindow(WINDOW_MESSAGE_WINDOW);
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(clickAt(w->x + MessageWindowSetup.w / 2, w->y + MessageWindowSetup.inputY[line] + 8));
    }
    // The shop: a press on a control's drawn middle.
    void clickShop(int index) { ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_SHOP_WINDOW, index)); }
    // A double click on the item drawn in a cell of the shop's bag grid.
    void chooseBagCell(int cell)
    {
        WindowInstance* w = findOpenWindow(WINDOW_SHOP_WINDOW);
        ASSERT_NE(w, nullptr);
        ControlInstance* bag = windowControl(w, SHOP_C_BAG);
        ASSERT_NE(bag, nullptr);
        int x = 0, y = 0;
        graphicDrawnMiddle(ItemRecord[SHOP_BAG_FIRST + cell].graphic,
                           w->x + bag->x + 2 + 50 * (cell % 5) + SHOP_CELL_SIZE / 2,
                           w->y + bag->y + 2 + 50 * (cell / 5) + SHOP_CELL_SIZE / 2, &x, &y);
        ASSERT_NO_FATAL_FAILURE(clickAt(x, y, "dblclick"));
        ASSERT_EQ(ShopState.chosenList[0], 0) << "the offered item is the first chosen row";
    }
    // OK, then yes on the confirmation.
    void confirmShop()
    {
        ASSERT_NO_FATAL_FAILURE(clickShop(SHOP_C_OK));
        WindowInstance* w = findOpenWindow(WINDOW_SHOP_WINDOW);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(windowControl(w, SHOP_C_CONFIRM)->active, 1) << "the confirmation is up";
        int x = 0, y = 0;
        graphicDrawnMiddle(YES_PICTURE, YES_X, YES_Y, &x, &y);
        ASSERT_NO_FATAL_FAILURE(clickAt(x, y));
    }
    void answer(Answer a)
    {
        switch (a) {
        case MESSAGE_OK:
            return clickMessageButton(0);
        case TYPE_AND_OK:
            ASSERT_NO_FATAL_FAILURE(typeText("slime"));
            return clickMessageButton(0);
        case TWO_NAMES_AND_OK:
            ASSERT_NO_FATAL_FAILURE(typeText("Tom"));
            ASSERT_NO_FATAL_FAILURE(clickInputLine(1));
            ASSERT_EQ(MessageWindowSetup.focusedInput, 1) << "the second line has the text box";
            ASSERT_NO_FATAL_FAILURE(typeText("Amy"));
            return clickMessageButton(0);
        case TRADE_IN_ONE:
            EXPECT_EQ(ShopState.wantedCarried, 3) << "the three herbs in the bag";
            ASSERT_NO_FATAL_FAILURE(clickShop(SHOP_C_PLUS));
            ASSERT_EQ(ShopItemRecord[0].count, 1);
            return confirmShop();
        case GIVE_TWO:
            ASSERT_NO_FATAL_FAILURE(clickShop(SHOP_C_PLUS));
            ASSERT_NO_FATAL_FAILURE(clickShop(SHOP_C_PLUS));
            ASSERT_EQ(ShopState.give.giveCount, 2);
            return confirmShop();
        case CHOOSE_DAGGER_CELL:
            ASSERT_NO_FATAL_FAILURE(chooseBagCell((int)HERB_SLOT - (int)SHOP_BAG_FIRST));
            return confirmShop();
        case CHOOSE_SHIELD_CELL:
            ASSERT_NO_FATAL_FAILURE(chooseBagCell((int)SHIELD_SLOT - (int)SHOP_BAG_FIRST));
            return confirmShop();
        case ITEM_PICK: {
            WindowInstance* items = findOpenWindow(WINDOW_ITEM_WINDOW);
            ASSERT_NE(items, nullptr);
            int x = 0, y = 0;
            graphicDrawnMiddle(ItemRecord[HERB_SLOT].graphic, items->x + 23 + 24, items->y + 48 + 24, &x, &y);
            return clickAt(x, y);
        }
        case LESSON_CARD:
            LessonRaceShown[0] = SkillMasterView.rows[0].second;
            return clickControl(WINDOW_SKILL_MASTER_WINDOW, SKM_C_CARD + 0);
        case LESSON_PET:
            LessonRaceShown[1] = SkillMasterView.rows[0].second;
            EXPECT_EQ(SkillMasterPets[0].race, PetRecord[0].species) << "the page's race is the pet's";
            EXPECT_EQ(SkillMasterPets[0].value, PetRecord[0].level) << "the page's level is the pet's";
            EXPECT_EQ(SkillMasterPets[0].slotCount, petTechniqueSlots(PetRecord[0])) << "and its slot count";
            EXPECT_STREQ(SkillMasterPets[0].name, PetRecord[0].ownName);
            return clickControl(WINDOW_SKILL_MASTER_WINDOW, SKM_C_ROW + 0);
        case LESSON_SLOT: {
            // The slot page lists what the pet's skill page shows.
            for (int k = 0; k < SKILL_MASTER_SLOT_ENTRIES; ++k) {
                const PetTechniqueRecord& t = PetRecord[0].techniques[k];
                EXPECT_EQ(std::string(SkillMasterSlots[k].used ? SkillMasterSlots[k].name : ""),
                          std::string(t.used ? t.name : ""))
                    << "slot " << k;
            }
            ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_SKILL_MASTER_WINDOW, SKM_C_ROW + 1));
            ASSERT_TRUE(runUntil([] {
                WindowInstance* w = findOpenWindow(WINDOW_SKILL_MASTER_WINDOW);
                ControlInstance* q = w != nullptr ? windowControl(w, SKM_C_QUESTION) : nullptr;
                return q != nullptr && q->active != 0;
            }));
            runFrames(2);
            // The question asks the chosen card's price: the gold the
            // server must take.
            ASSERT_EQ(SkillMasterState.chosenCard, 0);
            LessonPrice = SkillMasterLearn[0].cost;
            LessonGoldBefore = PlayerRecord.gold;
            char shown[96];
            snprintf(shown, sizeof shown, BIG5("需要 金幣 %7dG"), LessonPrice);
            EXPECT_STREQ(SkillMasterQuestion.lines[5], shown) << "the question asks the card's price";
            int x = 0, y = 0;
            graphicDrawnMiddle(YES_PICTURE, QUESTION_OK_X, QUESTION_OK_Y, &x, &y);
            return clickAt(x, y);
        }
        case BANK_OK:
            return clickControl(WINDOW_BANK_WINDOW, BANK_C_OK);
        }
    }
};

TEST_F(DemoWindowsRoad, TheCraftsmanAndTheScholarSettleEveryWindowAlongItsWayToADeal)
{
    LessonPrice = -1;
    LessonGoldBefore = -1;
    LessonRaceShown[0] = LessonRaceShown[1] = "";
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    std::string show = demoRuleActions("after ", "b62(1050)");
    ASSERT_NE(show.find("b62(1051)"), std::string::npos) << "the demo script shows the craftsman and the scholar";
    std::string bag = demoRuleActions("after ", "send I fields(8,");
    ASSERT_FALSE(bag.empty()) << "the demo script puts herbs into bag slot 8";
    std::string shield = demoRuleActions("after ", "b62(1012)");
    ASSERT_NE(shield.find("send I fields(11,"), std::string::npos) << "the demo script gives the shield";
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(show + "; " + bag + "; " + shield));
    ASSERT_TRUE(runUntil([] {
        return getCharacterAction(CRAFTSMAN) != nullptr && getCharacterAction(SCHOLAR) != nullptr &&
               ItemRecord[HERB_SLOT].used && ItemRecord[WILD_HERB_SLOT].used && ItemRecord[SHIELD_SLOT].used;
    }));
    ASSERT_EQ(ItemRecord[HERB_SLOT].count, 3);
    ASSERT_EQ(ItemRecord[WILD_HERB_SLOT].count, 3);
    ASSERT_EQ(PlayerRecord.gold, START_GOLD);

    // One step east of the start.
    int sx, sy;
    cellOnScreen(STAND_X, STAND_Y, &sx, &sy);
    clickScreen(sx, sy);
    ASSERT_TRUE(runUntil([] { return WalkState.playerX == STAND_X && WalkState.playerY == STAND_Y; }));
    runFrames(60);

    const Step steps[] = {
        {true, CRAFTSMAN, 28, 501, WINDOW_SHOP_WINDOW, TRADE_IN_ONE, 0, "0\\z1", "工匠：收下藥草3個，換你短劍1個。",
         daggerForHerbs},
        {true, CRAFTSMAN, 31, 502, WINDOW_SHOP_WINDOW, GIVE_TWO, 0, "1\\z2", "工匠：謝謝你的野藥草2個。",
         twoWildHerbsGiven},
        {true, CRAFTSMAN, 20, 503, WINDOW_SHOP_WINDOW, CHOOSE_DAGGER_CELL, 0, "8", "工匠：短劍鑑定好了，鑑定費40元。",
         appraisalPaid},
        {true, CRAFTSMAN, 22, 504, WINDOW_SHOP_WINDOW, CHOOSE_SHIELD_CELL, 0, "11", "工匠：木盾修好了，修理費60元。",
         repairPaid},
        {true, CRAFTSMAN, 37, 505, WINDOW_MESSAGE_WINDOW, MESSAGE_OK, 1, "27001", "工匠：記住價錢喔。", nullptr},
        {true, CRAFTSMAN, 29, 506, WINDOW_ITEM_WINDOW, ITEM_PICK, 0, "8", "工匠：這個我收下了。", nullptr},
        {true, SCHOLAR, 10, 511, WINDOW_MESSAGE_WINDOW, MESSAGE_OK, 1, "", "學者：好好讀喔。", nullptr},
        {true, SCHOLAR, 11, 512, WINDOW_MESSAGE_WINDOW, TYPE_AND_OK, 1, "slime", "學者：我記下了，你最喜歡slime。",
         nullptr},
        {true, SCHOLAR, 35, 513, WINDOW_MESSAGE_WINDOW, TWO_NAMES_AND_OK, 1, "Tom\\zAmy", "學者：Tom和Amy都是好朋友。",
         nullptr},
        {true, SCHOLAR, 42, 514, WINDOW_SKILL_MASTER_WINDOW, LESSON_CARD, 0, "0", nullptr, nullptr},
        {false, SCHOLAR, 43, 515, WINDOW_SKILL_MASTER_WINDOW, LESSON_PET, 0, "0", nullptr, nullptr},
        {false, SCHOLAR, 44, 516, WINDOW_SKILL_MASTER_WINDOW, LESSON_SLOT, 0, "1", "學者：小狼學會了嚎叫！", howlLearnt},
        {true, SCHOLAR, 33, 517, WINDOW_BANK_WINDOW, BANK_OK, 0, "C", "學者：東西都放好了。", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("type " + std::to_string(s.type));
        size_t before = receivedNamed("WN").size();
        if (s.rightClick) {
            // The last window is gone before the next right click.
            ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1; }));
            if (findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr) {
                requestWindowClose(WINDOW_ITEM_WINDOW);
                ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) == nullptr; }));
            }
            runFrames(40);
            int x = s.npc == CRAFTSMAN ? CRAFTSMAN_X : SCHOLAR_X, y = s.npc == CRAFTSMAN ? CRAFTSMAN_Y : SCHOLAR_Y;
            size_t asked = receivedNamed("PI").size();
            cellOnScreen(x, y, &sx, &sy);
            script("at 600 rclick " + std::to_string(sx) + " " + std::to_string(sy) + "\n");
            ASSERT_TRUE(runUntil([&] { return receivedNamed("PI").size() > asked; }));
            EXPECT_EQ(receivedNamed("PI").back().ints,
                      (std::vector<int32_t>{STAND_X, STAND_Y, s.npc == CRAFTSMAN ? 2 : 1}));
        }
        ASSERT_TRUE(runUntil([&] {
            return ServerWindowState.type == s.type && ServerWindowState.sequence == s.sequence &&
                   findOpenWindow(s.windowId) != nullptr;
        })) << "now " << ServerWindowState.type << "/" << ServerWindowState.sequence;
        runFrames(ZOOM_GROW_FRAMES + 4);
        ASSERT_NO_FATAL_FAILURE(answer(s.answer));
        ASSERT_TRUE(runUntil([&] { return receivedNamed("WN").size() > before; })) << "no answer";
        ReceivedCall wn = receivedNamed("WN").back();
        ASSERT_EQ(receivedNamed("WN").size(), before + 1) << "one reply";
        ASSERT_GE(wn.argCount(), 5u) << wn.plain;
        EXPECT_EQ(std::vector<int32_t>(wn.ints.begin(), wn.ints.begin() + 5),
                  (std::vector<int32_t>{STAND_X, STAND_Y, s.sequence, s.npc, s.buttons}));
        EXPECT_EQ(wn.argCount() > 5 ? wn.texts[5] : std::string(), s.text) << wn.plain;
        if (s.reply != nullptr) {
            ASSERT_TRUE(runUntil([&] { return chatLogHolds(big5(s.reply)); })) << "the server's answer " << s.reply;
        }
        if (s.settled != nullptr) {
            EXPECT_TRUE(runUntil(s.settled)) << "the deal's changes";
        }
    }
    // The scholar's card asks the README's 60 gold, taken from the 900 the
    // craftsman's deals left.
    EXPECT_EQ(LessonPrice, 60);
    EXPECT_EQ(LessonGoldBefore, 900);
    // One race for the wolf pup on both pages, its record's.
    EXPECT_EQ(LessonRaceShown[0], std::string(petRaceName(PetRecord[0].species)));
    EXPECT_EQ(LessonRaceShown[1], LessonRaceShown[0]);
    EXPECT_FALSE(LessonRaceShown[0].empty());
    // Nothing of the bag changed but what the deals said.
    EXPECT_EQ(ItemRecord[POTION_SLOT].count, 2);
    EXPECT_TRUE(ItemRecord[SHIELD_SLOT].used);
    EXPECT_TRUE(server_.errors().empty());
}

} // namespace
