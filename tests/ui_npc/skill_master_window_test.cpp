// The skill master window end to end: the pages' lists and counters, every
// reply, the refusals that send nothing, a whole pet lesson through the
// question panel, the back step that changes the page in place, and the
// closes that free or keep the server window.
#include "inserted_names.h"
#include "skill_master_fixture.h"

#include "plat_text.h"
#include "ui/colour_text.h"

#include <cstdio>

namespace {

// Plays the skill master window with clicks, hovers and frame passes, and checks the shown
// strings, the page state and the replies gathered in the sent list. Skills, pets and gold go into
// the player's records before a page opens. A later page arrives by recording its type, calling
// its opener and running a pass, which changes the open window in place. After a choice the
// recorded type is -2 until the next page comes, and a finished window leaves -1. The constant
// here is the message code for a card that costs too much; it shares its number with the waiting
// type but sits in another field.
const int GOLD_REFUSED = -2;

// Only the costs vary between tests; the two names come back later in the rows and in the question
// panel.
std::string twoCards(int firstCost, int secondCost)
{
    return petSkillOfferText({{"Bite", 10, firstCost, "Bites hard"}, {"Claw", 20, secondCost, "Scratches"}});
}

TEST_F(SkillMasterWindowTest, OfferPageCountsUsedSlotsAndLearnsWithOk)
{
    // The six skills use 2+2+1+1+1+1 = 8 slots. With 10 slots in valueE, 2 stay free, which gives
    // the counter 8/10 and 6+2 = 8 list rows.
    const int slots[6] = {2, 2, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i)
        addSkill(i, i, ("Skill" + std::to_string(i)).c_str(), 3 + i, slots[i]);
    PlayerRecord.valueE = 10;
    ASSERT_TRUE(open(17, openSkillOfferPage, skillOfferText({})));
    EXPECT_STREQ(SkillMasterView.counter, " 8/10");
    EXPECT_EQ(SkillMasterState.rightRowCount, 8) << "6 skills and 2 free slots";
    // Rows past the eighth must be off, and with everything visible the scroll thumb and the down
    // button are off too.
    for (int r = 0; r < SKM_RIGHT_ROWS; ++r)
        EXPECT_EQ(on(SKM_C_ROW + r), r < 8) << "row " << r;
    EXPECT_FALSE(on(SKM_C_R_THUMB));
    EXPECT_FALSE(on(SKM_C_R_DOWN));
    EXPECT_STREQ(SkillMasterView.rows[1].name, "Skill1");
    // Levels were given as 3 + i, so Skill1 shows 4, padded to two columns.
    EXPECT_STREQ(SkillMasterView.rows[1].level, " 4");
    EXPECT_STREQ(SkillMasterView.rows[1].slots, " 2");
    EXPECT_STREQ(SkillMasterView.rows[7].name, "") << "a free slot row";
    EXPECT_STREQ(SkillMasterView.lines[0], "Fishing");
    EXPECT_STREQ(SkillMasterView.lines[9], BIG5("所需的技能欄段數量： 2個 "));
    // The fee is right-aligned in ten columns.
    EXPECT_STREQ(SkillMasterView.fee, "       300");
    EXPECT_FALSE(on(SKM_C_CARD));
    clickControl(SKM_C_OK);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], reply(0, "1"));
    EXPECT_TRUE(closedAfterPass());
    // The answered page ends the exchange, so the type goes to -1 and not to the waiting -2.
    EXPECT_EQ(ServerWindowState.type, -1);
}

// As the shop's: a colour code left by an earlier text does not colour the
// message line.
TEST_F(SkillMasterWindowTest, TheMessageStartsInColourZeroWhateverCodeCameBefore)
{
    ASSERT_TRUE(open(17, openSkillOfferPage, skillOfferText({})));
    // The code is set after the window is open, so the next pass draws the message with 4 still
    // carried over.
    CarriedTextColour = 4;
    pass();
    EXPECT_EQ(queuedTextColour("Learn this?"), 0);
}

