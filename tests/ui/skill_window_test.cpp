// The skill window: its lists and modes, the uses of a level by skill
// category, the skill drag, the transformation toggle with the work
// bookkeeping it shares with the work windows, and the battle lists that
// hand their choice back to the command input.
#include "window_test_table.h"

#include "base/action.h"
#include "base/stand_in_calls.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "field/carriers.h"
#include "field/own_walk.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/battle_skill_lists.h"
#include "ui/drag_drop.h"
#include "ui/handler_handover.h"
#include "ui/skill_window.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/window_set.h"
#include "ui/work_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

enum {
    WX = 25,
    WY = 122,
    CELL_X = 11,
    CELL_Y = 22,
};

// The middle of a row: x is 25 + 14 + 50 = 89, and with rows 16 pixels high y is 176 for row 0 and
// 192 for row 1. Skills, levels, recipes and pet techniques share these places.
int rowX(void)
{
    return WX + 14 + 50;
}

int rowY(int row)
{
    return WY + 46 + 16 * row + 8;
}

// Builds a usable skill from nothing. The category goes into hasRecipes, mark is the slot size the
// skill takes, and each technique costs 10 FP before the percentage. Techniques beyond
// MAX_SKILL_TECHNIQUES are not written.
void putSkill(int row, const char* name, int category, int kind = 0, int techniques = 1)
{
    SkillRecordData& s = SkillRecord[row];
    memset(&s, 0, sizeof s);
    snprintf(s.name, sizeof s.name, "%s", name);
    s.hasRecipes = category;
    s.kind = kind;
    s.level = 1;
    s.maxLevel = 10;
    s.mark = 1;
    s.costPercentage = 100;
    for (int t = 0; t < techniques && t < MAX_SKILL_TECHNIQUES; ++t) {
        snprintf(s.techniques[t].name, sizeof s.techniques[t].name, "T%d", t);
        s.techniques[t].used = 1;
        s.techniques[t].value4 = 1;   // usable
        s.techniques[t].fpCost = 10;
    }
    // An unused recipe place is marked by -1, which the zeroing above does not give, so the recipe
    // list would take the places for entries.
    for (RecipeRecord& r : s.recipes)
        r.id = -1;
}

// The skills listed in row order.
void listSkills(std::initializer_list<int> rows)
{
    int place = 0;
    // Clearing all keys first keeps a shorter list from ending in entries of an earlier one. The
    // first field tells whether an entry is in use, since row 0 is a valid skill.
    for (OrderKey& k : SkillOrderKeys)
        k = OrderKey{0, 0, 0};
    for (int row : rows)
        SkillOrderKeys[place++] = OrderKey{1, (int16_t)row, place};
}

// The choice callbacks are plain functions with no object to write to, so their results land here
// and SetUp empties both.
std::vector<int> SkillChoices;
std::vector<int> TechniqueChoices;

void recordSkillChoice(int skill, int technique)
{
    SkillChoices = {skill, technique};
}

void recordTechniqueChoice(int technique)
{
    // Choices are added, not replaced, so a choice handed back twice or in the wrong order shows
    // up.
    TechniqueChoices.push_back(technique);
}

// Offers the mouse and opening steps to the cases and to the road functions below. Those are free
// functions that take the fixture by reference, which is why the inherited mouse helpers and the
// steps are public.
class SkillWindowTest : public WindowTest {
public:
    using LoginTest::clickAt;
    using LoginTest::moveTo;

protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        // The reset comes before the values below, which it would otherwise wipe out.
        resetGameModel();
        WalkState.playerX = CELL_X;
        WalkState.playerY = CELL_Y;
        PlayerRecord.fp = 100;
        // The allowance for a transformation. With 0 the toggle refuses to switch on, and with no
        // time left a running one ends on the next frame.
        PlayerRecord.workFlag = 1;
        PlayerRecord.timeLeft = 60000;
        SkillChoices.clear();
        TechniqueChoices.clear();
    }
    void TearDown() override
    {
        // Units made by unitAt belong to the case and are ended before the base fixture takes its
        // own state down.
        for (Action* a : units)
            KillAction(a);
        WindowTest::TearDown();
    }

