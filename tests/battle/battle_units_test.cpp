// Battle units: creation on the position table, the act queue and target
// list with their limits, the settle test, headings, the depth sort, the
// handles of stored links and the frame step.
#include "base/action.h"
#include "base/action_handles.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "battle/battle_units.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Units : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        InitActionList();
        initBattleUnits();
    }
    // A unit entered at its position with its queue reset, as the status
    // text's parser leaves a new one.
    Action* unitAt(int position)
    {
        Action* a = createBattleUnit(position);
        EXPECT_NE(a, nullptr);
        setActiveUnit(position, a);
        BattleUnit* u = getBattleUnit(a);
        u->actRead = 0;
        u->actWrite = -1;
        u->actQueue[0] = 0;
        u->actQueue[1] = -1;
        u->targets[0].position = -1;
        u->targets[1].position = -1;
        u->timePenaltyCount = 0;
        return a;
    }
    int logLines(const std::string& what)
    {
        std::string log = readWholeFile("systemlog.txt");
        int n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(Units, CreatedAtTheStartPointOfItsRow)
{
    Action* a = createBattleUnit(13);
    ASSERT_NE(a, nullptr);
    const BattleUnit* u = getBattleUnit(a);
    EXPECT_EQ(a->posX, -14.0f);
    EXPECT_EQ(a->posY, -194.0f);
    EXPECT_EQ(a->x, -14);
    EXPECT_EQ(a->y, -194);
    EXPECT_EQ(u->homeX, 285);
    EXPECT_EQ(u->homeY, 105);
    EXPECT_EQ(u->startX, -14);
    EXPECT_EQ(u->position, 13);
    EXPECT_EQ(a->dir, 1);
    EXPECT_EQ(a->runPriority, 132);
    EXPECT_EQ(a->drawPriority, 9);
    EXPECT_EQ(a->animId, 100500);
    EXPECT_EQ(a->speed, 3.0f);
    EXPECT_EQ(a->flags, 0x4 | 0x10 | 0x40 | 0x20000 | 0x40000);
    EXPECT_EQ(u->act, 0);
    // Not entered in the table by its creator.
    EXPECT_EQ(getActiveUnit(13), nullptr);

    // Every position's start and home points, through the row map.
    const int byPosition[22][4] = {
        {780, 660, 480, 360},   {845, 625, 545, 325},  {715, 695, 415, 395},   {910, 590, 610, 290},
        {650, 730, 350, 430},   {718, 613, 418, 313},  {781, 576, 481, 276},   {654, 649, 354, 349},
        {845, 540, 545, 240},   {590, 685, 290, 385},  {-141, -121, 158, 178}, {-77, -157, 222, 142},
        {-205, -85, 94, 214},   {-14, -194, 285, 105}, {-269, -49, 30, 250},   {-81, -71, 218, 228},
        {-18, -107, 281, 192},  {-145, -35, 154, 264}, {45, -143, 345, 156},   {-209, 0, 90, 300},
        {768, 663, 418, 313},   {-131, -121, 218, 228},
    };
    for (int p = 0; p < 22; ++p) {
        Action* b = createBattleUnit(p);
        ASSERT_NE(b, nullptr);
        const BattleUnit* w = getBattleUnit(b);
        EXPECT_EQ((int)b->posX, byPosition[p][0]) << p;
        EXPECT_EQ((int)b->posY, byPosition[p][1]) << p;
        EXPECT_EQ(w->homeX, byPosition[p][2]) << p;
        EXPECT_EQ(w->homeY, byPosition[p][3]) << p;
    }
    EXPECT_EQ(createBattleUnit(22), nullptr);
    EXPECT_EQ(createBattleUnit(-1), nullptr);
}

TEST_F(Units, PartnerPositions)
{
    const int cases[][2] = {{0, 5}, {4, 9}, {14, 19}, {10, 15}, {15, 10}, {5, 0}, {20, 15}, {21, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(getPartnerPosition(c[0]), c[1]) << c[0];
}

TEST_F(Units, TheTableFindsNothingOutsideItsPositionsAndNoFreedUnit)
{
    Action* a = unitAt(3);
    for (int p : {-1, 22, 50, 51, 255, -2147483647 - 1})
        EXPECT_EQ(getActiveUnit(p), nullptr) << p;
    setActiveUnit(22, a);   // ignored
    setActiveUnit(-5, a);
    EXPECT_EQ(getActiveUnit(3), a);
    KillAllActions();
    // Dead but not yet freed: still found, with its death flag.
    EXPECT_EQ(getActiveUnit(3), a);
    EXPECT_EQ(a->dead, 1);
    RunActions();
    EXPECT_EQ(getActiveUnit(3), nullptr);
    // A new Action in the freed one's place is not found through the old link.
    Action* b = GetAction(10, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getActiveUnit(3), nullptr);
}

TEST_F(Units, StoredLinksAreHandlesThatACopyKeepsAndAFreeEnds)
{
    Action* a = unitAt(0);
    Action* icon = GetAction(2, 0);
    BattleUnit* u = getBattleUnit(a);
    u->statusIconA = actionHandleOf(icon);
    a->linkAction = actionHandleOf(icon);
    BattleUnit copy = *u;   // plain data, copied whole
    EXPECT_EQ(actionFromHandle(copy.statusIconA), icon);
    EXPECT_EQ(actionHandleOf(icon), u->statusIconA);   // one handle per Action
    KillAction(icon);
    RunActions();
    EXPECT_EQ(actionFromHandle(copy.statusIconA), nullptr);
    EXPECT_EQ(actionFromHandle(a->linkAction), nullptr);
    EXPECT_EQ(actionFromHandle(ACTION_HANDLE_NONE), nullptr);
    EXPECT_EQ(actionHandleOf(nullptr), ACTION_HANDLE_NONE);
    // A copied Action record does not take over its original's handle.
    Action* clone = GetAction(2, 0);
    Action* prev = clone->prev;
    Action* next = clone->next;
    *clone = *a;
    clone->prev = prev;
    clone->next = next;
    clone->yobi = nullptr;
    EXPECT_NE(actionHandleOf(clone), actionHandleOf(a));
    EXPECT_EQ(actionFromHandle(actionHandleOf(a)), a);
}

TEST_F(Units, PopActWalksTheQueueToItsEnd)
{
    Action* a = unitAt(1);
    BattleUnit* u = getBattleUnit(a);
    pushAct(nullptr, a, 26);
    pushAct(nullptr, a, 11);
    EXPECT_EQ(u->queueActive, 1);
    // The first push lands on slot 0: the queue is 26, 11, -1.
    u->actQueue[0] = 0;
    u->actQueue[1] = 26;
    u->actQueue[2] = 11;
    u->actQueue[3] = -1;
    std::vector<int> acts;
    for (int i = 0; i < 3; ++i) {
        popAct(a);
        acts.push_back(u->act);
    }
    EXPECT_EQ(acts, (std::vector<int>{26, 11, 220}));
    EXPECT_EQ(u->actRead, 3);
}

TEST_F(Units, ActsPushedAfterTheQueueRanOutPlayInOrder)
{
    Action* a = unitAt(2);
    BattleUnit* u = getBattleUnit(a);
    Action* command = GetAction(1, (int)sizeof(BattleCommandHead));
    popAct(a);
    EXPECT_EQ(u->act, 220);
    u->actRead = 1;
    u->actWrite = 0;
    pushAct(command, a, 11);
    pushAct(command, a, 38);
    EXPECT_EQ(actionFromHandle(u->owningCommand), command);
    resumeCurrentAct(a);
    EXPECT_EQ(u->act, 11);
    popAct(a);
    EXPECT_EQ(u->act, 38);
    popAct(a);
    EXPECT_EQ(u->act, 220);
}

// More pops than acts (several blows on one target, a release on top of
// them) leave the read index on the end mark: acts pushed later (the
// settle test's way home) play, where they would have been written behind
// the index while the unit idled for good.
TEST_F(Units, PopsPastTheEndKeepTheReadIndexOnTheEndMark)
{
    Action* a = unitAt(3);
    BattleUnit* u = getBattleUnit(a);
    pushAct(nullptr, a, 26);
    resumeCurrentAct(a);
    for (int i = 0; i < 4; ++i)
        popAct(a);
    EXPECT_EQ(u->act, 220);
    EXPECT_EQ(u->actRead, 1);
    pushAct(nullptr, a, 11);
    pushAct(nullptr, a, 38);
    resumeCurrentAct(a);
    EXPECT_EQ(u->act, 11);
    popAct(a);
    EXPECT_EQ(u->act, 38);
}

TEST_F(Units, SetActAtCutsTheQueueAndLaterPushesFollow)
{
    Action* a = unitAt(4);
    BattleUnit* u = getBattleUnit(a);
    for (int act : {3, 4, 5, 6, 7, 8})
        pushAct(nullptr, a, act);
    setActAt(nullptr, a, 99, 3);
    EXPECT_EQ(u->actQueue[4], 99);
    EXPECT_EQ(u->actQueue[5], -1);
    EXPECT_EQ(u->actWrite, 4);
    pushAct(nullptr, a, 50);
    EXPECT_EQ(u->actQueue[5], 50);
    EXPECT_EQ(u->actQueue[6], -1);
}

TEST_F(Units, NextTargetReportsTheEndMark)
{
    Action* a = unitAt(5);
    BattleUnit* u = getBattleUnit(a);
    u->targets[0].value2 = 77;
    pushTarget(a, 12, 0x4, 30);
    pushTarget2(a, 13, 0x8, 40, 9);
    EXPECT_EQ(u->targetCount, 2);
    EXPECT_EQ(u->targets[0].position, 12);
    EXPECT_EQ(u->targets[0].value, 30);
    EXPECT_EQ(u->targets[0].value2, 77);   // pushTarget leaves the second value
    EXPECT_EQ(u->targets[1].value2, 9);
    EXPECT_EQ(u->targets[2].position, -1);
    EXPECT_EQ(nextTarget(a), 0);
    EXPECT_EQ(nextTarget(a), 1);
    EXPECT_EQ(nextTarget(nullptr), 0);
}

// Between resets a queue takes 199 acts and a list 199 records, each with
// its end mark after it (the time penalties, counted, take 200); further pushes are refused with one log line per
// battle, and reading never passes the last slot.
TEST_F(Units, PushLimitsKeepRoomForTheEndMark)
{
    Action* a = unitAt(6);
    BattleUnit* u = getBattleUnit(a);
    for (int i = 0; i < 230; ++i) {
        pushAct(nullptr, a, 1 + i % 100);
        pushTarget2(a, i, i, i, i);
        pushTimePenalty(a, i);
    }
    EXPECT_EQ(u->actWrite, 198);
    EXPECT_EQ(u->actQueue[198], 1 + 198 % 100);
    EXPECT_EQ(u->actQueue[199], -1);
    EXPECT_EQ(u->targetCount, 199);
    EXPECT_EQ(u->targets[198].position, 198);
    EXPECT_EQ(u->targets[199].position, -1);
    EXPECT_EQ(u->timePenaltyCount, TIME_PENALTY_SLOTS) << "the count ends the list: every slot holds a penalty";
    EXPECT_EQ(u->timePenalties[TIME_PENALTY_SLOTS - 1], TIME_PENALTY_SLOTS - 1u);
    setActAt(nullptr, a, 5, 198);
    EXPECT_EQ(u->actQueue[199], -1);
    setActAt(nullptr, a, 5, 197);
    EXPECT_EQ(u->actQueue[198], 5);
    EXPECT_EQ(logLines("act queue full"), 1);
    EXPECT_EQ(logLines("target list full"), 1);
    EXPECT_EQ(logLines("time penalty list full"), 1);

    // Reading past the end: popAct and resumeCurrentAct give the queue's end.
    for (int i = 0; i < 250; ++i)
        popAct(a);
    EXPECT_EQ(u->act, 220);
    resumeCurrentAct(a);
    EXPECT_EQ(u->act, 220);
    u->targetIndex = 198;
    EXPECT_EQ(nextTarget(a), 1);
    EXPECT_EQ(nextTarget(a), 1);

    // The next battle logs again.
    initBattleUnits();
    pushAct(nullptr, a, 1);
    EXPECT_EQ(logLines("act queue full"), 2);
}

// The settle test over a command's units.
TEST_F(Units, SettleTestWaitsForQueuesAndSendsIdleUnitsHome)
{
    Action* down = unitAt(10);
    Action* idle = unitAt(11);
    BattleUnit* d = getBattleUnit(down);
    BattleUnit* i = getBattleUnit(idle);
    down->posX = (float)d->homeX;
    down->posY = (float)d->homeY;
    idle->posX = (float)i->homeX;
    idle->posY = (float)i->homeY;
    d->infoFlags = INFO_DOWN;
    d->queueActive = 1;
    Action* command = GetAction(1, (int)sizeof(BattleCommandHead));
    BattleCommandHead* head = (BattleCommandHead*)command->yobi;
    head->positionMask = (1 << 10) | (1 << 11);

    head->tag = 0;   // a technique: the down unit does not hold it up
    EXPECT_EQ(areUnitsSettled(command, 0), 1);
    EXPECT_EQ(areUnitsSettled(command, 1), 0);   // unless the command waits for the down
    head->tag = BATTLE_TAG_END;   // END waits for its active queue
    EXPECT_EQ(areUnitsSettled(command, 0), 0);
    d->queueActive = 0;
    EXPECT_EQ(areUnitsSettled(command, 0), 1);

    // A down unit that struck the finishing blow, or is knocked back, counts.
    head->tag = 0;
    d->queueActive = 1;
    d->finishingBlow = 1;
    EXPECT_EQ(areUnitsSettled(command, 0), 0);
    d->finishingBlow = 0;
    d->act = 26;
    EXPECT_EQ(areUnitsSettled(command, 0), 0);
    d->act = 0;
    d->queueActive = 0;

    // One pixel from home: sent home with acts 11 and 38, not settled this frame.
    idle->posX += 1.0f;
    EXPECT_EQ(areUnitsSettled(command, 0), 0);
    EXPECT_EQ(i->act, 11);
    EXPECT_EQ(i->actQueue[0], 11);
    EXPECT_EQ(i->actQueue[1], 38);
    EXPECT_EQ(i->queueActive, 1);
    // END does not care where its units stand.
    i->queueActive = 0;
    head->tag = BATTLE_TAG_END;
    EXPECT_EQ(areUnitsSettled(command, 0), 1);
    // Units outside the mask and empty positions do not count.
    head->positionMask = 1 << 3;
    EXPECT_EQ(areUnitsSettled(command, 0), 1);
}

TEST_F(Units, HeadingsGiveTheEightDirections)
{
    Action* a = unitAt(7);
    const struct {
        float heading;
        int direction;
        float normalised;
    } cases[] = {
        {14.9f, 3, 14.9f}, {345.0f, 3, 345.0f}, {15.0f, 4, 15.0f},  {300.0f, 2, 300.0f}, {-10.0f, 3, 350.0f},
        {0.0f, 3, 0.0f},   {59.9f, 4, 59.9f},   {60.0f, 5, 60.0f},  {120.0f, 6, 120.0f}, {165.0f, 7, 165.0f},
        {195.0f, 0, 195.0f}, {240.0f, 1, 240.0f}, {360.0f, 3, 0.0f}, {370.0f, 3, 10.0f},
    };
    for (const auto& c : cases) {
        a->angle = c.heading;
        a->dir = -1;
        updateDirection8(a);
        EXPECT_EQ(a->dir, c.direction) << c.heading;
        EXPECT_FLOAT_EQ(a->angle, c.normalised) << c.heading;
    }
    // Still outside one turn after one normalisation: the direction stays.
    a->angle = 800.0f;
    a->dir = 6;
    updateDirection8(a);
    EXPECT_EQ(a->dir, 6);
    EXPECT_EQ(a->angle, 440.0f);
}

TEST_F(Units, TurningByARateIsNotNormalised)
{
    Action* a = unitAt(8);
    a->posX = 100.0f;
    a->posY = 100.0f;
    // The target lies at exactly 0 degrees: 10 degrees past the heading 350.
    const struct {
        int rate;
        float heading;
    } cases[] = {{10, 360.0f}, {30, 360.0f}, {4, 354.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        a->angle = 350.0f;
        turnTowardPoint(a, 200.0f, 100.0f, 0, c.rate);
        EXPECT_EQ(a->angle, c.heading) << c.rate;
    }
    // A target at t: d = t - 350 + 360 = 20 at t = 10; rate 10 stops at 360,
    // rate 30 snaps by d to 350 + d, past 360.
    float t = atan2Deg(100.0f, 17.6327f);
    for (int rate : {10, 30}) {
        a->angle = 350.0f;
        turnTowardPoint(a, 200.0f, 117.6327f, 1, rate);
        if (rate == 10)
            EXPECT_EQ(a->angle, 0.0f);   // 360, then normalised by the direction update
        else
            EXPECT_NEAR(a->angle, t, 1e-4);   // 350 + d, less 360 by the direction update
        EXPECT_EQ(a->dir, 3);
    }
    a->angle = 350.0f;
    turnTowardPoint(a, 200.0f, 117.6327f, 0, 30);
    EXPECT_FLOAT_EQ(a->angle, 350.0f + (t + 360.0f - 350.0f));
    EXPECT_GT(a->angle, 360.0f);
    // Toward no unit: nothing.
    a->angle = 12.0f;
    turnTowardUnit(a, nullptr, 1, 0);
    EXPECT_EQ(a->angle, 12.0f);
}

TEST_F(Units, FacingStepsAndDistances)
{
    Action* low = unitAt(0);    // lower right: faces up-left
    Action* high = unitAt(10);  // upper left: faces down-right
    faceFromStart(low);
    faceFromStart(high);
    EXPECT_FLOAT_EQ(low->angle, 225.0f);
    EXPECT_EQ(low->dir, 0);
    EXPECT_FLOAT_EQ(high->angle, atan2Deg(299.0f, 299.0f));
    EXPECT_EQ(high->dir, 4);
    faceFromStart(nullptr);

    low->posX = 10.0f;
    low->posY = 20.0f;
    low->angle = 90.0f;
    low->speed = 4.0f;
    stepForward(low);
    EXPECT_FLOAT_EQ(low->posX, 10.0f);
    EXPECT_FLOAT_EQ(low->posY, 24.0f);
    EXPECT_EQ(distanceToPoint(low, 13.0f, 28.0f), 5);
    EXPECT_EQ(distanceToPoint(low, 11.9f, 25.9f), 2);   // 2.687 truncated
    high->posX = 10.0f;
    high->posY = 24.9f;
    EXPECT_EQ(distanceToUnit(low, high), 0);
}

TEST_F(Units, FinishingBlowsFpCostAndTheBattleSeed)
{
    Action* a = unitAt(0);
    Action* b = unitAt(12);
    Action* c = unitAt(20);
    getBattleUnit(a)->finishingBlow = 1;
    getBattleUnit(c)->finishingBlow = 1;
    getBattleUnit(b)->finishingBlow = 2;
    EXPECT_EQ(countFinishingBlows(), 2);

    const struct {
        int fp, cost, fpAfter, costAfter;
    } costs[] = {{10, 4, 6, -1}, {3, 20, 0, -1}, {10, 0, 10, 0}, {10, -1, 10, -1}};
    for (const auto& k : costs) {
        a->fp = k.fp;
        getBattleUnit(a)->fpCost = k.cost;
        applyFpCost(a);
        EXPECT_EQ(a->fp, k.fpAfter) << k.cost;
        EXPECT_EQ(getBattleUnit(a)->fpCost, k.costAfter) << k.cost;
    }

    // Two units among 0-19 (position 20 does not count), a text of 7 bytes
    // with its "M" and separator, n = 3: seed 42, and the draws follow it.
    EXPECT_EQ(seedBattleRandom("M|SKL|1", 3), 42);
    int first = drawRandom();
    seedRandom(42);
    EXPECT_EQ(drawRandom(), first);
}

// The depth sort: smaller y first, then the tie key; equal keys keep the
// list's order; an own sort y replaces the screen y; at most 256 are sorted.
TEST_F(Units, DepthSortIsStable)
{
    struct Item {
        int y, tie, flags, altY;
    };
    const Item items[] = {
        {100, 0, 0, 0},  {50, 0, 0, 0}, {100, 1, 0, 0}, {100, 0, 0, 0},
        {20, 0, 0x800000, 300},          {100, 0, 0, 0},
    };
    std::vector<Action*> acts;
    for (const Item& it : items) {
        Action* a = GetAction(50, 0);
        a->flags = 0x20000 | it.flags;
        a->y = it.y;
        a->sortTieKey = (int16_t)it.tie;
        a->altSortY = it.altY;
        acts.push_back(a);
    }
    Action* plain = GetAction(50, 0);
    plain->drawPriority = 77;
    EXPECT_EQ(sortUnitsByDepth(), 6);
    const int expected[] = {10, 9, 13, 11, 14, 12};
    for (size_t i = 0; i < acts.size(); ++i)
        EXPECT_EQ(acts[i]->drawPriority, expected[i]) << i;
    EXPECT_EQ(plain->drawPriority, 77);

    for (int i = 0; i < 300; ++i) {
        Action* a = GetAction(60, 0);
        a->flags = 0x20000;
        a->y = 1000 - i;
        a->drawPriority = 3;
        acts.push_back(a);
    }
    EXPECT_EQ(sortUnitsByDepth(), 256);
    // Those beyond the first 256 in the list keep their priority; the last
    // sorted stay at the top layer instead of wrapping under the backdrop.
    EXPECT_EQ(acts.back()->drawPriority, 3);
    int top = 0;
    for (Action* a : acts)
        if (a->drawPriority == 255)
            ++top;
    EXPECT_EQ(top, 256 - 246);
}

TEST_F(Units, TheFrameStepPlacesTheUnitWithTheShakeUnlessTheBattleEnds)
{
    Action* a = unitAt(3);
    a->posX = 100.7f;
    a->posY = -20.7f;
    shakeOffsetX = -3;
    shakeOffsetY = 2;
    GameMode = GAME_MODE_BATTLE;
    ScreenStep = 7;
    RunActions();
    EXPECT_EQ(a->x, 910);
    ScreenStep = 6;
    RunActions();
    EXPECT_EQ(a->x, 97);
    EXPECT_EQ(a->y, -18);
}

TEST_F(Units, WalkingInEndsInPlaceAtHome)
{
    GameMode = GAME_MODE_BATTLE;
    ScreenStep = 3;
    Action* a = unitAt(13);
    BattleUnit* u = getBattleUnit(a);
    u->act = 2;
    int frames = 0;
    while (u->act == 2 && frames < 1000) {
        RunActions();
        ++frames;
    }
    EXPECT_EQ(u->act, 0);
    EXPECT_TRUE(u->statusFlags & STATUS_IN_PLACE);
    EXPECT_EQ(a->posX, 285.0f);
    EXPECT_EQ(a->posY, 105.0f);
    // About 424 pixels at 4 a frame.
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 110);
    EXPECT_EQ(a->dir, 4);
}

TEST_F(Units, TheHoverHintReadsPositionAndStatusFlags)
{
    Action* a = unitAt(12);
    getBattleUnit(a)->statusFlags = 0x2005;
    int position = -1, flags = 0;
    EXPECT_EQ(getBattleUnitHint(a, &position, &flags), 1);
    EXPECT_EQ(position, 12);
    EXPECT_EQ(flags, 0x2005);
    Action* other = GetAction(10, 64);
    EXPECT_EQ(getBattleUnitHint(other, &position, &flags), 0);
    EXPECT_EQ(getBattleUnitHint(nullptr, &position, &flags), 0);
    getBattleUnit(a)->position = -1;   // a ghost copy
    EXPECT_EQ(getBattleUnitHint(a, &position, &flags), 0);
}

} // namespace

// Resuming a unit whose read index stands on the end mark takes no act -1
// (a number outside the act range, which the unit would keep for good):
// its queue has run out.
TEST_F(Units, ResumingAtTheEndMarkRunsTheQueueOut)
{
    Action* a = unitAt(6);
    BattleUnit* u = getBattleUnit(a);
    pushAct(nullptr, a, 5);
    u->actRead = 1;
    resumeCurrentAct(a);
    EXPECT_EQ(u->act, ACT_QUEUE_RAN_OUT);
    u->actRead = 0;
    resumeCurrentAct(a);
    EXPECT_EQ(u->act, 5);
}
