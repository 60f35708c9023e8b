// The battle's windows outside the command bar: the pet window (which pets
// it lists and in what order, what a click on a row or the return button
// sends, the element bars), the battle result window filled from the
// server's result, the duel record's texts, and the five-second closes on
// the fake clock.
#include "window_test_table.h"

#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_result.h"
#include "battle/battle_texts.h"
#include "base/game_state.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/battle_boxes.h"
#include "ui/battle_pet_window.h"
#include "ui/battle_result_window.h"
#include "ui/pet_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum { REFUSE = 55, CLOSE = 57 };

void givePet(int i, int state, int battleLp)
{
    PetRecordData& p = PetRecord[i];
    p.present = 1;
    p.state = (int16_t)state;
    snprintf(p.speciesName, sizeof p.speciesName, "kind%d", i);
    snprintf(p.ownName, sizeof p.ownName, "pet%d", i);
    p.level = 10 + i;
    BattlePetValues[i] = {battleLp, 100, 7, 50};
}

// The pet order puts the five rows backwards.
void reverseOrder(void)
{
    for (int k = 0; k < MAX_PETS; ++k)
        PetOrderKeys[k] = {1, (int16_t)(MAX_PETS - 1 - k), k};
}

class BattleWindows : public WindowTest {
protected:
    bool soundOn = false;

    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        onMouseMove(630, 470);
    }
    std::string text(WindowInstance* w, int i)
    {
        const TextControlData* d = (const TextControlData*)w->controls[i].data;
        return d == nullptr || d->text == nullptr ? "" : utf8Of(d->text, d->codePage);
    }
    int graphic(WindowInstance* w, int i) { return ((const ImageControlData*)w->controls[i].data)->graphic; }
    void click(WindowInstance* w, int i)
    {
        int x = w->x + w->controls[i].x + 3, y = w->y + w->controls[i].y + 3;
        press(x, y);
        pass();
        release(x, y);
        pass();
        onMouseMove(630, 470);
    }
    int sounds(int number)
    {
        if (!soundOn)
            return 0;
        passSoundFrames(1);
        return effectStarts(number);
    }
    WindowInstance* openPetWindow(void)
    {
        WindowInstance* w = openWindow(WINDOW_BATTLE_PET_WINDOW);
        pass();
        return w;
    }
};

TEST_F(BattleWindows, PetRowsListStandingByAndFightingPetsInThePetOrder)
{
    // Pets 0-4 stand by, are absent from battle, fight, stay on the ground
    // and stand by; the order runs 4, 3, 2, 1, 0.
    const int states[MAX_PETS] = {1, 0, 2, 3, 1};
    for (int i = 0; i < MAX_PETS; ++i)
        givePet(i, states[i], 30);
    reverseOrder();
    EXPECT_EQ(battlePetAtRow(0), 4);
    EXPECT_EQ(battlePetAtRow(1), 2);
    EXPECT_EQ(battlePetAtRow(2), 0);
    EXPECT_EQ(battlePetAtRow(3), -1);
    PetRecord[4].present = 0;
    EXPECT_EQ(battlePetAtRow(0), 2) << "a pet no longer present leaves its row";

    // The rows show each pet's name and the LP and FP of the battle.
    PetRecord[4].present = 1;
    BattlePetValues[2] = {12, 99, 3, 40};
    WindowInstance* w = openPetWindow();
    ASSERT_NE(w, nullptr);
    std::vector<std::string> names, values;
    for (const QueuedText& t : queuedTexts()) {
        if (t.text.rfind("pet", 0) == 0)
            names.push_back(t.text);
        if (t.text.find('/') != std::string::npos)
            values.push_back(t.text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"pet4", "pet2", "pet0"}));
    EXPECT_NE(std::find(values.begin(), values.end(), "    12/    99"), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), "     3/    40"), values.end());
}

