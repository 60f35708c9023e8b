// The small lists the movie's commands and acts share: a unit's time
// penalties read one by one to their end mark (and never past the list),
// and the three records of extra targets read as one.
#include "base/action.h"
#include "battle/battle_movie.h"
#include "battle/battle_units.h"
#include "battle/time_penalties.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Gives each test one unit at position 3 with both lists empty. The action list and the unit table
// are set up before the unit is created, and a failed creation ends the test before its body runs.
class MovieLists : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        InitActionList();
        initBattleUnits();
        unit = createBattleUnit(3);
        ASSERT_NE(unit, nullptr);
        u = getBattleUnit(unit);
        u->timePenaltyCount = 0;
        // Position -1 empties the target list, so the first push lands in record 0 and the indexes
        // below can be counted from there.
        u->targets[0].position = -1;
    }
    Action* unit = nullptr;
    BattleUnit* u = nullptr;
};

TEST_F(MovieLists, TimePenaltiesAreReadToTheirCountAndNeverPastTheList)
{
    uint32_t p = 99;
    EXPECT_EQ(currentTimePenalty(unit, &p), 0) << "an empty list has none";
    pushTimePenalty(unit, 5);
    pushTimePenalty(unit, 0xFFFFFFFFu);
    EXPECT_EQ(currentTimePenalty(unit, &p), 1);
    EXPECT_EQ(p, 5u);
    // The return value tells whether the list has ended: 0 while another penalty follows, 1 after
    // the last.
    EXPECT_EQ(nextTimePenalty(unit), 0);
    EXPECT_EQ(currentTimePenalty(unit, &p), 1) << "FFFFFFFF is a penalty like any other";
    EXPECT_EQ(p, 0xFFFFFFFFu);
    EXPECT_EQ(nextTimePenalty(unit), 1) << "the count ends the list";
    EXPECT_EQ(currentTimePenalty(unit, &p), 0);

    // Sets a state that pushes alone are not used to reach: a count of 205 with the index on the
    // last slot, 199. The index may rise to 200 and no further, whatever the count says.
    u->timePenaltyCount = TIME_PENALTY_SLOTS + 5;
    u->timePenaltyRead = TIME_PENALTY_SLOTS - 1;
    EXPECT_EQ(nextTimePenalty(unit), 1);
    EXPECT_EQ(u->timePenaltyRead, TIME_PENALTY_SLOTS);
    EXPECT_EQ(nextTimePenalty(unit), 1) << "at 200 the index stays";
    EXPECT_EQ(u->timePenaltyRead, TIME_PENALTY_SLOTS);
    EXPECT_EQ(currentTimePenalty(unit, &p), 0) << "a count past the list reads no further";

    // With no unit, both calls give 0, and the push has only to return.
    EXPECT_EQ(nextTimePenalty(nullptr), 0);
    EXPECT_EQ(currentTimePenalty(nullptr, &p), 0);
    pushTimePenalty(nullptr, 3);
}

TEST_F(MovieLists, ExtraTargetsAreThreeRecordsReadAsOne)
{
    u->targetIndex = 0;
    pushTarget2(unit, 99, 0, 0, 0);       // the record the act stands on
    pushTarget2(unit, 12, 0, 22301, 22302);
    pushTarget2(unit, 0, 0, 22303, 0);
    // Target, g1 and g2 come from the record after the current one, g3 from the record behind
    // that. The index thus moves from 0 to 3.
    int target = 0, g1 = 0, g2 = 0, g3 = 0;
    EXPECT_EQ(takeExtraTargets(unit, &target, &g1, &g2, &g3), 1) << "nothing follows them";
    EXPECT_EQ(target, 12);
    EXPECT_EQ(g1, 22301);
    EXPECT_EQ(g2, 22302);
    EXPECT_EQ(g3, 22303);
    EXPECT_EQ(u->targetIndex, 3);

    pushTarget2(unit, 14, 0, 1, 2);
    pushTarget2(unit, 0, 0, 3, 0);
    pushTarget2(unit, 15, 0, 0, 0);
    // Puts the act on record 2, just before the new ones at 3 to 5. The call reads 3 and 4 and
    // finds 5 filled.
    u->targetIndex = 2;
    EXPECT_EQ(takeExtraTargets(unit, &target, &g1, &g2, &g3), 0) << "a further record follows";
    EXPECT_EQ(target, 14);
    EXPECT_EQ(g3, 3);
    EXPECT_EQ(takeExtraTargets(nullptr, &target, &g1, &g2, &g3), 1);
}

} // namespace