TEST_F(SkillMasterWindowTest, GiveUpRepliesByPageAndClosesTheWindow)
{
    addPet(0, 0, "Rex");
    // The back button means something different on each page: the offer answers "2", the forget
    // page "99", and the two pet offers close without sending a reply.
    const struct {
        int type;
        int (*opener)(const char*);
        std::string text;
        std::vector<std::string> replies;
    } cases[] = {
        {17, openSkillOfferPage, skillOfferText({}), {reply(0, "2")}},
        {18, openSkillForgetPage, skillForgetText({{"Mining"}}), {reply(0, "99")}},
        {24, openPetSkillOfferPage, twoCards(10, 10), {}},
        {42, openPetSkillOfferRacePage, twoCards(10, 10), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Replies pile up across the cases, so each one starts from an empty list.
        sent.clear();
        ASSERT_TRUE(open(c.type, c.opener, c.text));
        clickControl(SKM_C_BACK);
        EXPECT_EQ(sent, c.replies);
        // The window has to be gone before the next case opens its own.
        EXPECT_TRUE(closedAfterPass());
        EXPECT_EQ(ServerWindowState.type, -1);
    }
}

TEST_F(SkillMasterWindowTest, ForgetPageScrollsTwelveRowsAndForgetsByTheServersEntry)
{
    // Record rows 2 and 5 listed in the other order: the server's groups
    // follow the record rows, the list the display order.
    addSkill(5, 0, "Mining", 4, 1);
    // The arguments are record row, display place, name, level and slots. Fishing sits in row 2
    // but is shown second, Mining in row 5 but shown first.
    addSkill(2, 1, "Fishing", 2, 1);
    addSkill(7, 2, "Cooking", 1, 1);
    addSkill(9, 3, "Smithing", 1, 1);
    // Four one-slot skills leave 8 of the 12 slots free, so the list has 4+8 = 12 rows. The view
    // stops at top row 2, which means ten rows are visible at once.
    PlayerRecord.valueE = 12;
    ASSERT_TRUE(open(18, openSkillForgetPage,
                     skillForgetText({{"Fishing", 2, 1}, {"Mining", 4, 1}, {"Cooking", 1, 1}, {"Smithing", 1, 1}})));
    EXPECT_EQ(SkillMasterState.rightRowCount, 12);
    EXPECT_TRUE(on(SKM_C_R_THUMB));
    EXPECT_FALSE(on(SKM_C_OK));
    EXPECT_STREQ(SkillMasterView.rows[0].name, "Mining");
    EXPECT_STREQ(SkillMasterView.rows[0].level, " 4");
    EXPECT_STREQ(SkillMasterView.lines[4], BIG5("****** 注意 ******"));
    EXPECT_FALSE(on(SKM_C_LINE + 0)) << "no heading on this page";
    clickControl(SKM_C_R_DOWN);
    clickControl(SKM_C_R_DOWN);
    EXPECT_EQ(SkillMasterState.rightTop, 2);
    // Sounds are compared as a difference, since earlier clicks may already have played this one.
    int refused = sounds(SKM_REFUSAL_SOUND);
    clickControl(SKM_C_R_DOWN);
    EXPECT_EQ(SkillMasterState.rightTop, 2) << "the last row is already shown";
    if (soundOn) {
        EXPECT_EQ(sounds(SKM_REFUSAL_SOUND), refused + 1);
    }
    clickControl(SKM_C_R_UP);
    clickControl(SKM_C_R_UP);
    EXPECT_EQ(SkillMasterState.rightTop, 0);
    clickControl(SKM_C_ROW + 5);   // a free row: nothing to forget
    EXPECT_TRUE(sent.empty());
    clickControl(SKM_C_ROW + 0);
    ASSERT_EQ(sent.size(), 1u);
    // The reply counts from one here: by record row the server has Fishing, Mining, Cooking,
    // Smithing. Cards, pets and slots are answered counting from zero.
    EXPECT_EQ(sent[0], reply(0, "2")) << "Mining is the server's second entry";
    EXPECT_TRUE(closedAfterPass());
}

TEST_F(SkillMasterWindowTest, CardsRefuseShortGoldAndNoPetAndSendTheChoice)
{
    // Gold of 100 lies between the two costs: 101 is refused and 100 is just enough.
    PlayerRecord.gold = 100;
    ASSERT_TRUE(open(24, openPetSkillOfferPage, twoCards(101, 100)));
    EXPECT_EQ(SkillMasterView.cards[0].costColour, 6) << "a cost above the gold";
    EXPECT_EQ(SkillMasterView.cards[1].costColour, 0);
    EXPECT_FALSE(on(SKM_C_L_THUMB)) << "two cards need no scrolling";
    // This card is affordable, so the refusal can only come from the missing pet.
    clickControl(SKM_C_CARD + 1);
    EXPECT_EQ(SkillMasterState.messageCode, SKILL_MESSAGE_C) << "no pet";
    addPet(3, 0, "Rex");
    clickControl(SKM_C_CARD + 0);
    EXPECT_EQ(SkillMasterState.messageCode, GOLD_REFUSED) << "one gold short";
    EXPECT_TRUE(sent.empty());
    clickControl(SKM_C_CARD + 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], reply(0, "1")) << "exactly the gold";
    // The type -2 marks a reply that still waits for its page, so the window stays open through
    // the next pass.
    EXPECT_EQ(ServerWindowState.type, -2);
    EXPECT_EQ(SkillMasterState.chosenCard, 1);
    pass();
    EXPECT_NE(skillMasterWindow(), nullptr) << "the window waits for the next page";
}

