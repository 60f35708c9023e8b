// The gathering window on the fake clock: the length of the cycles (the
// first one longer, shortened while transformed), the result pause and the
// checks that end the automatic cycles, stopping, walking away, the found
// item's name, and the work counts, which every way out gives back.
#include "window_test_table.h"

#include "base/action.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui/gathering_window.h"
#include "ui/item_moves.h"
#include "ui/walk_away.h"
#include "ui/window_table.h"
#include "ui/work_state.h"
#include "ui/work_windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    OWN_X = 20,
    OWN_Y = 30,
    SKILL = 2,
    ROW = 1,
    COST = 12,   // 24 FP at a rate of 50 %
    WIN_X = 383,
    WIN_Y = 118,
};

class Gathering : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        placePlayer(OWN_X, OWN_Y);
        SkillRecord[SKILL].kind = 225;
        SkillRecord[SKILL].costPercentage = 50;
        SkillRecord[SKILL].techniques[ROW].fpCost = 24;
        PlayerRecord.fp = 100;
        PlayerRecord.graphic = 100000;
        PlayerRecord.timeLeft = 3600000;   // a transformation lasts while time is left
        for (auto& item : ItemRecord)
            memset(&item, 0, sizeof item);
    }
    static void placePlayer(int x, int y)
    {
        WalkState.playerX = x;
        WalkState.playerY = y;
        WalkState.worldX = (float)(x * WORLD_UNITS_PER_CELL);
        WalkState.worldY = (float)(y * WORLD_UNITS_PER_CELL);
    }
    void open(int skill = SKILL)
    {
        openGatheringWindow(skill, ROW);
        for (int i = 0; i < 200 && findOpenWindow(WINDOW_GATHERING_WINDOW) == nullptr; ++i)
            pass();
        ASSERT_NE(findOpenWindow(WINDOW_GATHERING_WINDOW), nullptr);
        sent.clear();
    }
    // Moves the fake clock on by ms and runs one frame.
    void after(uint32_t ms)
    {
        platSleep(ms);
        pass();
    }
    int requests(void)
    {
        int n = 0;
        for (const std::string& line : sent)
            n += line.rfind("TU ", 0) == 0;
        return n;
    }
    void click(int controlX, int controlY)
    {
        press(WIN_X + controlX + 5, WIN_Y + controlY + 5);
        pass();
        release(WIN_X + controlX + 5, WIN_Y + controlY + 5);
        pass();
    }
    void clickStop(void)
    {
        click(129, 203);
    }
    std::string line(int i)
    {
        WindowInstance* w = findOpenWindow(WINDOW_GATHERING_WINDOW);
        const TextControlData* d = (const TextControlData*)w->controls[2 + i].data;
        return d->text != nullptr ? d->text : "";
    }
    // Runs a whole cycle up to its request; false when it did not come at
    // exactly ms.
    testing::AssertionResult cycleLasts(uint32_t ms)
    {
        int before = requests();
        after(ms - 1);
        if (requests() != before)
            return testing::AssertionFailure() << "requested before " << ms << " ms";
        after(1);
        if (requests() != before + 1)
            return testing::AssertionFailure() << "no request at " << ms << " ms; state " << GatheringWindow.state
                                               << ", sent " << testing::PrintToString(sent);
        return testing::AssertionSuccess();
    }
};

struct CycleCase {
    const char* name;
    int transformed;
    int allowance;
    uint32_t first, later;
};

class CycleLengths : public Gathering, public testing::WithParamInterface<CycleCase> {};

TEST_P(CycleLengths, FirstCycleIsLongerAndTransformationShortensThem)
{
    const CycleCase& c = GetParam();
    spiritTransformed = c.transformed;
    PlayerRecord.workFlag = c.allowance;
    open();
    EXPECT_TRUE(cycleLasts(c.first));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), sentLine("TU", {SKILL + (c.transformed ? 100 : 0), ROW, -1}, ""));
    EXPECT_EQ(GatheringWindow.state, GATHERING_WAITING);
    parseGatherResult(0, "");
    EXPECT_EQ(GatheringWindow.state, GATHERING_RESULT);
    after(GATHERING_RESULT_PAUSE_MS - 1);
    EXPECT_EQ(GatheringWindow.state, GATHERING_RESULT);
    after(1);
    EXPECT_EQ(GatheringWindow.state, GATHERING_WORKING);
    EXPECT_TRUE(cycleLasts(c.later));
}

