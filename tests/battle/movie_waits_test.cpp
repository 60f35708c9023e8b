// Movies whose units wait on each other with no one left to end the waits,
// played on units through the sequencer and the units' acts (without
// drawing frames). Each row is a movie that never ended: a unit that is
// its own target, protector or combo attacker waits for a release only it
// could give (acts 0, 1, 24, 25), a target frozen by a cast waits to play
// a motion before the blow that thaws it, an attacker whom no act starts
// waits for good. After the watch releases them the movie ends, every unit
// stands idle at home, and the blows the script still holds land.
#include "movie_on_units.h"

#include "battle/stalled_waits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST_F(MovieOnUnits, WaitsOnEachOtherAreReleasedAndTheMovieEnds)
{
    struct Row {
        const char* what;
        const char* text;
        int position;   // the unit whose LP is named
        int wantLp;
    } rows[] = {
        // Unit 0 waits in act 0 for the protector's release (itself); the
        // target 10 waits in act 1 for the same.
        {"a protector that is the attacker", "M|SKL|0|0|0|0|A|201|14|0|FF|", 10, 100},
        // Unit 0 waits in act 24 for 10 to idle; 10 waits in act 1 for its
        // own protector's release.
        {"a protector that is the target", "M|SKL|0|0|0|0|A|201|14|A|FF|", 10, 100 - 0x14},
        // The first combo blow shakes unit 0 (act 25) until the last
        // attacker's blow: its own, which changes nothing.
        {"a combo attacker that is the combo's target", "M|CMB|0|A|1|5|0|1|5|FF|", 0, 100},
        // Unit 0 strikes itself; then unit 1's cast holds its target 0
        // frozen, and 0, also the protector, must play its motions (act 7)
        // before the blow that thaws it.
        {"a frozen target that protects itself", "M|SKL|0|0|0|0|0|0|0|1|0|211|7|0|FF|", 0, 100 - 7},
        // The combo counts its attackers in before it releases them: unit 0,
        // listed again, counts its second strike in only after its release;
        // it is the last attacker, so both its blows are final ones.
        {"a combo attacker listed twice", "M|CMB|A|0|1|5|1|1|5|0|1|5|FF|", 10, 100 - 5 - 0xF},
        // Unit 0's blow on itself releases nothing; unit 1's queue is
        // started by no act, and 4's knock-back was cut short.
        {"an attacker on itself, then an attacker no one starts", "M|SKL|0|0|0|0|0|1|14|1|4|5|6|FF|", 4, 100 - 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(standUnits());
        EXPECT_LE(playMovie(r.text, 3000), 3000) << "the movie ends";
        for (int p = 0; p < 20; ++p) {
            Action* a = getActiveUnit(p);
            ASSERT_NE(a, nullptr) << p;
            const BattleUnit* u = getBattleUnit(a);
            EXPECT_EQ(u->queueActive, 0) << p;
            EXPECT_EQ(u->act, ACT_IDLE) << p;
            EXPECT_EQ((int)a->posX, u->homeX) << p;
            EXPECT_EQ((int)a->posY, u->homeY) << p;
        }
        ASSERT_NO_FATAL_FAILURE(expectPointsInRange());
        EXPECT_EQ(getActiveUnit(r.position)->lp, r.wantLp);
        KillAllActions();
        RunActions();
    }
}

// The release takes the script's order: a queue no act started starts
// with its first act (here the stand point of the target it marks before
// it strikes), and its target's reaction waits for the blow; released all
// at once, the attacker skipped its mark and the struck unit snapped to a
// stand point no one marked.
TEST_F(MovieOnUnits, AQueueNoOneStartedStartsWithItsFirstAct)
{
    ASSERT_NO_FATAL_FAILURE(standUnits());
    bool strayed = false;
    Action* struck = getActiveUnit(11);
    auto look = [&] {
        strayed = strayed || (struck->posX < 100 && struck->posY < 50);
    };
    EXPECT_LE(playMovie("M|SKL|0|0|0|0|A|1|14|1|B|1|14|FF|", 3000, look), 3000) << "the movie ends";
    const BattleUnit* u = getBattleUnit(struck);
    EXPECT_EQ(u->standX, u->homeX);
    EXPECT_EQ(u->standY, u->homeY);
    EXPECT_FALSE(strayed);
    EXPECT_EQ(struck->lp, 100 - 0x14);
    EXPECT_EQ(getActiveUnit(10)->lp, 100 - 0x14);
    EXPECT_EQ(StalledWaits.releases, 1);
}

// A hit-stop holds every unit to a quarter of its speed until the last unit
// that holds it releases it: one whose holders all left the field (or one
// the last battle ended in) goes off, and the movie plays at full speed.
TEST_F(MovieOnUnits, AHitStopNoUnitHoldsGoesOff)
{
    ASSERT_NO_FATAL_FAILURE(standUnits());
    int full = playMovie("M|SKL|0|0|0|0|A|1|14|FF|", 1200);
    ASSERT_LE(full, 1200);
    KillAllActions();
    RunActions();
    ASSERT_NO_FATAL_FAILURE(standUnits());
    HitStop = 1;
    EXPECT_EQ(playMovie("M|SKL|0|0|0|0|A|1|14|FF|", 1200), full);
    EXPECT_EQ(HitStop, 0);
}

// Movies whose units wait on each other, or stand in one act for a long
// time (an escape's struggle counts 120 frames in place), are not
// released: the watch sees them move on in time.
TEST_F(MovieOnUnits, WaitsThatEndByThemselvesAreNotReleased)
{
    ASSERT_NO_FATAL_FAILURE(standUnits());
    EXPECT_LE(playMovie("M|SKL|0|0|0|0|A|1|14|FF|SKL|0|0|0|0|B|1|14|FF|", 3000), 3000);
    EXPECT_EQ(StalledWaits.releases, 0);
    EXPECT_EQ(getActiveUnit(10)->lp, 100 - 0x14);
    EXPECT_EQ(getActiveUnit(11)->lp, 100 - 0x14);
    KillAllActions();
    RunActions();
    ASSERT_NO_FATAL_FAILURE(standUnits());
    EXPECT_LE(playMovie("M|ESC|3|1|", 3000), 3000);
    EXPECT_EQ(StalledWaits.releases, 0);
    EXPECT_EQ(getActiveUnit(3), nullptr) << "it fled";
}

} // namespace