public:
    WindowInstance* openIn(int mode)
    {
        // The window opens in whatever mode stands here, so the mode is set first.
        SkillWindowMode = mode;
        WindowInstance* w = openWindow(WINDOW_SKILL_WINDOW);
        pass();
        return w;
    }
    // For the openers that only ask for the window, which then comes some frames later. It waits
    // at most 15 frames, gives the window one more to draw its rows, and returns null if it did
    // not come.
    WindowInstance* openThrough(const std::function<void()>& opener)
    {
        opener();
        for (int i = 0; i < 15 && findOpenWindow(WINDOW_SKILL_WINDOW) == nullptr; ++i)
            pass();
        pass();
        return findOpenWindow(WINDOW_SKILL_WINDOW);
    }
    void clickRow(int row)
    {
        clickAt(rowX(), rowY(row));
        pass();
        // Takes the mouse off the row again. Otherwise the list shown next would count the row at
        // the same place as hovered and draw its text, and a second click there would not start
        // from outside.
        moveTo(0, 0);
        pass();
    }
    void rightClickAt(int x, int y)
    {
        onMouseMove(x, y);
        onRightButtonDown(x, y);
        onRightButtonUp(x, y);
        pass();
    }
    // A battle unit at a position with its FP.
    Action* unitAt(int position, int fp, const char* name = "")
    {
        Action* a = GetAction(100, 0);
        EXPECT_NE(a, nullptr);
        // Returns null after a failed EXPECT, because the ASSERT macros cannot be used in a
        // function that returns a value.
        if (a == nullptr)
            return nullptr;
        a->fp = fp;
        a->maxFp = 99;
        snprintf(a->names, sizeof a->names, "%s", name);
        setActiveUnit(position, a);
        units.push_back(a);
        return a;
    }
    // The counters the work windows share, to compare before and after.
    std::vector<int> counters(void)
    {
        // The running transformation keeps its item slot busy, so that count stands beside the
        // locks: a way that ends the transformation without freeing the slot is caught as well.
        return {workWindowCount, transformLockCount, skillDragLockCount, workActionCount, spiritTransformed,
                ItemBusyCount[TRANSFORMATION_ITEM_SLOT]};
    }
    std::vector<Action*> units;
};

TEST(SkillFpCost, TruncatesTowardZero)
{
    // 7 * 150 / 100 is 10.5 and gives 10, and -7 gives -10, not -11. The last case multiplies to
    // 4,000,000,000, more than a 32-bit int holds, though the result of 40,000,000 fits, so the
    // product needs a wider type.
    struct Case {
        int cost, rate, expected;
    } cases[] = {{7, 150, 10}, {10, 100, 10}, {3, 33, 0}, {-7, 150, -10}, {0, 500, 0}, {200000, 20000, 40000000}};
    for (const Case& c : cases)
        EXPECT_EQ(skillFpCost(c.cost, c.rate), c.expected) << c.cost << " x " << c.rate;
}

// A left press on a skill-list row opens its levels without a sound (mode
// 0); a right press that starts the skill
// drag plays 51.
TEST_F(SkillWindowTest, ALeftPressOnASkillRowOpensItsLevelsSilently)
{
    ASSERT_TRUE(startSampleSound());
    putSkill(2, "Cook", SKILL_CATEGORY_CRAFT);
    listSkills({2});
    ASSERT_NE(openIn(SKILL_MODE_LIST), nullptr);
    passSoundFrames(6);
    rightClickAt(rowX(), rowY(0));
    passSoundFrames(6);
    EXPECT_EQ(effectStarts(51), 1) << "the drag's sound";
    // Ends the drag the right press began, so the left press below is an ordinary click and not a
    // drop.
    clearDrag();
    pass();
    passSoundFrames(6);
    clickRow(0);
    passSoundFrames(6);
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_LEVELS);
    // The count runs on from the start of the case, so still 1 means the left press added nothing.
    EXPECT_EQ(effectStarts(51), 1) << "no sound for the left press";
}

TEST_F(SkillWindowTest, OrderEntriesOutsideTheSkillsAreNotInUse)
{
    putSkill(0, "Axe", SKILL_CATEGORY_BATTLE);
    putSkill(3, "Cook", SKILL_CATEGORY_CRAFT);
    // Cook takes two slots and Axe one, which gives the 3 of " 3/ 8"; the 8 is the player's
    // valueE.
    SkillRecord[3].mark = 2;
    PlayerRecord.valueE = 8;
    listSkills({3, 0});
    // Both entries claim to be in use but name rows outside the records. They have to read as -1,
    // since the row is used as an index into the skills.
    SkillOrderKeys[2] = OrderKey{1, 15, 2};    // past the 15 skills
    SkillOrderKeys[3] = OrderKey{1, -1, 3};
    EXPECT_EQ(skillAtOrderPlace(0), 3);
    EXPECT_EQ(skillAtOrderPlace(2), -1);
    EXPECT_EQ(skillAtOrderPlace(3), -1);
    EXPECT_EQ(skillAtOrderPlace(15), -1);
    ASSERT_NE(openIn(SKILL_MODE_LIST), nullptr);
    EXPECT_TRUE(hasText("Cook"));
    EXPECT_TRUE(hasText("Axe"));
    EXPECT_TRUE(hasText(" 3/ 8")) << "the slot sizes of the two listed skills";
    // A press on the row of an entry not in use does nothing.
    clickRow(2);
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_LIST);
    EXPECT_EQ(workWindowCount, 0);
}

