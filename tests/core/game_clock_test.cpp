// The game clock, day phases, the battle timer and the math helpers.
#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "field/game_clock.h"
#include "gfx/palette.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_headless.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// One row pairs a time in game seconds with the whole record it must give. The brace order of the
// rows follows the record's fields, with the light step before the minute.
struct ClockCase {
    uint32_t t;
    GameClockRecord expected;   // year, month, day, hour, light step, minute
};

TEST(GameClock, CalendarOfGameSeconds)
{
    // A minute is 5 s, an hour 300 s, a day 7200 s, a month 216000 s and a year 2592000 s. The 192
    // light steps of a day start at hour 3, so time 0 lies 6300 s after the last start: 6300 /
    // 37.5 = 168. In the sixth row 3754 s of the day have passed, and (3754 - 900) / 37.5 gives
    // step 76.
    const ClockCase cases[] = {
        {0, {0, 0, 0, 0, 168, 0}},
        {7199, {0, 0, 0, 23, 167, 59}},
        {300 * 3, {0, 0, 0, 3, 0, 0}},             // light step 0 falls at hour 3
        {900 + 37, {0, 0, 0, 3, 0, 7}},            // the step advances every 37.5 s
        {900 + 38, {0, 0, 0, 3, 1, 7}},
        {2592000 * 5 + 216000 * 11 + 7200 * 29 + 300 * 12 + 5 * 30 + 4, {5, 11, 29, 12, 76, 30}},
        {0xFFFFFFFFu, {1657, 0, 3, 5, 21, 39}},   // unsigned arithmetic at the top of the range
    };
    for (const ClockCase& c : cases) {
        GameClockRecord g;
        computeGameClock(c.t, &g);
        EXPECT_EQ(g.year, c.expected.year) << c.t;
        EXPECT_EQ(g.month, c.expected.month) << c.t;
        EXPECT_EQ(g.day, c.expected.day) << c.t;
        EXPECT_EQ(g.hour, c.expected.hour) << c.t;
        EXPECT_EQ(g.minute, c.expected.minute) << c.t;
        EXPECT_EQ(g.lightStep, c.expected.lightStep) << c.t;
    }
}

// Before a server time is set, the clock counts from GAME_EPOCH, so 7199 s after it is 23:59. The
// second half adds the wall-clock time since the receipt: 600 + 300 = 900 s, which is hour 3 and
// light step 0. The offset equals the epoch here, so it shifts nothing in the result.
TEST(GameClock, FollowsTheWallClockAndTheServerTimeBase)
{
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    platHeadlessSetWallClock(GAME_EPOCH + 7199);
    updateGameClock(&GameClock);
    EXPECT_EQ(GameClock.hour, 23);
    EXPECT_EQ(GameClock.minute, 59);

    // LI: the server said 600 s at wall clock W; 300 s later the game is at 900 + offset.
    ServerTime = 600;
    ServerTimeReceipt = (int)(GAME_EPOCH + 7199);
    ServerTimeOffset = (int)GAME_EPOCH;
    platHeadlessSetWallClock(GAME_EPOCH + 7199 + 300);
    updateGameClock(&GameClock);
    EXPECT_EQ(GameClock.hour, 3);
    EXPECT_EQ(GameClock.lightStep, 0);
}

TEST(GameClock, DayPhasesByHour)
{
    // Indexed by hour: phase 3 covers hours 4 to 6, phase 0 hours 7 to 15, phase 1 hours 16 to 18,
    // and phase 2 runs over midnight from 19 to 3.
    const int phaseOfHour[24] = {2, 2, 2, 2, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2};
    for (int h = 0; h < 24; ++h) {
        GameClockRecord g = {};
        g.hour = h;
        EXPECT_EQ(getDayPhase(&g), phaseOfHour[h]) << h;
    }
}

TEST(GameClock, ANewPhaseRequestsItsPaletteOnlyWhileTheSwitchIsOn)
{
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    // The first check needs LastDayPhase to be something other than evening at this point, because
    // an unchanged phase requests no palette.
    GameClock.hour = 17;
    TimePaletteSwitch = 1;
    updateDayPhasePalette();
    EXPECT_EQ(paletteNo, DAY_PHASE_EVENING);
    requestPalette(5, 1);   // someone else's palette since
    updateDayPhasePalette();
    EXPECT_EQ(paletteNo, 5) << "only a change of phase asks";

    // With the switch off the new phase is still recorded in LastDayPhase, but palette 5 stays.
    TimePaletteSwitch = 0;
    GameClock.hour = 20;
    updateDayPhasePalette();
    EXPECT_EQ(LastDayPhase, DAY_PHASE_NIGHT);
    EXPECT_EQ(paletteNo, 5);
}