TEST_F(SkillMasterWindowTest, PetLessonThroughEveryPageToTheQuestionPanel)
{
    // Record row and display place are crossed on purpose: Rex is row 0 shown second, Tom is row 2
    // shown first. A reply built from the clicked row would name the wrong pet.
    addPet(0, 1, "Rex");
    addPet(2, 0, "Tom");
    ASSERT_TRUE(open(24, openPetSkillOfferPage, twoCards(10, 20)));
    EXPECT_STREQ(SkillMasterView.rows[0].name, "Tom") << "pets in display order";
    // Kept to prove later that the page change reuses this instance and does not open a new one.
    WindowInstance* window = skillMasterWindow();
    clickControl(SKM_C_CARD + 1);
    ASSERT_EQ(ServerWindowState.type, -2);

    record(25);
    ASSERT_EQ(openPetChoicePage(petChoiceText(5, {{"Rex", 9, 4}, {"Tom", 1, 4}}).c_str()), 1);
    pass();
    EXPECT_EQ(skillMasterWindow(), window) << "the page changes in place";
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_CHOICE);
    // The fee field now shows the cost of the chosen card, Claw at 20.
    EXPECT_STREQ(SkillMasterView.fee, "        20");
    // Display place 0 holds record row 2, the server's second pet (below
    // the threshold); place 1 the first.
    EXPECT_STREQ(SkillMasterView.rows[0].name, "Tom");
    clickControl(SKM_C_ROW + 0);
    EXPECT_EQ(sent.size(), 1u) << "a pet below the threshold cannot be chosen";
    clickControl(SKM_C_ROW + 1);
    ASSERT_EQ(sent.size(), 2u);
    // The clicked row is 1, but Rex is the server's first pet, so the reply is "0".
    EXPECT_EQ(sent[1], reply(0, "0"));
    EXPECT_EQ(ServerWindowState.type, -2);

    record(26);
    // Rex has 4 slots, so only the first four groups count: Bite, Roar, an empty one and Hide make
    // 3 of 4. Far, the fifth, gets no row.
    ASSERT_EQ(openPetSlotPage(petSlotText({{"Bite", 3}, {"Roar", 5}, {""}, {"Hide", 1}, {"Far", 2}}).c_str()), 1);
    pass();
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_SLOT);
    EXPECT_STREQ(SkillMasterView.counter, " 3/ 4") << "three of the pet's four slots are used";
    EXPECT_TRUE(on(SKM_C_ROW + 3));
    EXPECT_FALSE(on(SKM_C_ROW + 4)) << "rows stop at the pet's slot count";
    EXPECT_STREQ(SkillMasterView.rows[1].slots, "  5");
    // An empty slot is a valid choice; the question then says "blank" where a skill name would
    // stand.
    clickControl(SKM_C_ROW + 2);
    ASSERT_TRUE(on(SKM_C_QUESTION));
    // The window is held fixed while the question is up.
    EXPECT_TRUE(skillMasterWindow()->flags & WINDOW_FIXED);
    EXPECT_STREQ(SkillMasterQuestion.lines[0], GBK("学习「Claw」"));
    EXPECT_STREQ(SkillMasterQuestion.lines[1], GBK("让「Rex」"));
    EXPECT_STREQ(SkillMasterQuestion.lines[2], BIG5("使用「空白」位置"));
    EXPECT_STREQ(SkillMasterQuestion.lines[5], BIG5("需要 金幣      20G"));
    // Cancel keeps page 4; OK answers the slot.
    clickScreen(334 + 33, 310 + 8);
    EXPECT_FALSE(on(SKM_C_QUESTION));
    EXPECT_EQ(sent.size(), 2u);
    clickControl(SKM_C_ROW + 1);
    EXPECT_STREQ(SkillMasterQuestion.lines[2], BIG5("使用「Roar」位置"));
    // The OK button sits left of Cancel. It sends the slot picked last, 1, and not the 2 that was
    // cancelled.
    clickScreen(240 + 33, 310 + 8);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], reply(0, "1"));
    EXPECT_TRUE(closedAfterPass());
    EXPECT_EQ(ServerWindowState.type, -1);
}