TEST_F(SkillWindowTest, LevelsShowTheFirstTenTechniquesAndHoverTextOnlyWhenHovered)
{
    putSkill(0, "Cook", SKILL_CATEGORY_CRAFT, 200, MAX_SKILL_TECHNIQUES);
    snprintf(SkillRecord[0].techniques[0].text, sizeof SkillRecord[0].techniques[0].text, "Boils water");
    // Replaces the -1 put there by putSkill. The other places keep theirs, so the list has this
    // one recipe.
    SkillRecord[0].recipes[0] = RecipeRecord{};
    SkillRecord[0].recipes[0].id = 1;
    snprintf(SkillRecord[0].recipes[0].name, sizeof SkillRecord[0].recipes[0].name, "Soup");
    snprintf(SkillRecord[0].recipes[0].text, sizeof SkillRecord[0].recipes[0].text, "Warm soup");
    listSkills({0});
    ASSERT_NE(openIn(SKILL_MODE_LIST), nullptr);
    clickRow(0);
    ASSERT_EQ(SkillWindowMode, SKILL_MODE_LEVELS);
    EXPECT_TRUE(hasText("T9"));
    EXPECT_FALSE(hasText("T10")) << "the eleventh technique has no row";
    EXPECT_FALSE(hasText("Boils water"));
    // clickRow left the mouse in the corner, so the text was missing before; resting on the row is
    // what brings it up.
    moveTo(rowX(), rowY(0));
    pass();
    EXPECT_TRUE(hasText("Boils water"));

    // A craft level asks for the recipes and lists them; no recipe text is
    // drawn until a recipe row is hovered.
    clickRow(0);
    ASSERT_EQ(SkillWindowMode, SKILL_MODE_RECIPES);
    EXPECT_TRUE(hasText("Soup"));
    EXPECT_FALSE(hasText("Warm soup"));
    moveTo(rowX(), rowY(0));
    pass();
    EXPECT_TRUE(hasText("Warm soup"));
}

// A left press on a usable level, by skill category: what is sent, what is
// opened and what the chat log gets.
struct UseCase {
    // One press on the first level: fp and mounted are the player's state, and sent is compared
    // exactly when no work window is expected.
    const char* name;
    int category, kind, fp, mounted;
    std::vector<std::string> sent;
    int window;               // the work window opened, or 0
    int chatLines;
    int mode;                 // the window's mode afterwards
};

class SkillUse : public SkillWindowTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(SkillUse, ActsByCategory)
{
    const UseCase& c = GetParam();
    putSkill(4, "Skill", c.category, c.kind);
    // The level's cost of 10 becomes 10 * 150 / 100 = 15, so the cases with 15 FP just pass and
    // those with 14 just fail.
    SkillRecord[4].costPercentage = 150;   // cost 15
    PlayerRecord.fp = c.fp;
    PlayerRecord.mountValue = c.mounted;
    listSkills({4});
    ASSERT_NE(openIn(SKILL_MODE_LIST), nullptr);
    clickRow(0);
    ASSERT_EQ(SkillWindowMode, SKILL_MODE_LEVELS);
    resetStandInCalls();
    // The log is shared and may hold lines already, so the lines are counted from here.
    int chat = ChatLogWritePos;
    clickRow(0);
    // An opened work window sends only the figure's action state.
    if (c.window == 0) {
        EXPECT_EQ(sent, c.sent);
    } else {
        for (const std::string& line : sent)
            EXPECT_EQ(line.rfind("ACS ", 0), 0u) << line;
    }
    if (c.window != 0) {
        for (int f = 0; f < 12 && findOpenWindow(c.window) == nullptr; ++f)
            pass();
        EXPECT_NE(findOpenWindow(c.window), nullptr) << c.name;
    }
    EXPECT_EQ(ChatLogWritePos - chat, c.chatLines);
    if (c.chatLines > 0) {
        const ChatLogLine& line = ChatLog[ChatLogWritePos - 1];
        EXPECT_EQ(line.codePage, CP_949) << "the line keeps its code page";
        EXPECT_EQ(line.colour, 4);
        EXPECT_EQ(utf8Of(line.text, line.codePage), "FP가 부족합니다. ");
    }
    EXPECT_EQ(SkillWindowMode, c.mode);
}