struct RowClickCase {
    const char* name;
    int state;          // of pet 3, the only pet
    int battleLp;
    int row;            // clicked
    std::vector<std::string> sent;
    int sound;
};

TEST_F(BattleWindows, ARowClickSummonsOnlyAStandingByPetThatCanStand)
{
    const RowClickCase cases[] = {
        {"a standing-by pet is summoned", 1, 1, 0, {sentLine("B", {}, "M|3")}, CLOSE},
        {"a fainted pet is refused", 1, 0, 0, {}, REFUSE},
        {"negative LP is refused", 1, -5, 0, {}, REFUSE},
        {"the fighting pet is refused", 2, 40, 0, {}, REFUSE},
        {"an empty row is refused", 1, 40, 1, {}, REFUSE},
    };
    for (const RowClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        givePet(3, c.state, c.battleLp);
        fillPetOrderKeys();
        CommandInput.commandSent = 0;
        WindowInstance* w = openPetWindow();
        ASSERT_NE(w, nullptr);
        if (soundOn)
            passSoundFrames(6);   // the previous case's sound has cooled down
        int refusals = sounds(REFUSE), closes = sounds(CLOSE);
        sent.clear();
        click(w, BATTLE_PET_ROW_FIRST + c.row);
        EXPECT_EQ(sent, c.sent);
        bool summoned = !c.sent.empty();
        EXPECT_EQ(CommandInput.commandSent, summoned ? 1 : 0);
        EXPECT_EQ(findOpenWindow(WINDOW_BATTLE_PET_WINDOW) == nullptr, summoned) << "closes after sending";
        if (soundOn) {
            EXPECT_EQ(sounds(REFUSE) - refusals, c.sound == REFUSE ? 1 : 0);
            EXPECT_EQ(sounds(CLOSE) - closes, c.sound == CLOSE ? 1 : 0);
        }
        releaseWindows();
    }
}

TEST_F(BattleWindows, TheReturnButtonShowsAndRecallsOnlyWhileAPetFights)
{
    givePet(0, 1, 30);
    fillPetOrderKeys();
    WindowInstance* w = openPetWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controls[BATTLE_PET_RETURN_BUTTON].active, 0) << "no pet fights";
    sent.clear();
    click(w, BATTLE_PET_RETURN_BUTTON);
    EXPECT_TRUE(sent.empty());

    PetRecord[0].state = PET_STATE_BATTLE;
    pass();
    ASSERT_EQ(w->controls[BATTLE_PET_RETURN_BUTTON].active, 1);
    // Hovered, then held: its three looks.
    int x = w->x + w->controls[BATTLE_PET_RETURN_BUTTON].x + 3, y = w->y + w->controls[BATTLE_PET_RETURN_BUTTON].y + 3;
    onMouseMove(x, y);
    pass();
    EXPECT_EQ(graphic(w, BATTLE_PET_RETURN_BUTTON), BATTLE_PET_RETURN_GRAPHIC + 2);
    EXPECT_EQ(std::string(HintText), BIG5("讓這只寵物歸還。"));
    CommandInput.commandSent = 0;
    click(w, BATTLE_PET_RETURN_BUTTON);
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("B", {}, "M|FF")}));
    EXPECT_EQ(CommandInput.commandSent, 1);
    EXPECT_EQ(findOpenWindow(WINDOW_BATTLE_PET_WINDOW), nullptr);
}