// Adds nothing to ClientTest; it gives the timer tests a suite name and the shared set-up.
class BattleTimer : public ClientTest {};

TEST_F(BattleTimer, CountsDownInBattleAndStopsAtZero)
{
    GameMode = GAME_MODE_BATTLE;
    PlayerRecord.timeLeft = 1000;
    PlayerRecord.timeRunning = 1;
    // The base is the tick up to which time has been charged. Each counting update takes the ticks
    // since then off timeLeft.
    PlayerRecord.timeBase = (int)platTickCount();
    platHeadlessAdvanceClock(400);
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 600);
    EXPECT_EQ(PlayerRecord.timeRunning, 1);
    // 1500 ticks are more than the 600 left, so the result is held at 0 instead of going negative.
    // The running flag drops, and the base still moves to the current tick.
    platHeadlessAdvanceClock(1500);
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 0);
    EXPECT_EQ(PlayerRecord.timeRunning, 0);
    EXPECT_EQ(PlayerRecord.timeBase, (int)platTickCount());
}

TEST_F(BattleTimer, TheFieldCountsOnlyWithTheOwnCharacter)
{
    GameMode = GAME_MODE_FIELD;
    PlayerRecord = {};
    PlayerRecord.timeLeft = 1000;
    PlayerRecord.timeRunning = 1;
    PlayerRecord.timeBase = (int)platTickCount();
    platHeadlessAdvanceClock(300);
    // Without an own character nothing is charged and the base stays where it was.
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 1000);
    Action own = {};
    ownCharacterAction = &own;
    // The clock has not moved since the last update, yet 300 ticks are charged now: the waiting
    // time was kept in the old base, not dropped.
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 700);
    // The Action lives on this test's stack, so the global pointer must not outlive it.
    ownCharacterAction = nullptr;

    GameMode = GAME_MODE_LOGIN;
    platHeadlessAdvanceClock(300);
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 700);
}

// The tick goes from 0xFFFFFF00 to 0x100. Taken as a 32-bit difference that is 0x200, so 1000 -
// 512 = 488 remain; comparing the two ticks by size would go wrong here.
TEST_F(BattleTimer, AWrapOfTheTickCounterCountsTheElapsedTime)
{
    GameMode = GAME_MODE_BATTLE;
    platHeadlessSetClock(0xFFFFFF00u);
    PlayerRecord = {};
    PlayerRecord.timeLeft = 1000;
    PlayerRecord.timeRunning = 1;
    PlayerRecord.timeBase = (int)platTickCount();
    platHeadlessAdvanceClock(0x200);
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 1000 - 0x200);
}

// The entries are compared exactly, so recomputing them at full precision would fail. SineTable
// has one entry per degree; ArctanTable[i] is the angle in degrees whose tangent is i / 64, which
// makes entry 64 equal to 45.
TEST(GameMath, TablesHoldTheirSixDecimalValues)
{
    EXPECT_EQ(SineTable[0], 0.0);
    EXPECT_EQ(SineTable[1], 0.017452);
    EXPECT_EQ(SineTable[2], 0.034899);
    EXPECT_EQ(SineTable[90], 1.0);
    EXPECT_EQ(SineTable[269], -0.999848);
    EXPECT_EQ(SineTable[270], -1.0);
    EXPECT_EQ(ArctanTable[0], 0.0);
    EXPECT_EQ(ArctanTable[1], 0.895174);
    EXPECT_EQ(ArctanTable[2], 1.789911);
    EXPECT_EQ(ArctanTable[63], 44.548862);
    EXPECT_EQ(ArctanTable[64], 45.0);
}

TEST(GameMath, AnglesWrapIntoOneTurn)
{
    const float cases[][2] = {
        {0.0f, 0.0f}, {360.0f, 0.0f}, {725.5f, 5.5f}, {-90.5f, 269.5f}, {-720.0f, 0.0f}, {359.5f, 359.5f},
    };
    for (const auto& c : cases) {
        float a = c[0];
        wrapAngle(&a);
        EXPECT_FLOAT_EQ(a, c[1]) << c[0];
    }
    // A tiny negative angle would round to 360 itself; far-off angles end too.
    for (float v : {-1e-8f, 1e30f, -1e30f, 3.0e9f}) {
        float a = v;
        wrapAngle(&a);
        EXPECT_GE(a, 0.0f) << v;
        EXPECT_LT(a, 360.0f) << v;
    }
    // -90.5 wraps to 269.5 and the fraction is dropped, giving entry 269. A NaN has no angle and
    // falls back to entry 0.
    EXPECT_EQ(sinDeg(-90.5f), SineTable[269]);
    EXPECT_EQ(sinDeg(-1e-8f), SineTable[0]);
    EXPECT_EQ(sinDeg(NAN), SineTable[0]);
    EXPECT_EQ(cosDeg(0.0f), 1.0);
    EXPECT_EQ(cosDeg(180.0f), -1.0);
}