// A target skill short of FP stays silent, while gathering and skills used at once write a chat
// line. On a mount the FP is not checked, so 0 still sends. The "TU" of a skill used at once has
// -1 where a target skill puts its target. The craft skill here has no recipes and still changes
// to the recipe list.
const UseCase UseCases[] = {
    {"craft lists the recipes it has", SKILL_CATEGORY_CRAFT, 200, 100, 0, {}, 0, 0, SKILL_MODE_RECIPES},
    {"decorating opens its window", SKILL_CATEGORY_CRAFT, SKILL_KIND_DECORATING, 100, 0, {}, WINDOW_PRODUCTION_WINDOW, 0,
     SKILL_MODE_LEVELS},
    {"item work opens the production window", SKILL_CATEGORY_ITEM_WORK, 215, 100, 0, {}, WINDOW_PRODUCTION_WINDOW, 0,
     SKILL_MODE_LEVELS},
    {"a target skill asks for its targets", SKILL_CATEGORY_TARGET, 221, 15, 0, {sentLine("GFL", {4})}, 0, 0,
     SKILL_MODE_LEVELS},
    {"a target skill short of FP asks nothing", SKILL_CATEGORY_TARGET, 221, 14, 0, {}, 0, 0,
     SKILL_MODE_LEVELS},
    {"gathering opens its window", SKILL_CATEGORY_GATHERING, 225, 100, 0, {}, WINDOW_GATHERING_WINDOW, 0,
     SKILL_MODE_LEVELS},
    {"gathering short of FP says so", SKILL_CATEGORY_GATHERING, 225, 14, 0, {}, 0, 1, SKILL_MODE_LEVELS},
    {"used at once is sent", SKILL_CATEGORY_AT_ONCE, 0, 15, 0, {sentLine("TU", {4, 0, -1}, "")}, 0, 0,
     SKILL_MODE_LEVELS},
    {"used at once short of FP says so", SKILL_CATEGORY_AT_ONCE, 0, 14, 0, {}, 0, 1, SKILL_MODE_LEVELS},
    {"used at once on a mount is sent whatever the FP", SKILL_CATEGORY_AT_ONCE, 0, 0, 1,
     {sentLine("TU", {4, 0, -1}, "")}, 0, 0, SKILL_MODE_LEVELS},
    {"a battle skill does nothing in the field", SKILL_CATEGORY_BATTLE, 0, 100, 0, {}, 0, 0,
     SKILL_MODE_LEVELS},
};

INSTANTIATE_TEST_SUITE_P(Categories, SkillUse, ::testing::ValuesIn(UseCases),
                         [](const ::testing::TestParamInfo<UseCase>& info) {
                             // Test names may hold letters, digits and underscores, so spaces in
                             // the case names become underscores.
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += isalnum((unsigned char)*p) ? *p : '_';
                             return n;
                         });

TEST_F(SkillWindowTest, GatheringWithAFullBagRefusesAndATargetSkillIsRemembered)
{
    putSkill(1, "Pick", SKILL_CATEGORY_GATHERING, 225, 2);
    putSkill(2, "Heal", SKILL_CATEGORY_TARGET, 221, 2);
    // Fills the bag and leaves the equipment slots alone. The player has 100 FP, so the chat line
    // counted below can come from the full bag alone.
    for (int slot = ITEM_EQUIP_SLOTS; slot < MAX_ITEMS; ++slot)
        ItemRecord[slot].used = 1;
    listSkills({1, 2});
    ASSERT_NE(openIn(SKILL_MODE_LIST), nullptr);
    clickRow(0);
    int chat = ChatLogWritePos;
    clickRow(1);
    EXPECT_EQ(ChatLogWritePos - chat, 1) << "no free bag slot";
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_GATHERING_WINDOW), nullptr);

    clickAt(WX + 16 + 25, WY + 28 + 7);   // back to the list
    pass();
    ASSERT_EQ(SkillWindowMode, SKILL_MODE_LIST);
    // The first click picks the second skill listed, record 2, and the second its level row 1.
    // These two numbers are kept for the "TU" that follows once a target is chosen.
    clickRow(1);
    clickRow(1);
    // Nothing else was sent since the window opened, so the refused gathering sent nothing either.
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("GFL", {2})});
    EXPECT_EQ(SkillTargetRequest.skill, 2);
    EXPECT_EQ(SkillTargetRequest.row, 1);
}

