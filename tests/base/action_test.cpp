// The action list: run order by priority, deferred freeing, hit-stop, and
// the ends of the list.
#include "base/action.h"
#include "battle/battle_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ids in the order the callbacks ran. SetUp clears it, so a test reads only its own passes, and
// several passes simply append.
std::vector<int> RunOrder;

// Work area of the test Actions: an id and what the callback does.
struct Work {
    int id;
    Action* killTarget;        // killed by this Action's callback
    int spawnPriority;         // > 0: creates an Action of that priority, once
    int spawnId;
};

int record(Action* a)
{
    Work* w = (Work*)a->yobi;
    RunOrder.push_back(w->id);
    if (w->killTarget) {
        KillAction(w->killTarget);
        // Cleared after one use: by the next pass the target may be freed, and a second KillAction
        // would get a dangling pointer.
        w->killTarget = nullptr;
    }
    if (w->spawnPriority > 0) {
        Action* s = GetAction((uint8_t)w->spawnPriority, sizeof(Work));
        ((Work*)s->yobi)->id = w->spawnId;
        s->callback = record;
        // Keeps it to one spawn. The new Action's own work area starts zeroed, so it spawns
        // nothing itself.
        w->spawnPriority = 0;
    }
    return 0;
}

Action* make(int priority, int id)
{
    Action* a = GetAction((uint8_t)priority, sizeof(Work));
    EXPECT_NE(a, nullptr);
    ((Work*)a->yobi)->id = id;
    a->callback = record;
    return a;
}

int listedCount(void)
{
    int n = 0;
    // Head and tail are sentinels and are not counted. A dead Action counts until a pass unlinks
    // it, which is how the tests see when it is freed.
    for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
        ++n;
    return n;
}

class ActionList : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunOrder.clear();
        InitActionList();
        ASSERT_NE(ActionListHead, nullptr);
    }
    void TearDown() override
    {
        // Runs with HitStop as the test left it, so it has to free held Actions too; only then is
        // the global reset for the next test.
        EndActionList();
        EXPECT_EQ(ActionListHead, nullptr);
        HitStop = 0;
    }
};

TEST_F(ActionList, LowerPrioritiesRunFirstAndEqualOnesInCreationOrder)
{
    make(5, 1);
    make(3, 2);
    make(5, 3);
    make(200, 4);
    make(0, 5);   // the head's priority still lands after the head
    RunActions();
    // By priority: 0 (id 5), 3 (id 2), the two 5s as created (ids 1 and 3), 200 (id 4).
    EXPECT_EQ(RunOrder, (std::vector<int>{5, 2, 1, 3, 4}));
}

TEST_F(ActionList, ANewActionIsZeroedWithItsDefaults)
{
    Action* a = GetAction(7, 100);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->runPriority, 7);
    EXPECT_EQ(a->callback, nullptr);
    EXPECT_EQ(a->graphic, -1);
    EXPECT_EQ(a->displayIndex, -2);
    EXPECT_EQ(a->animSpeed, 100);
    EXPECT_EQ(a->percent, 100);
    EXPECT_EQ(a->scaleX, 1.0f);
    EXPECT_EQ(a->scaleY, 1.0f);
    EXPECT_EQ(a->drawParams.colour, -1);
    EXPECT_EQ(a->drawParams.useSrcRect, 0);
    for (uint8_t c : a->colourOverride)
        EXPECT_EQ(c, 255);
    EXPECT_EQ(a->dead, 0);
    EXPECT_EQ(a->flags, 0);
    EXPECT_EQ(a->text[0], 0);
    const unsigned char* yobi = (const unsigned char*)a->yobi;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(yobi[i], 0) << i;
    EXPECT_EQ(GetAction(8, 0)->yobi, nullptr);
}

TEST_F(ActionList, AnActionKilledByAnEarlierCallbackIsFreedInTheSamePass)
{
    Action* early = make(1, 1);
    Action* late = make(9, 2);
    ((Work*)early->yobi)->killTarget = late;
    RunActions();
    // Id 1 marks the later Action dead before the pass reaches it, so the pass frees it without
    // calling its callback.
    EXPECT_EQ(RunOrder, (std::vector<int>{1}));
    EXPECT_EQ(listedCount(), 1);
}

