// The game clock, day phases and the battle timer.
#include "base/action.h"
#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "field/game_clock.h"
#include "gfx/palette.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_headless.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Pins the conversion of seconds into calendar fields and light steps, the phase each hour belongs
// to, and the countdown kept in PlayerRecord. Most tests set globals such as GameClock, GameMode
// or PlayerRecord directly, run one update call and read the same globals back. Time moves by
// setting the headless clocks, so the expected values are exact. State carries over between the
// steps of a test, so their order matters.
struct ClockCase {
    uint32_t t;
    GameClockRecord expected;   // year, month, day, hour, light step, minute
};

TEST(GameClock, CalendarOfGameSeconds)
{
    // An hour is 300 s, a minute 5 s, a day 7200 s, and 192 light steps of 37.5 s fill a day. At t
    // = 0 the last step 0 was 6300 s ago, and 6300 / 37.5 = 168.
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
    // 600 + 300 gives 900 s, hour 3. The wall clock alone would give 7499 s, which is hour 0 of
    // the next day.
    platHeadlessSetWallClock(GAME_EPOCH + 7199 + 300);
    updateGameClock(&GameClock);
    EXPECT_EQ(GameClock.hour, 3);
    EXPECT_EQ(GameClock.lightStep, 0);
}

TEST(GameClock, DayPhasesByHour)
{
    // Indexed by hour: night (2) wraps midnight from 19 to 3, dawn (3) is 4 to 6, day (0) 7 to 15,
    // evening (1) 16 to 18.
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

class BattleTimer : public ClientTest {};

TEST_F(BattleTimer, CountsDownInBattleAndStopsAtZero)
{
    GameMode = GAME_MODE_BATTLE;
    PlayerRecord.timeLeft = 1000;
    PlayerRecord.timeRunning = 1;
    PlayerRecord.timeBase = (int)platTickCount();
    platHeadlessAdvanceClock(400);
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 600);
    EXPECT_EQ(PlayerRecord.timeRunning, 1);
    // 1500 ms exceeds the 600 left, so the count clamps to 0 instead of reaching -900, and the
    // timer stops.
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
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 1000);
    Action own = {};
    ownCharacterAction = &own;
    // The skipped update left timeBase alone, so the 300 ms are charged now, without the clock
    // moving again.
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 700);
    // The pointer refers to a local, so it must be cleared before the test returns.
    ownCharacterAction = nullptr;

    GameMode = GAME_MODE_LOGIN;
    platHeadlessAdvanceClock(300);
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 700);
}

TEST_F(BattleTimer, AWrapOfTheTickCounterCountsTheElapsedTime)
{
    GameMode = GAME_MODE_BATTLE;
    // This is 256 ms before the wrap. Advancing 512 ms leaves the tick at 0x100, and the 32-bit
    // difference is still 512, so 488 remain.
    platHeadlessSetClock(0xFFFFFF00u);
    PlayerRecord = {};
    PlayerRecord.timeLeft = 1000;
    PlayerRecord.timeRunning = 1;
    PlayerRecord.timeBase = (int)platTickCount();
    platHeadlessAdvanceClock(0x200);
    updateServerTimer();
    EXPECT_EQ(PlayerRecord.timeLeft, 1000 - 0x200);
}

} // namespace