TEST_F(SkillWindowTest, DraggingASkillSwapsOnceUntilTheAnswer)
{
    putSkill(0, "Axe", SKILL_CATEGORY_BATTLE);
    putSkill(5, "Bow", SKILL_CATEGORY_BATTLE);
    listSkills({5, 0});
    ASSERT_NE(openIn(SKILL_MODE_LIST), nullptr);
    // A right click picks the skill up and a second one puts it down. The frames after the drop
    // let the window act on it before the case looks.
    auto dragRow = [&](int from, int to) {
        rightClickAt(rowX(), rowY(from));
        ASSERT_EQ(getDragKind(), DRAG_KIND_SKILL);
        moveTo(rowX(), rowY(to));
        pass();
        rightClickAt(rowX(), rowY(to));   // put down
        pass();
        pass();
    };
    dragRow(0, 0);
    EXPECT_TRUE(sent.empty()) << "onto itself";
    EXPECT_EQ(getDragKind(), 0);
    dragRow(0, 1);
    // The line names the skill records and not their places in the list: place 0 holds skill 5 and
    // place 1 holds skill 0.
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("SKSW", {5, 0})});
    EXPECT_EQ(skillSwapPending, 1);
    // No answer arrives in this case, so the swap stays pending and the second drop must send
    // nothing.
    dragRow(1, 0);
    EXPECT_EQ(sent.size(), 1u) << "a swap is pending";
    EXPECT_EQ(getDragKind(), 0) << "the drop still ends the drag";
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_LIST);
}

// Every road of the skill window leaves the shared counters where they
// started.
struct RoadCase {
    // A road may leave windows open, because the test closes what remains before it compares.
    const char* name;
    std::function<void(SkillWindowTest&)> road;
};

class SkillRoads : public SkillWindowTest, public ::testing::WithParamInterface<RoadCase> {};

void openCraftLevels(SkillWindowTest& t)
{
    putSkill(0, "Cook", SKILL_CATEGORY_CRAFT, 200, 2);
    listSkills({0});
    t.openIn(SKILL_MODE_LIST);
    t.clickRow(0);
}

// The mouse stays on the button afterwards, so a caller that wants to press again moves it away
// first.
void toggleTransformation(SkillWindowTest& t)
{
    t.clickAt(WX + 184 + 25, WY + 28 + 7);
    t.pass();
}

// Showing levels counts as one work window, and the recipe list adds one transform lock and one
// drag lock. Each road leaves these states in another way, and a release left out or made twice
// shows as a changed counter.
const RoadCase Roads[] = {
    {"levels shown and back",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         // The plain skill list counts nothing; showing the levels is what makes the window a work
         // window.
         EXPECT_EQ(workWindowCount, 1);
         t.clickAt(WX + 16 + 25, WY + 28 + 7);
         t.pass();
         EXPECT_EQ(SkillWindowMode, SKILL_MODE_LIST);
     }},
    {"recipe list and back twice",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         t.clickRow(0);
         EXPECT_EQ(SkillWindowMode, SKILL_MODE_RECIPES);
         EXPECT_EQ(transformLockCount, 1);
         EXPECT_EQ(skillDragLockCount, 1);
         // The first press leads from the recipes to the levels and the second to the list, with
         // the mouse moved away in between so that each is a new press.
         for (int i = 0; i < 2; ++i) {
             t.clickAt(WX + 16 + 25, WY + 28 + 7);
             t.pass();
             t.moveTo(0, 0);
             t.pass();
         }
         EXPECT_EQ(SkillWindowMode, SKILL_MODE_LIST);
     }},
    {"recipe list closed",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         t.clickRow(0);
         t.clickAt(WX + 222 + 5, WY + 9 + 5);
         t.pass();
         t.pass();
         EXPECT_EQ(findOpenWindow(WINDOW_SKILL_WINDOW), nullptr);
     }},
    {"skill removed by the server",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         t.clickRow(0);
         // An empty name marks a skill as gone. On the next frame the window has to fall back to
         // the list by itself and give back what the recipe list held.
         SkillRecord[0].name[0] = '\0';
         t.pass();
         EXPECT_EQ(SkillWindowMode, SKILL_MODE_LIST);
     }},
    {"window-set rebuild",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         t.clickRow(0);
         // The windows close first and give their counts back; in the other order those releases
         // would run on counters already reset.
         closeAllWindows();
         resetWorkState();
     }},
    {"transformation ended by time",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         toggleTransformation(t);
         EXPECT_EQ(spiritTransformed, 1);
         EXPECT_EQ(ItemBusyCount[TRANSFORMATION_ITEM_SLOT], 1);
         // The time is checked on each frame, so the transformation ends here without a press, and
         // the levels stay open until the back button.
         PlayerRecord.timeLeft = 0;
         t.pass();
         t.clickAt(WX + 16 + 25, WY + 28 + 7);
         t.pass();
     }},
    {"transformation ended by the last work context",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         toggleTransformation(t);
         // Going back to the list gives up the last work window, and the transformation ends with
         // it.
         t.clickAt(WX + 16 + 25, WY + 28 + 7);
         t.pass();
         EXPECT_EQ(spiritTransformed, 0);
     }},
    {"transformation ended by closing all windows",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         toggleTransformation(t);
         closeAllWindows();
     }},
    {"transformation toggled off again",
     [](SkillWindowTest& t) {
         openCraftLevels(t);
         toggleTransformation(t);
         t.moveTo(0, 0);
         t.pass();
         toggleTransformation(t);
         t.clickAt(WX + 16 + 25, WY + 28 + 7);
         t.pass();
     }},
};