INSTANTIATE_TEST_SUITE_P(Gathering, CycleLengths,
                         testing::Values(CycleCase{"Plain", 0, 2, 6500, 4500}, CycleCase{"Transformed", 1, 2, 5850, 4050},
                                         // An allowance beyond the table's last entry gets the last percent.
                                         CycleCase{"AllowanceClamped", 1, 9, 4550, 3150},
                                         CycleCase{"AllowanceUnused", 0, 9, 6500, 4500}),
                         [](const testing::TestParamInfo<CycleCase>& i) { return std::string(i.param.name); });

// A tick count that wraps during the cycle neither ends nor stalls it.
TEST_F(Gathering, CycleSpanningTheTickWrapLastsItsTime)
{
    uint32_t now = platTickCount();
    platSleep(0xFFFFFFFFu - now - 1000);
    open();
    EXPECT_TRUE(cycleLasts(6500));
}

TEST_F(Gathering, WalkingAwayStopsTheCycleButNotTheResultPause)
{
    open();
    after(1000);
    placePlayer(OWN_X + 1, OWN_Y);
    pass();
    EXPECT_EQ(GatheringWindow.state, GATHERING_STOPPED);
    EXPECT_NE(findOpenWindow(WINDOW_GATHERING_WINDOW), nullptr);
    EXPECT_EQ(transformLockCount, 0);
    EXPECT_EQ(requests(), 0);
    after(10000);
    EXPECT_EQ(requests(), 0);

    // The start button takes the new cell as the place to stay on; no
    // request was sent yet, so the cycle still has the first one's extra.
    click(29, 203);
    EXPECT_EQ(GatheringWindow.state, GATHERING_WORKING);
    EXPECT_EQ(WalkAwayPoint.x, OWN_X + 1);
    EXPECT_TRUE(cycleLasts(6500));
    parseGatherResult(0, "");
    placePlayer(OWN_X + 3, OWN_Y);
    after(GATHERING_RESULT_PAUSE_MS);
    EXPECT_EQ(GatheringWindow.state, GATHERING_WORKING);
}

TEST_F(Gathering, StopWhileWaitingStillShowsTheAnswerThenStops)
{
    open();
    EXPECT_TRUE(cycleLasts(6500));
    clickStop();
    EXPECT_EQ(GatheringWindow.state, GATHERING_STOPPED);
    EXPECT_EQ(transformLockCount, 0);
    parseGatherResult(1, "5|0|0|1|0|-2|27001|Stone");
    EXPECT_EQ(GatheringWindow.state, GATHERING_RESULT_STOPPED);
    EXPECT_EQ(line(0), "Stone");
    EXPECT_EQ(line(3), std::string(BIG5("　STM +1")) + BIG5("　INT -2"));
    EXPECT_EQ(GatheringWindow.itemGraphic, 27001);
    after(GATHERING_RESULT_PAUSE_MS);
    EXPECT_EQ(GatheringWindow.state, GATHERING_STOPPED);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(GatheringWindow.itemGraphic, -1);
}

// A stopped window's start button refuses without the FP for a cycle or a
// free bag slot; the FP notice keeps its code page on the hint line.
TEST_F(Gathering, StartButtonRefusesWithoutFpOrBagSpace)
{
    open();
    clickStop();
    ASSERT_EQ(GatheringWindow.state, GATHERING_STOPPED);
    PlayerRecord.fp = COST - 1;
    onMouseMove(WIN_X + 29 + 5, WIN_Y + 203 + 5);
    pass();
    EXPECT_EQ(std::string(HintText), CP949("FP가 부족합니다. "));
    EXPECT_EQ(HintCodePage, CP_949);
    click(29, 203);
    EXPECT_EQ(GatheringWindow.state, GATHERING_STOPPED);
    PlayerRecord.fp = COST;
    for (int slot = ITEM_BAG_FIRST; slot < MAX_ITEMS; ++slot)
        ItemRecord[slot].used = 1;
    click(29, 203);
    EXPECT_EQ(GatheringWindow.state, GATHERING_STOPPED);
    ItemRecord[MAX_ITEMS - 1].used = 0;
    click(29, 203);
    EXPECT_EQ(GatheringWindow.state, GATHERING_WORKING);
}