TEST_F(ActionList, AnActionKilledByALaterCallbackIsFreedInTheNextPass)
{
    Action* early = make(1, 1);
    Action* late = make(9, 2);
    ((Work*)late->yobi)->killTarget = early;
    RunActions();
    EXPECT_EQ(RunOrder, (std::vector<int>{1, 2}));
    // The pass had already gone by priority 1 when id 2 killed it, so the dead Action stays linked
    // until the next pass starts over from the head.
    EXPECT_EQ(listedCount(), 2);
    RunActions();
    EXPECT_EQ(RunOrder, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(listedCount(), 1);
}

TEST_F(ActionList, ACallbackMayKillItself)
{
    Action* a = make(4, 1);
    ((Work*)a->yobi)->killTarget = a;
    RunActions();
    EXPECT_EQ(listedCount(), 1) << "freed by the next pass, not under its own callback";
    RunActions();
    EXPECT_EQ(listedCount(), 0);
    EXPECT_EQ(RunOrder, (std::vector<int>{1}));
}

TEST_F(ActionList, ActionsCreatedByACallbackRunInTheSamePassOnlyWhenLater)
{
    Action* a = make(5, 1);
    ((Work*)a->yobi)->spawnPriority = 9;
    ((Work*)a->yobi)->spawnId = 2;
    Action* b = make(6, 3);
    ((Work*)b->yobi)->spawnPriority = 2;
    ((Work*)b->yobi)->spawnId = 4;
    RunActions();
    // Pass one: id 1 inserts id 2 at priority 9, still ahead, so it runs; id 3 inserts id 4 at
    // priority 2, already behind, so it waits for pass two and then runs first.
    EXPECT_EQ(RunOrder, (std::vector<int>{1, 3, 2}));
    RunActions();
    EXPECT_EQ(RunOrder, (std::vector<int>{1, 3, 2, 4, 1, 3, 2}));
}

TEST_F(ActionList, HitStopSlowsFlaggedActionsToOnePassInFour)
{
    Action* slowed = make(5, 1);
    slowed->flags |= ACT_FLAG_HIT_STOP;
    make(6, 2);
    HitStop = 1;
    for (int i = 0; i < 8; ++i)
        RunActions();
    int slowedRuns = 0, plainRuns = 0;
    for (int id : RunOrder)
        (id == 1 ? slowedRuns : plainRuns)++;
    // The flagged Action runs only while the counter is 0, in passes 1 and 5 of the 8.
    EXPECT_EQ(slowedRuns, 2);
    EXPECT_EQ(plainRuns, 8);

    // A flagged dead Action waits for the pass on which it may run.
    KillAction(slowed);
    RunActions();   // counter 0 again after 8 passes: freed now
    EXPECT_EQ(listedCount(), 1);
}

TEST_F(ActionList, ADeadActionHeldByHitStopWaits)
{
    Action* slowed = make(5, 1);
    slowed->flags |= ACT_FLAG_HIT_STOP;
    HitStop = 1;
    RunActions();   // counter 0 -> 1
    KillAction(slowed);
    RunActions();
    RunActions();
    RunActions();
    // The three passes after the kill met the counter at 1, 2 and 3, so the dead Action is still
    // linked.
    EXPECT_EQ(listedCount(), 1);
    RunActions();   // counter back at 0
    EXPECT_EQ(listedCount(), 0);
}

TEST_F(ActionList, KillActionOfNullChangesNothing)
{
    make(3, 1);
    EXPECT_EQ(KillAction(nullptr), nullptr);
    RunActions();
    EXPECT_EQ(listedCount(), 1);
}

TEST_F(ActionList, PriorityTheTailsNeverRunsAndIsFreedAtTheEnd)
{
    // An Action goes in behind those of equal priority, so 255 lands after the tail, where neither
    // RunActions nor KillAllActions reaches it.
    Action* a = make(255, 9);
    EXPECT_EQ(listedCount(), 0);
    RunActions();
    KillAllActions();
    RunActions();
    EXPECT_TRUE(RunOrder.empty());
    EXPECT_EQ(a->dead, 0);
    // EndActionList (in TearDown) frees it; the leak check would report it otherwise.
}

TEST_F(ActionList, KillAllActionsEmptiesTheListAtTheNextPass)
{
    for (int i = 0; i < 5; ++i)
        make(10 + i, i);
    KillAllActions();
    RunActions();
    EXPECT_TRUE(RunOrder.empty());
    EXPECT_EQ(listedCount(), 0);
}

TEST_F(ActionList, EndActionListFreesWhatHitStopHeldBack)
{
    Action* slowed = make(5, 1);
    slowed->flags |= ACT_FLAG_HIT_STOP;
    HitStop = 1;
    RunActions();   // the counter is off 0 for EndActionList's pass
    EndActionList();
    EXPECT_EQ(ActionListHead, nullptr);
    // With the list gone GetAction returns null. TearDown then calls EndActionList a second time,
    // which must accept a missing list.
    EXPECT_EQ(GetAction(3, 0), nullptr) << "no list, no Actions";
}

} // namespace