// Element values 0, 10 and 95: no piece, the single piece, nine pieces (a
// left end, seven middles 6 px apart and a right end) on the element's line.
TEST_F(BattleWindows, ElementBarsOfZeroOneAndNineSegments)
{
    givePet(0, 1, 30);
    PetRecord[0].values16to19[0] = 0;
    PetRecord[0].values16to19[1] = 10;
    PetRecord[0].values16to19[2] = 95;
    PetRecord[0].values16to19[3] = 9;
    clearDisplayQueue();
    drawBattlePetRow(100, 200, 0, CONTROL_TEXT_RUN, WINDOW_DRAW_LAYER, nullptr);
    auto placed = [](int graphic) {
        std::vector<std::pair<int, int>> at;
        for (const DisplayEntry* e : entriesOf(graphic))
            at.push_back({e->x, e->y});
        return at;
    };
    for (int g = 243151; g <= 243154; ++g)
        EXPECT_TRUE(placed(g).empty()) << g;
    EXPECT_EQ(placed(243159), (std::vector<std::pair<int, int>>{{275, 216}}));
    EXPECT_EQ(placed(243161), (std::vector<std::pair<int, int>>{{275, 226}}));
    std::vector<std::pair<int, int>> middles;
    for (int k = 1; k <= 7; ++k)
        middles.push_back({275 + 6 * k, 226});
    EXPECT_EQ(placed(243162), middles);
    EXPECT_EQ(placed(243163), (std::vector<std::pair<int, int>>{{275 + 48, 226}}));
    for (int g = 243166; g <= 243169; ++g)
        EXPECT_TRUE(placed(g).empty()) << "9 is below one segment";
    // A standing-by pet: the standby mark and the not-fighting mark.
    EXPECT_EQ(placed(243081), (std::vector<std::pair<int, int>>{{367, 225}}));
    EXPECT_EQ(placed(243085), (std::vector<std::pair<int, int>>{{341, 206}}));
}