// The question's first two lines are GBK texts; the skill's and the pet's
// names are Big5 fields, put in as GBK.
TEST_F(SkillMasterWindowTest, TheQuestionPutsTheSkillAndPetNamesInAsGbk)
{
    // The choices are written straight into the state and the question is filled without an open
    // window, so only the text building is tested.
    SkillMasterState.chosenCard = 1;
    SkillMasterState.chosenPet = 2;
    SkillMasterState.chosenSlot = -1;
    for (const InsertedName& n : InsertedNames) {
        SCOPED_TRACE(n.utf8);
        std::string big5 = big5Of(n.utf8);
        snprintf(SkillMasterLearn[1].name, sizeof SkillMasterLearn[1].name, "%s", big5.c_str());
        snprintf(SkillMasterPets[2].name, sizeof SkillMasterPets[2].name, "%s", big5.c_str());
        fillSkillMasterQuestion();
        // The panel's GBK lines are turned into UTF-8 for comparison. A failed conversion stops
        // the test before the buffers are compared.
        char shown[2][128];
        for (int i = 0; i < 2; ++i)
            ASSERT_GE(platConvertText(CP_GBK, CP_UTF8, SkillMasterQuestion.lines[i], -1, shown[i], sizeof shown[i]), 0);
        EXPECT_EQ(std::string(shown[0]), std::string("学习「") + n.inGbk + "」");
        EXPECT_EQ(std::string(shown[1]), std::string("让「") + n.inGbk + "」");
    }
}

TEST_F(SkillMasterWindowTest, BackChangesThePageInPlaceAnyOtherOfferReopens)
{
    addPet(0, 0, "Rex");
    ASSERT_TRUE(open(24, openPetSkillOfferPage, twoCards(10, 20)));
    clickControl(SKM_C_CARD + 0);
    record(25);
    ASSERT_EQ(openPetChoicePage(petChoiceText(1, {{"Rex", 9, 4}}).c_str()), 1);
    pass();
    WindowInstance* window = skillMasterWindow();
    clickControl(SKM_C_BACK);
    ASSERT_EQ(sent.size(), 2u);
    // Going back sends button 2 with an empty text, unlike the first page, where the same button
    // closes without a reply.
    EXPECT_EQ(sent[1], reply(2, ""));
    EXPECT_EQ(ServerWindowState.type, -2);
    EXPECT_EQ(SkillMasterState.backFlag, SKILL_BACK_PRESSED);

    record(24);
    // The pressed flag tells this offer apart from a fresh one: the window stays, the new cost 30
    // appears and the flag returns to idle.
    ASSERT_EQ(openPetSkillOfferPage(twoCards(10, 30).c_str()), 1);
    pass();
    EXPECT_EQ(skillMasterWindow(), window) << "no new opening after a back press";
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_OFFER);
    EXPECT_EQ(SkillMasterState.backFlag, SKILL_BACK_IDLE);
    EXPECT_STREQ(SkillMasterView.cards[1].cost, "        30");

    // An offer that does not follow a back press opens the window again;
    // the closing instance leaves the recorded type alone.
    record(24);
    ASSERT_EQ(openPetSkillOfferPage(twoCards(10, 40).c_str()), 1);
    EXPECT_EQ(SkillMasterState.backFlag, SKILL_BACK_REOPENING);
    // Frames run only until the old instance is gone, so that the type can be checked before the
    // new window opens.
    runUntil([] { runWindowFrame(); return skillMasterWindow() == nullptr ? 1 : 0; }, 5);
    EXPECT_EQ(ServerWindowState.type, 24);
    ASSERT_TRUE(open(24, [](const char*) { return 1; }, ""));
    EXPECT_STREQ(SkillMasterView.cards[1].cost, "        40");
    EXPECT_EQ(ServerWindowState.type, 24);
}

