// Golden frames of the battle's clone, spirit and riding acts: the hero at
// position 0 entering the spirit form of element 3 halfway through its
// figure (the hero half faded), splitting into clones that strike two enemies, and leaping onto
// a ride's place at the top of its hop.
#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/ride_record.h"
#include "battle_harness.h"
#include "golden_compare.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

enum {
    SPLIT_CLONES = 101,
    SPIRIT_FORM = 158,
    LEAP_TO_PAIR = 218,
    HERO_BODY = 100100,
    SPIRIT_LOOK = 100501,
};

class SpiritRideScene : public BattleHarness {
protected:
    void enterWithUnits(void)
    {
        NameLabelMode = 0;
        seedRandom(3);
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SKIP_PET | TURN_SINGLE_COMMAND | TURN_RIDDEN_SKIP_BOTH));
        feed(buildCommandedText(1, 1));
        std::vector<BattleStatusRecord> units(3);
        const int positions[3] = {0, 10, 11};
        const char* names[3] = {"Hero", "Wolf", "Fox"};
        for (int i = 0; i < 3; ++i) {
            units[i].position = positions[i];
            units[i].name = names[i];
        }
        units[0].graphic = HERO_BODY;
        feed(buildStatusText(0, units));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 600));
        hero = getActiveUnit(0);
        ASSERT_NE(hero, nullptr);
    }
    // The hero plays these acts from now on.
    void play(std::initializer_list<int> acts)
    {
        setActAt(nullptr, hero, ACT_IDLE, -1);
        for (int act : acts)
            pushAct(nullptr, hero, act);
        pushAct(nullptr, hero, 1);
        popAct(hero);
    }
    Action* hero = nullptr;
};

TEST_F(SpiritRideScene, SpiritFormEntering)
{
    ASSERT_NO_FATAL_FAILURE(enterWithUnits());
    pushTarget2(hero, 2, 0x80000, 0, SPIRIT_LOOK);
    play({SPIRIT_FORM});
    frames(6);
    ASSERT_EQ(getBattleUnit(hero)->act, SPIRIT_FORM);
    expectGolden("acts_spirit_entering.png", presentedFrame());
}

TEST_F(SpiritRideScene, ClonesStriking)
{
    ASSERT_NO_FATAL_FAILURE(enterWithUnits());
    pushTarget2(hero, 10, 0x1, 12, 0);
    pushTarget2(hero, 11, 0x1, 15, 0);
    play({SPLIT_CLONES});
    frames(40);
    expectGolden("acts_clones_striking.png", presentedFrame());
}

TEST_F(SpiritRideScene, MountHop)
{
    ASSERT_NO_FATAL_FAILURE(enterWithUnits());
    Action* record = makeRideRecord();
    ASSERT_NE(record, nullptr);
    record->posX = 300;
    record->posY = 300;
    getBattleUnit(hero)->ridePair = actionHandleOf(record);
    pushTarget2(hero, 0, 0, 0, 0);
    play({LEAP_TO_PAIR});
    frames(16);
    ASSERT_EQ(getBattleUnit(hero)->act, LEAP_TO_PAIR);
    expectGolden("acts_mount_hop.png", presentedFrame());
}

} // namespace