// The ambush box shows the side's text while the units walk in (sub-state
// 3) and closes once the flags are cleared or the sub-state moves on.
TEST_F(BattleWindows, TheAmbushBoxShowsItsSideUntilTheUnitsStand)
{
    struct Case {
        const char* name;
        int flags;
        int step;
        int textShown;   // -1: the box closes
    };
    const Case cases[] = {
        {"we ambush", TURN_AMBUSH_BY_US, BATTLE_STEP_WALK_IN, STATUS_BOX_AMBUSH_TEXT},
        {"we are ambushed", TURN_AMBUSHED, BATTLE_STEP_WALK_IN, STATUS_BOX_AMBUSHED_TEXT},
        {"both bits: ours first", TURN_AMBUSH_BY_US | TURN_AMBUSHED, BATTLE_STEP_WALK_IN, STATUS_BOX_AMBUSH_TEXT},
        {"the flags cleared once the units stand", 0, BATTLE_STEP_WALK_IN, -1},
        {"command input has begun", TURN_AMBUSHED, BATTLE_STEP_COMMAND, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenStep = BATTLE_STEP_WALK_IN;
        BattleStateValues[BATTLE_TURN_FLAGS] = TURN_AMBUSHED;
        WindowInstance* w = openWindow(WINDOW_BATTLE_STATUS_BOX);
        ASSERT_NE(w, nullptr);
        pass();
        int holder = 0;
        ambushBoxHandle = &holder;
        ScreenStep = c.step;
        BattleStateValues[BATTLE_TURN_FLAGS] = c.flags;
        pass();
        EXPECT_EQ(ambushBoxHandle, nullptr) << "the open box holds no zoom";
        if (c.textShown >= 0) {
            EXPECT_EQ(w->controls[c.textShown].active, 1);
            EXPECT_EQ(w->controls[1 - c.textShown].active, 0);
        }
        pass();
        EXPECT_EQ(findOpenWindow(WINDOW_BATTLE_STATUS_BOX) != nullptr, c.textShown >= 0);
        releaseWindows();
    }
    ScreenStep = 0;
}

// ------------------------------------------------------------ result window

class BattleResultWindow : public BattleWindows {
protected:
    void SetUp() override
    {
        BattleWindows::SetUp();
        BattleResult = {};
        for (auto& row : BattleResult.participants)
            row.who = -1;
        for (auto& item : BattleResult.items)
            item.value = -1;
        snprintf(PlayerRecord.name, sizeof PlayerRecord.name, "Hero");
        PlayerRecord.nextExperience = 500;
        PlayerRecord.injury = 30;   // level 2
    }
    WindowInstance* open(int id)
    {
        WindowInstance* w = openWindow(id);
        pass();
        return w;
    }
    void addSkill(int row, int order, const char* name, int kind, int level, int maxLevel)
    {
        SkillRecordData& s = SkillRecord[row];
        snprintf(s.name, sizeof s.name, "%s", name);
        s.kind = kind;
        s.level = level;
        s.maxLevel = maxLevel;
        s.orderValue = order;
        SkillOrderKeys[order] = {1, (int16_t)row, order};
    }
};

TEST_F(BattleResultWindow, FillsRowsItemsAndSkillsWhenItOpens)
{
    givePet(1, 2, 10);
    snprintf(PetRecord[1].ownName, sizeof PetRecord[1].ownName, "%s", "");
    PetRecord[1].values7to8[1] = -1;   // no further level
    PetRecord[1].value25 = 0;
    BattleResult.participants[0] = {-2, 1, 120};
    BattleResult.participants[1] = {1, 0, 45};
    BattleResult.participants[3] = {7, 1, 99};   // no such pet: an empty row
    BattleResult.items[1].value = 27003;
    snprintf(BattleResult.items[1].name, sizeof BattleResult.items[1].name, "Herb");
    // Skill rows in display order: row 6, row 2, row 9, row 4. Row 4 is a
    // craft (kind 1), row 9 gained nothing.
    addSkill(6, 0, "Sword", 0, 3, 10);
    addSkill(2, 1, "Magic", 5, 10, 10);
    addSkill(9, 2, "Idle", 0, 1, 10);
    addSkill(4, 3, "Craft", 1, 1, 10);
    BattleResult.skills[6] = {1, 33};
    BattleResult.skills[2] = {0, 8};
    BattleResult.skills[4] = {1, 5};

    WindowInstance* w = open(WINDOW_BATTLE_RESULT_WINDOW);
    ASSERT_NE(w, nullptr);
    auto on = [w](int c) { return w->controls[c].active == 1; };
    // The own character: level-up mark, injury icon, name, signed gain.
    EXPECT_TRUE(on(RESULT_ROW_MARK));
    EXPECT_EQ(graphic(w, RESULT_ROW_ICON), RESULT_INJURY_ICON + 2);
    EXPECT_EQ(text(w, RESULT_ROW_NAME), "Hero");
    EXPECT_EQ(text(w, RESULT_ROW_EXPERIENCE), "   +120");
    // The pet at its last level: species name and dashes.
    EXPECT_FALSE(on(RESULT_ROW_MARK + 1));
    EXPECT_EQ(graphic(w, RESULT_ROW_ICON + 1), RESULT_INJURY_ICON);
    EXPECT_EQ(text(w, RESULT_ROW_NAME + 1), "kind1");
    EXPECT_EQ(text(w, RESULT_ROW_EXPERIENCE + 1), "  ---  ");
    // An unused row and a who of 7 show nothing.
    for (int r : {2, 3}) {
        SCOPED_TRACE(r);
        for (int c : {RESULT_ROW_MARK, RESULT_ROW_ICON, RESULT_ROW_NAME, RESULT_ROW_EXPERIENCE})
            EXPECT_FALSE(on(c + r));
    }
    EXPECT_EQ(text(w, RESULT_ITEM_NAME + 1), "Herb");
    EXPECT_EQ(text(w, RESULT_ITEM_NAME), "");
    // Skills of kind 0 and 5 with a gain, in display order; the maximum level shows dashes.
    EXPECT_EQ(text(w, RESULT_SKILL_NAME), "Sword");
    EXPECT_EQ(text(w, RESULT_SKILL_EXPERIENCE), "  +33");
    EXPECT_TRUE(on(RESULT_SKILL_MARK));
    EXPECT_EQ(text(w, RESULT_SKILL_NAME + 1), "Magic");
    EXPECT_EQ(text(w, RESULT_SKILL_EXPERIENCE + 1), " --- ");
    EXPECT_FALSE(on(RESULT_SKILL_MARK + 1));
    for (int s = 2; s < RESULT_SKILL_ROW_CONTROLS; ++s) {
        EXPECT_EQ(text(w, RESULT_SKILL_NAME + s), "") << s;
        EXPECT_FALSE(on(RESULT_SKILL_MARK + s)) << s;
    }
    // Only the item with a graphic is drawn, at its row.
    pass();
    std::vector<const DisplayEntry*> items = entriesOf(27003);
    ASSERT_EQ(items.size(), 1u);
}

TEST_F(BattleResultWindow, ShowsAtMostTenSkillRows)
{
    for (int i = 0; i < MAX_SKILLS; ++i) {
        char name[8];
        snprintf(name, sizeof name, "s%d", i);
        addSkill(i, i, name, 0, 1, 10);
        BattleResult.skills[i] = {0, i + 1};
    }
    WindowInstance* w = open(WINDOW_BATTLE_RESULT_WINDOW);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, RESULT_SKILL_NAME + 9), "s9");
    EXPECT_EQ(text(w, RESULT_SKILL_EXPERIENCE + 9), "  +10");
    EXPECT_EQ(text(w, RESULT_SKILL_NAME + 10), "");
}