TEST_P(SkillRoads, CountersReturnToTheirStart)
{
    // Taken before anything opens, and compared after all windows are closed, so both readings
    // have no window behind them.
    std::vector<int> start = counters();
    GetParam().road(*this);
    closeAllWindows();
    EXPECT_EQ(counters(), start);
}

INSTANTIATE_TEST_SUITE_P(Roads, SkillRoads, ::testing::ValuesIn(Roads),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += isalnum((unsigned char)*p) ? *p : '_';
                             return n;
                         });

TEST_F(SkillWindowTest, TheToggleSendsBothWaysAndRefusesWhileLocked)
{
    openCraftLevels(*this);
    toggleTransformation(*this);
    std::string start = sentLine("AC", {CELL_X, CELL_Y, TRANSFORMATION_START_CODE});
    EXPECT_EQ(sent, std::vector<std::string>{start});
    // The recipe list locks the toggle: back in the levels a production
    // window still holds the lock.
    lockTransform();
    moveTo(0, 0);
    pass();
    toggleTransformation(*this);
    EXPECT_EQ(sent.size(), 1u) << "locked";
    EXPECT_EQ(spiritTransformed, 1);
    unlockTransform();
    moveTo(0, 0);
    pass();
    toggleTransformation(*this);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], sentLine("AC", {CELL_X, CELL_Y, TRANSFORMATION_END_CODE}));
    EXPECT_EQ(ItemBusyCount[TRANSFORMATION_ITEM_SLOT], 0);

    // With no transformation allowance the toggle switches itself off.
    PlayerRecord.workFlag = 0;
    moveTo(0, 0);
    pass();
    toggleTransformation(*this);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(SkillWindowTest, AnEndedTransformationAsksForTheOtherRecipes)
{
    openCraftLevels(*this);
    SkillRecord[0].recipes[0].id = 7;
    toggleTransformation(*this);
    clickRow(0);
    ASSERT_EQ(SkillWindowMode, SKILL_MODE_RECIPES);
    ASSERT_EQ(sent.back(), sentLine("IR", {100})) << "the transformed recipes";
    // Marks the listed recipes as the transformed ones, which makes them wrong as soon as the
    // transformation ends.
    SkillRecord[0].recipeMode = 1;   // the answer came
    // The frame below ends the transformation by time. With the recipe list still open it has to
    // ask again, with 0 in place of 100.
    PlayerRecord.timeLeft = 0;
    pass();
    EXPECT_EQ(spiritTransformed, 0);
    EXPECT_EQ(sent.back(), sentLine("IR", {0})) << "the recipes without the transformation";
}