struct PauseCheckCase {
    const char* name;
    int fp;
    int fullBag;
    const char* chat;   // CP949, empty: the next cycle starts
};

class PauseChecks : public Gathering, public testing::WithParamInterface<PauseCheckCase> {};

TEST_P(PauseChecks, ResultPauseEndsInTheNextCycleOrAStop)
{
    const PauseCheckCase& c = GetParam();
    open();
    EXPECT_TRUE(cycleLasts(6500));
    parseGatherResult(0, "");
    PlayerRecord.fp = c.fp;
    if (c.fullBag)
        for (int slot = ITEM_BAG_FIRST; slot < MAX_ITEMS; ++slot)
            ItemRecord[slot].used = 1;
    int lines = ChatLogWritePos;
    after(GATHERING_RESULT_PAUSE_MS);
    if (c.chat[0] == '\0') {
        EXPECT_EQ(GatheringWindow.state, GATHERING_WORKING);
        EXPECT_EQ(ChatLogWritePos, lines);
        return;
    }
    EXPECT_EQ(GatheringWindow.state, GATHERING_STOPPED);
    const ChatLogLine& l = ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES];
    EXPECT_EQ(std::string(l.text), c.chat);
    EXPECT_EQ(l.codePage, CP_949);
    EXPECT_EQ(l.colour, 4);
}

INSTANTIATE_TEST_SUITE_P(Gathering, PauseChecks,
                         testing::Values(PauseCheckCase{"Enough", COST, 0, ""},
                                         PauseCheckCase{"FpShort", COST - 1, 0, CP949("FP가 부족합니다. ")},
                                         PauseCheckCase{"BagFull", COST, 1, CP949("아이템란에 빈 곳이 없습니다. ")},
                                         PauseCheckCase{"BothFpFirst", 0, 1, CP949("FP가 부족합니다. ")}),
                         [](const testing::TestParamInfo<PauseCheckCase>& i) { return std::string(i.param.name); });

struct ResultCase {
    const char* name;
    int found;
    const char* text;
    int experience, levelUp, stm, graphic;
    std::string itemName;
};

class GatherResults : public Gathering, public testing::WithParamInterface<ResultCase> {};

TEST_P(GatherResults, AnswerFieldsAndTheNameLimit)
{
    const ResultCase& c = GetParam();
    GatherResult.experience = 99;
    parseGatherResult(c.found, c.text);
    EXPECT_EQ(GatherResult.experience, c.experience);
    EXPECT_EQ(GatherResult.levelUp, c.levelUp);
    EXPECT_EQ(GatherResult.stm, c.stm);
    EXPECT_EQ(GatherResult.itemGraphic, c.graphic);
    EXPECT_EQ(std::string(GatherResult.itemName), c.itemName);
}

INSTANTIATE_TEST_SUITE_P(
    Gathering, GatherResults,
    testing::Values(ResultCase{"Found", 1, "7|9|1|2|0|0|27002|Herb", 7, 1, 2, 27002, "Herb"},
                    ResultCase{"Name28Bytes", 1, "1|0|0|0|0|0|5|abcdefghijklmnopqrstuvwxyz12", 1, 0, 0, 5,
                               "abcdefghijklmnopqrstuvwxyz12"},
                    ResultCase{"Name29Bytes", 1, "1|0|0|0|0|0|5|abcdefghijklmnopqrstuvwxyz123", 1, 0, 0, 5, "???"},
                    ResultCase{"EscapedName", 1, "1|0|0|0|0|0|5|a\\zb", 1, 0, 0, 5, "a|b"},
                    // Not found: the numbers the server still sends are not taken.
                    ResultCase{"NotFound", 0, "7|9|1|2|0|0|27002|Herb", 0, 0, 0, -1, ""}),
    [](const testing::TestParamInfo<ResultCase>& i) { return std::string(i.param.name); });