TEST(GameMath, DirectionsInDegrees)
{
    // Each row is x, y and the expected angle. x comes first, unlike in the standard atan2, and
    // the origin gives 0.
    const float cases[][3] = {
        {1, 1, 45},   {0, 1, 90},     {-1, 0, 180},  {0, -1, 270},   {0, 0, 0},         {1, 0, 0},
        {-1, 1, 135}, {-1, -1, 225},  {1, -1, 315},  {2, 1, 26.565f}, {1, 2, 63.435f},  {-2, -1, 206.565f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(atan2Deg(c[0], c[1]), c[2], 0.01) << c[0] << "," << c[1];
    EXPECT_NEAR(atan2Deg(1.0f, -1e-6f), 360.0f, 0.01) << "just below the axis is nearly 360";
    float odd = atan2Deg(INFINITY, INFINITY);
    EXPECT_GE(odd, 0.0f);
    // Here 360 itself is allowed, while wrapAngle must stay below it.
    EXPECT_LE(odd, 360.0f);
}

TEST(GameMath, TheGeneratorIsExactForItsSeed)
{
    seedRandom(1);
    EXPECT_EQ(drawRandom(), 16838);
    EXPECT_EQ(drawRandom(), 5758);
    EXPECT_EQ(drawRandom(), 10113);
    seedRandom(1);
    // The first draw after seed 1 is 16838, and the range has 10 values: 10 + 8 = 18.
    EXPECT_EQ(randomRange(10, 19), 10 + 16838 % 10);
    seedRandom(12345);
    for (int i = 0; i < 10000; ++i) {
        int r = drawRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RANDOM_MAX);
    }
}

TEST(GameMath, RandomRangeKeepsItsRules)
{
    seedRandom(7);
    struct RangeCase {
        int a, b, lo, hi;
    };
    // The span is b - a + 1 and the result is a plus the draw modulo its size. For 10 and 5 the
    // span is -4, so the draws fall on 10 to 13. In the last row the span would be 2^32, more than
    // an int holds, so only the bounds are checked there.
    const RangeCase cases[] = {
        {5, 5, 5, 5},
        {0, -1, 0, 0},          // b = -1 gives 0
        {-5, -1, 0, 0},
        {4, 3, 4, 4},           // b = a - 1: no division by zero
        {10, 5, 10, 13},        // b below a - 1: a .. a + |b - a + 1| - 1
        {-3, 3, -3, 3},
        {0, 99, 0, 99},
        {-2147483647 - 1, 2147483647, -2147483647 - 1, -2147483647 - 1 + 32767},
    };
    for (const RangeCase& c : cases) {
        std::set<int> seen;
        // All rows draw from one seeded stream, so reordering them changes their draws. 2000 draws
        // must hit every value of the small ranges.
        for (int i = 0; i < 2000; ++i) {
            int v = randomRange(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        if (c.hi - c.lo < 100) {
            EXPECT_EQ((int)seen.size(), c.hi - c.lo + 1) << c.a << ".." << c.b;
        }
    }
}

TEST(GameMath, TheSequenceIsARotationOfZeroToNinetyNine)
{
    seedRandom(1);
    // The zero goes to the start position and the count runs on around the end, so entry 0 holds
    // 100 - 38 = 62, the first value read.
    initRandomSequence();   // starts at 16838 % 100 = 38
    EXPECT_EQ(RandomSequence[38], 0);
    EXPECT_EQ(RandomSequence[37], 99);
    EXPECT_EQ(nextRandomSequence(), 62);
    EXPECT_EQ(nextRandomSequence(), 63);
    // Two values are already read; 98 more bring the position round to 0.
    for (int i = 2; i < 100; ++i)
        nextRandomSequence();
    EXPECT_EQ(RandomSequencePos, 0);
    EXPECT_EQ(nextRandomSequence(), 62);
    initRandomSequence();
    EXPECT_EQ(RandomSequencePos, 1) << "building the table again keeps the read position";
}

TEST(GameMath, DistanceSquared)
{
    EXPECT_EQ(distanceSquared(1, 2, 4, 6), 25.0f);
    EXPECT_EQ(distanceSquared(-1, -1, -1, -1), 0.0f);
}

} // namespace