TEST_F(BattleResultWindow, TheDuelRecordShowsSignedAndTotalInNineColumns)
{
    DuelRecord[0] = 3;
    DuelRecord[1] = 10;
    WindowInstance* w = open(WINDOW_DUEL_RECORD_WINDOW);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, DUEL_TITLE_TEXT), "結果");
    EXPECT_EQ(text(w, DUEL_RECORD_TEXT), "戰績        +3");
    EXPECT_EQ(text(w, DUEL_TOTAL_TEXT), "總共        10");
    DuelRecord[0] = -42;
    releaseWindows();
    w = open(WINDOW_DUEL_RECORD_WINDOW);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, DUEL_RECORD_TEXT), "戰績       -42");
}

// Both windows stay until five seconds have passed on the fake clock, then
// close with sound 57; a click closes them at once.
TEST_F(BattleResultWindow, CloseAfterFiveSecondsOrOnAClick)
{
    for (int id : {WINDOW_BATTLE_RESULT_WINDOW, WINDOW_DUEL_RECORD_WINDOW}) {
        SCOPED_TRACE(id);
        WindowInstance* w = open(id);
        ASSERT_NE(w, nullptr);
        if (soundOn)
            passSoundFrames(6);
        int closes = sounds(CLOSE);
        platHeadlessAdvanceClock(RESULT_CLOSE_AFTER_MS);
        pass();
        pass();
        EXPECT_NE(findOpenWindow(id), nullptr) << "open at exactly five seconds";
        platHeadlessAdvanceClock(1);
        pass();
        pass();
        EXPECT_EQ(findOpenWindow(id), nullptr);
        if (soundOn) {
            EXPECT_EQ(sounds(CLOSE) - closes, 1);
        }
    }
    // A click on the result's area, then on the duel's OK button.
    WindowInstance* w = open(WINDOW_BATTLE_RESULT_WINDOW);
    ASSERT_NE(w, nullptr);
    click(w, RESULT_CLOSE_AREA);
    EXPECT_EQ(findOpenWindow(WINDOW_BATTLE_RESULT_WINDOW), nullptr);
    w = open(WINDOW_DUEL_RECORD_WINDOW);
    ASSERT_NE(w, nullptr);
    click(w, DUEL_OK_BUTTON);
    EXPECT_EQ(findOpenWindow(WINDOW_DUEL_RECORD_WINDOW), nullptr);
}

} // namespace