TEST_F(Gathering, ResultLinesOfFoundAndNotFound)
{
    open();
    EXPECT_TRUE(cycleLasts(6500));
    parseGatherResult(1, "3|0|0|0|0|0|27001|Stone");
    EXPECT_EQ(line(1), BIG5("　採集成功了。"));
    EXPECT_EQ(line(2), BIG5("技能經驗增加+3"));
    EXPECT_EQ(line(3), "");
    after(GATHERING_RESULT_PAUSE_MS);
    EXPECT_TRUE(cycleLasts(4500));
    parseGatherResult(1, "3|0|1|0|0|0|27001|Stone");
    EXPECT_EQ(line(2), BIG5("技能升級！"));
    after(GATHERING_RESULT_PAUSE_MS);
    EXPECT_TRUE(cycleLasts(4500));
    parseGatherResult(0, "");
    EXPECT_EQ(line(0), BIG5("採集失敗了！       "));
    EXPECT_EQ(line(1), "");
    EXPECT_EQ(line(2), BIG5("技能經驗增加+0"));
}

// The opener's counts and the action state of the gathering kind, and
// every way out returns them to where they started.
TEST_F(Gathering, CountsReturnToTheStartOnEveryWayOut)
{
    auto closeNow = [](void) {
        findOpenWindow(WINDOW_GATHERING_WINDOW)->flags |= WINDOW_CLOSE_REQUEST;
    };
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        placePlayer(OWN_X, OWN_Y);
        open();
        EXPECT_EQ(workWindowCount, 1);
        EXPECT_EQ(transformLockCount, 1);
        EXPECT_EQ(skillDragLockCount, 1);
        EXPECT_EQ(workActionCount, 1);
        EXPECT_EQ(getActionState(), 5);
        EXPECT_EQ(gatheringWindowFor().skill, SKILL);
        switch (way) {
        case 0:   // closed while working
            break;
        case 1:   // closed while waiting for the answer
            EXPECT_TRUE(cycleLasts(6500));
            break;
        case 2:   // walked away, then closed
            after(100);
            placePlayer(OWN_X, OWN_Y + 1);
            pass();
            break;
        case 3:   // closed in the result pause
            EXPECT_TRUE(cycleLasts(6500));
            parseGatherResult(0, "");
            break;
        }
        closeNow();
        pass();
        pass();
        EXPECT_EQ(findOpenWindow(WINDOW_GATHERING_WINDOW), nullptr);
        EXPECT_EQ(workWindowCount, 0);
        EXPECT_EQ(transformLockCount, 0);
        EXPECT_EQ(skillDragLockCount, 0);
        EXPECT_EQ(workActionCount, 0);
        EXPECT_EQ(getActionState(), 0);
        EXPECT_EQ(gatheringWindowFor().skill, -1);
    }
}

struct KindCase {
    int kind, type, actionState, figureGraphic;
};

TEST_F(Gathering, KindsGiveTypeActionStateAndWorkGraphic)
{
    const KindCase cases[] = {
        {225, 0, 5, 100000}, {251, 0, 5, 100000}, {226, 1, 7, 100001},
        {253, 1, 7, 100001}, {227, 2, 6, 100002}, {250, 2, 6, 100002},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        SkillRecord[SKILL].kind = c.kind;
        open();
        pass();
        EXPECT_EQ(GatheringWindow.type, c.type);
        EXPECT_EQ(getActionState(), c.actionState);
        WindowInstance* w = findOpenWindow(WINDOW_GATHERING_WINDOW);
        const Action* act = ((const SpriteControlData*)w->controls[1].data)->act;
        EXPECT_EQ(act->animId, c.figureGraphic);
        w->flags |= WINDOW_CLOSE_REQUEST;
        pass();
        pass();
    }
    EXPECT_EQ(gatheringTypeOf(224), -1);
}

} // namespace