// Closing every window while transformed with the transformed recipes
// listed sends the one "AC" end and no recipe request: the skill window is
// gone before the transformation ends. Slot 7 is free and a new start holds
// it once.
TEST_F(SkillWindowTest, ClosingAllWindowsEndsTheTransformationWithItsOneAC)
{
    openCraftLevels(*this);
    SkillRecord[0].recipes[0].id = 7;
    toggleTransformation(*this);
    clickRow(0);
    ASSERT_EQ(SkillWindowMode, SKILL_MODE_RECIPES);
    SkillRecord[0].recipeMode = 1;   // the transformed recipes came
    sent.clear();
    // In this state the end by time would also send "IR" 0, as in the case before. The exact
    // comparison shows that it does not happen here, which needs the window closed before the
    // transformation ends.
    closeAllWindows();
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("AC", {CELL_X, CELL_Y, TRANSFORMATION_END_CODE})});
    EXPECT_EQ(spiritTransformed, 0);
    EXPECT_EQ(ItemBusyCount[TRANSFORMATION_ITEM_SLOT], 0);
    // Started without the window, so the count shows the slot alone: 1 means the earlier hold was
    // let go, 2 would mean it was kept.
    startSpiritTransformation();
    EXPECT_EQ(ItemBusyCount[TRANSFORMATION_ITEM_SLOT], 1);
}

TEST_F(SkillWindowTest, TheCarrierSceneEndsTheTransformationSilently)
{
    openCraftLevels(*this);
    toggleTransformation(*this);
    ASSERT_EQ(spiritTransformed, 1);
    sent.clear();
    // The scene reaches the transformation through this hook, so it has to be set; the case calls
    // it in place of the scene.
    ASSERT_NE(OwnBoardingHook, nullptr);
    OwnBoardingHook();
    EXPECT_EQ(spiritTransformed, 0);
    EXPECT_EQ(ItemBusyCount[TRANSFORMATION_ITEM_SLOT], 0);
    for (const std::string& line : sent)
        EXPECT_NE(line.rfind("AC ", 0), 0u) << line;
}

TEST_F(SkillWindowTest, BattleSkillListsHandTheChoiceBack)
{
    putSkill(0, "Axe", SKILL_CATEGORY_BATTLE, 0, 3);
    putSkill(1, "Cook", SKILL_CATEGORY_CRAFT, 200);
    putSkill(2, "Jump", SKILL_CATEGORY_AT_ONCE, 0, 2);
    SkillRecord[2].techniques[1].fpCost = 50;
    // Cook comes first in the order but is left out of the battle list, so row 0 is Jump and row 1
    // is Axe.
    listSkills({1, 2, 0});
    // One bit for each skill record: bit 2 allows Jump alone. Axe is still listed, but a press on
    // it does nothing.
    BattleStateValues[BATTLE_USABLE_SKILLS] = 1 << 2;
    OwnBattlePosition = 3;
    // With 20 FP the unit can pay for Jump's first level at 10 but not for the second at 50. The
    // player's own 0 would refuse both.
    unitAt(3, 20);
    PlayerRecord.fp = 0;   // the battle unit's FP counts

    ASSERT_NE(openThrough([] { openSkillWindowForBattle(recordSkillChoice); }), nullptr);
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_BATTLE_LIST);
    EXPECT_FALSE(hasText("Cook")) << "only battle and at-once skills";
    clickRow(1);   // Axe: not allowed by the battle
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_BATTLE_LIST);
    clickRow(0);   // Jump
    ASSERT_EQ(SkillWindowMode, SKILL_MODE_BATTLE_LEVELS);
    EXPECT_EQ(SkillWindowState.skill, 2);
    EXPECT_EQ(closeSkillWindowOrBack(), 0) << "back to the list";
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_BATTLE_LIST);
    closeAllWindows();

    // Opens straight on the levels of skill 2, without the list before it.
    ASSERT_NE(openThrough([] { openSkillLevelsForBattle(2, recordSkillChoice); }), nullptr);
    ASSERT_EQ(SkillWindowMode, SKILL_MODE_BATTLE_LEVELS);
    clickRow(1);   // costs 50, the unit has 20
    EXPECT_TRUE(SkillChoices.empty());
    clickRow(0);
    EXPECT_EQ(SkillChoices, (std::vector<int>{2, 0}));
    // The choice is handed back during the press, and the window is gone a frame later.
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_SKILL_WINDOW), nullptr);
    EXPECT_EQ(closeSkillWindowOrBack(), 0) << "nothing open";
}