TEST_F(SkillMasterWindowTest, WrongRaceRowShowsMessageBAndTakesNoPress)
{
    addPet(0, 0, "Bird", 3);
    addPet(1, 1, "Wolf", 6);
    ASSERT_TRUE(open(42, openPetSkillOfferRacePage, twoCards(10, 20)));
    EXPECT_STREQ(SkillMasterView.rows[1].second, BIG5("野獸系"));
    clickControl(SKM_C_CARD + 0);
    record(43);
    // The two refusals are kept apart: Bird has the wanted race 3 but cannot learn, and Wolf can
    // learn but has race 6.
    ASSERT_EQ(openPetChoiceRacePage(petChoiceRaceText(1, 3, {{"Bird", 9, 3, 3, 0}, {"Wolf", 9, 3, 6, 1}}).c_str()), 1);
    pass();
    EXPECT_STREQ(SkillMasterView.rows[1].second, BIG5("野獸系"));
    hoverControl(SKM_C_ROW + 1);
    EXPECT_EQ(SkillMasterState.messageCode, SKILL_MESSAGE_B);
    clickControl(SKM_C_ROW + 1);
    EXPECT_EQ(sent.size(), 1u) << "the wrong race cannot be chosen";
    hoverControl(SKM_C_ROW + 0);
    EXPECT_EQ(SkillMasterState.messageCode, SKILL_MESSAGE_C) << "a pet that cannot learn";
    // With the pointer off the rows the message falls back to A.
    moveTo(5, 5);
    pass();
    EXPECT_EQ(SkillMasterState.messageCode, SKILL_MESSAGE_A);
}

TEST_F(SkillMasterWindowTest, ALostAnswerKeepsMinusTwoUntilTheWindowCloses)
{
    addPet(0, 0, "Rex");
    ASSERT_TRUE(open(24, openPetSkillOfferPage, twoCards(10, 20)));
    clickControl(SKM_C_CARD + 0);
    for (int i = 0; i < 3; ++i)
        pass();
    EXPECT_NE(skillMasterWindow(), nullptr);
    EXPECT_EQ(ServerWindowState.type, -2);
    // The player's position is moved off the window's cell, which closes it without a reply; the
    // one line sent is still the card choice.
    standOn(SKM_CELL_X + 2, SKM_CELL_Y);
    pass();
    EXPECT_TRUE(closedAfterPass());
    EXPECT_EQ(ServerWindowState.type, -2) << "no window is recorded; nothing was answered";
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SkillMasterWindowTest, AnotherRecordedTypeClosesWithoutReply)
{
    ASSERT_TRUE(open(17, openSkillOfferPage, skillOfferText({})));
    // A type from outside the skill master's set, recorded while the page is open, makes the
    // window give way without touching that type.
    record(6);
    pass();
    EXPECT_TRUE(closedAfterPass());
    EXPECT_EQ(ServerWindowState.type, 6) << "the new window's type stays";
    EXPECT_TRUE(sent.empty());
}

} // namespace
