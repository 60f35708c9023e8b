// The queue-control acts and the acts whose rule reads the queue around
// them: idling past a time penalty, parking, the queue's end, the movie's
// end, the numbers that are no act, the return home by what came before,
// and the flee that struggles and then runs.
#include "base/stand_in_calls.h"
#include "battle/battle_acts.h"
#include "battle/battle_movie.h"
#include "battle/battle_units.h"
#include "acts_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(Acts, IdleParkAndTheQueueEnd)
{
    // Idling with a time penalty in the current slot: the next act starts
    // in the same frame.
    queue(a, {ACT_TIME_PENALTY, ACT_WAIT_60});
    u->act = ACT_IDLE;
    battleUnitProc(a);
    EXPECT_EQ(u->act, ACT_WAIT_60);
    EXPECT_EQ(u->actRead, 1);

    // Park in 172, 26, 11: idles with the read index on 26's slot.
    queue(a, {ACT_PARK, 26, ACT_RETURN_HOME});
    battleUnitProc(a);
    EXPECT_EQ(u->act, ACT_IDLE);
    EXPECT_EQ(u->actRead, 1);
    battleUnitProc(a);
    EXPECT_EQ(u->act, ACT_IDLE);

    // The queue runs out: idle, and the queue is no longer active.
    queue(a, {ACT_FACE_TARGET});
    EXPECT_EQ(u->queueActive, 1);
    battleUnitProc(a);
    EXPECT_EQ(u->act, ACT_QUEUE_RAN_OUT);
    battleUnitProc(a);
    EXPECT_EQ(u->act, ACT_IDLE);
    EXPECT_EQ(u->queueActive, 0);

    // A down unit idles on its down pose.
    u->statusFlags |= STATUS_DOWN;
    battleUnitProc(a);
    EXPECT_EQ(a->act, BATTLE_MOTION_DOWN);
}

TEST_F(Acts, NoActsKeepTheirNumberAndTheMovieEndRepeats)
{
    for (int act : {136, 212, 213, 222, -3}) {
        SCOPED_TRACE(act);
        queue(a, {ACT_STAND});
        u->act = act;
        float x = a->posX;
        for (int i = 0; i < 3; ++i)
            battleUnitProc(a);
        EXPECT_EQ(u->act, act);
        EXPECT_EQ(u->actRead, 0);
        EXPECT_EQ(a->posX, x);
    }
    queue(a, {ACT_END_MOVIE});
    for (int i = 0; i < 3; ++i) {
        sequencerBusy = 1;
        endRequest = 0;
        battleUnitProc(a);
        EXPECT_EQ(sequencerBusy, 0);
        EXPECT_EQ(endRequest, 1);
        EXPECT_EQ(u->act, ACT_END_MOVIE);
    }
}

// Every number of the act range has its player (105 frees its unit; 136,
// 212 and 213 are no act, as numbers outside the range are not).
TEST_F(Acts, EveryActOfTheRangeIsPlayed)
{
    for (int act : {-1, 136, 212, 213, ACT_LAST + 1}) {
        u->act = act;
        EXPECT_EQ(playBattleAct(a), 0) << act;
        EXPECT_EQ(u->act, act) << "the unit keeps the number";
    }
    for (int act = 0; act <= ACT_LAST; ++act) {
        if (act == 105 || act == 136 || act == 212 || act == 213)
            continue;
        SCOPED_TRACE(act);
        queue(a, {act, ACT_STAND});
        pushTarget(a, TARGET_POS, 0, 0);
        EXPECT_EQ(playBattleAct(a), 1);
    }
}

TEST_F(Acts, ReturnHomeByWhatCameBefore)
{
    // A down player walks home (motion 1).
    queue(a, {ACT_RETURN_HOME, ACT_STAND});
    u->statusFlags |= STATUS_DOWN | STATUS_PLAYER;
    place(a, (float)u->homeX - 40, (float)u->homeY);
    a->speed = 4;
    battleUnitProc(a);
    EXPECT_EQ(a->act, BATTLE_MOTION_WALK);
    EXPECT_EQ(a->posX, u->homeX - 36);

    // After the ready pose it runs, at the speed the act before left.
    queue(a, {ACT_READY_POSE, ACT_RETURN_HOME, ACT_STAND}, 1);
    u->statusFlags = 0;
    place(a, (float)u->homeX - 40, (float)u->homeY);
    a->speed = 6;
    battleUnitProc(a);
    EXPECT_EQ(a->act, BATTLE_MOTION_RUN);
    EXPECT_EQ(a->posX, u->homeX - 34);
    int frames = framesUntilEnd(ACT_RETURN_HOME);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(a->posX, u->homeX);

    // Two slots after a strike, closing in goes home instead of toward T.
    queue(a, {14, 26, ACT_CLOSE_IN, ACT_STAND}, 2);
    place(a, (float)u->homeX - 13, (float)u->homeY);
    pushTarget(a, TARGET_POS, 0, 0);
    EXPECT_EQ(framesUntilEnd(ACT_CLOSE_IN), 3);
    EXPECT_EQ(a->posX, u->homeX + 3);
}

// The way home is walked whatever speed the act before left: a reaction
// cut short leaves none (or a backward or crawling one), and a fast one
// steps past home and back for good; each gets home.
TEST_F(Acts, ReturnHomeArrivesWhateverSpeedWasLeft)
{
    struct Row {
        const char* what;
        float speed;
        float away;     // px left of home
        int atMost;     // frames
    } rows[] = {
        {"no speed left", 0.0f, 40, 11},
        {"a crawl", 0.2f, 40, 11},
        {"a backward step", -0.5f, 40, 11},
        {"one px a frame", 1.0f, 40, 36},
        {"a step longer than the way left", 15.0f, 22, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        queue(a, {ACT_RETURN_HOME, ACT_STAND});
        place(a, (float)u->homeX - r.away, (float)u->homeY);
        a->speed = r.speed;
        EXPECT_LE(framesUntilEnd(ACT_RETURN_HOME), r.atMost);
        EXPECT_EQ(a->posX, u->homeX);
        EXPECT_EQ(a->posY, u->homeY);
    }
}

TEST_F(Acts, FleeStrugglesInPlaceThenRunsToTheStart)
{
    queue(a, {ACT_FLEE_STRUGGLE, ACT_FLEE_RUN, ACT_STAND});
    place(a, 400, 300);
    EXPECT_EQ(framesUntilEnd(ACT_FLEE_STRUGGLE), 120);
    EXPECT_EQ(a->posX, 400);
    EXPECT_EQ(a->posY, 300);
    EXPECT_EQ(a->speed, 6);
    EXPECT_EQ(u->phaseCounter, 0);
    EXPECT_EQ(u->act, ACT_FLEE_RUN);
    // The start of position 0 is (780, 660); the run ends there.
    EXPECT_LT(framesUntilEnd(ACT_FLEE_RUN), 100);
    EXPECT_EQ(a->posX, 780);
    EXPECT_EQ(a->posY, 660);
    EXPECT_EQ(a->animSpeed, 20);
}

} // namespace