TEST_F(SkillWindowTest, PetTechniqueListsHandTheChoiceOrAPassBack)
{
    PetRecordData& pet = PetRecord[1];
    pet.present = 1;
    pet.state = 2;   // in battle
    snprintf(pet.speciesName, sizeof pet.speciesName, "Wolf");
    for (int i = 0; i < 2; ++i) {
        snprintf(pet.techniques[i].name, sizeof pet.techniques[i].name, "Bite%d", i);
        pet.techniques[i].used = 1;
        // Technique 0 costs 10 and technique 1 costs 20.
        pet.techniques[i].value5 = 10 * (i + 1);
        // The order is turned round: row 0 shows technique 1 and row 1 technique 0. The choice
        // handed back must therefore be the technique and not the row.
        pet.techniqueOrder[i] = OrderKey{1, (int16_t)(1 - i), 0};
    }
    for (int i = 2; i < MAX_PET_TECHNIQUES; ++i)
        pet.techniqueOrder[i] = OrderKey{0, -1, 0};
    OwnBattlePosition = 2;
    // The pet fights from the partner place of position 2, and it is this unit's FP that counts.
    unitAt(getPartnerPosition(2), 15);
    // Both techniques are allowed, so the refusal below can come from the FP alone.
    BattleStateValues[BATTLE_USABLE_PET_TECHNIQUES] = 0x3;

    ASSERT_NE(openThrough([] { openPetTechniqueList(recordTechniqueChoice); }), nullptr);
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_PET_TECHNIQUES);
    EXPECT_TRUE(hasText("Wolf")) << "no own name: the species name";
    clickRow(0);   // technique 1 costs 20, the pet's unit has 15
    EXPECT_TRUE(TechniqueChoices.empty());
    clickRow(1);
    EXPECT_EQ(TechniqueChoices, std::vector<int>{0});
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_SKILL_WINDOW), nullptr);

    // Nothing usable: the pass button hands back -1.
    BattleStateValues[BATTLE_USABLE_PET_TECHNIQUES] = 0;
    ASSERT_NE(openThrough([] { openPetTechniqueList(recordTechniqueChoice); }), nullptr);
    clickAt(WX + 16 + 24, WY + 28 + 8);
    pass();
    // Choices add up, so the 0 is from the first list and the pass adds one -1.
    EXPECT_EQ(TechniqueChoices, (std::vector<int>{0, -1}));
}

// The acting pet's index comes from the server: one outside the five pets
// lists nothing, and the pass still works.
TEST_F(SkillWindowTest, TheActingPetListStopsOutsideTheFivePets)
{
    for (int p = 0; p < MAX_PETS; ++p) {
        PetRecord[p].present = 1;
        // Each pet's technique has its own number, so finding "Claw4" proves that the list reads
        // the pet the server named.
        snprintf(PetRecord[p].techniques[0].name, sizeof PetRecord[p].techniques[0].name, "Claw%d", p);
        PetRecord[p].techniques[0].used = 1;
        PetRecord[p].techniqueOrder[0] = OrderKey{1, 0, 0};
        for (int i = 1; i < MAX_PET_TECHNIQUES; ++i)
            PetRecord[p].techniqueOrder[i] = OrderKey{0, -1, 0};
    }
    OwnBattlePosition = 0;
    unitAt(0, 50, "Rider");
    BattleStateValues[BATTLE_USABLE_PET_TECHNIQUES] = 1;
    // The values lie on both sides of the valid range 0 to 4: -1 and 5 are just outside, and 4 is
    // the last pet.
    struct Case {
        int pet;
        bool listed;
    } cases[] = {{-1, false}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        TechniqueChoices.clear();
        BattleStateValues[BATTLE_CONTROLLED_PET] = c.pet;
        ASSERT_NE(openThrough([] { openUnitTechniqueList(recordTechniqueChoice); }), nullptr) << c.pet;
        EXPECT_EQ(SkillWindowMode, SKILL_MODE_UNIT_TECHNIQUES);
        EXPECT_EQ(hasText("Claw4"), c.listed) << c.pet;
        // The unit's name goes with the list and is not shown when the index is out of range.
        EXPECT_EQ(hasText("Rider"), c.listed) << c.pet;
        clickRow(0);
        if (c.listed) {
            EXPECT_EQ(TechniqueChoices, std::vector<int>{0}) << c.pet;
        } else {
            // With nothing listed the press on row 0 must not hand back a technique, which leaves
            // the pass as the way out of the window.
            EXPECT_TRUE(TechniqueChoices.empty()) << c.pet;
            clickAt(WX + 16 + 24, WY + 28 + 8);
            pass();
            EXPECT_EQ(TechniqueChoices, std::vector<int>{-1}) << c.pet;
        }
        pass();
        EXPECT_EQ(findOpenWindow(WINDOW_SKILL_WINDOW), nullptr) << c.pet;
    }
}

} // namespace
