/*
 * Derives the calendar from the wall clock and the server's time base, and counts down the
 * server's timer. updateDayPhasePalette reads GameClock, so updateGameClock has to refresh it
 * first. It also drives updateServerTimer, whether or not the phase changed.
 */
#include "field/game_clock.h"

#include "base/game_state.h"
#include "gfx/palette.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_core.h"

GameClockRecord GameClock;
int ServerTime;
int ServerTimeReceipt;
int ServerTimeOffset;
int LastDayPhase = -1;
int TimePaletteSwitch;

void computeGameClock(uint32_t t, GameClockRecord* clock)
{
    clock->year = (int)(t / GAME_YEAR_SECONDS);
    clock->month = (int)((t % GAME_YEAR_SECONDS) / GAME_MONTH_SECONDS);
    clock->day = (int)((t % GAME_MONTH_SECONDS) / GAME_DAY_SECONDS);
    clock->hour = (int)((t % GAME_DAY_SECONDS) / GAME_HOUR_SECONDS);
    clock->minute = (int)((t % GAME_HOUR_SECONDS) / GAME_MINUTE_SECONDS);
    // The day has 192 steps of 37.5 seconds, shifted so that step 0 falls at 3:00: 900 * 192 /
    // 7200 = 24, and (24 + 168) % 192 = 0.
    clock->lightStep = (int)(((t % GAME_DAY_SECONDS) * 192u / GAME_DAY_SECONDS + 168u) % 192u);
}

void updateGameClock(GameClockRecord* clock)
{
    uint32_t wall = (uint32_t)platWallClockSeconds();
    uint32_t t = wall + (uint32_t)ServerTime - GAME_EPOCH - (uint32_t)ServerTimeReceipt + (uint32_t)ServerTimeOffset;
    computeGameClock(t, clock);
}

int getDayPhase(const GameClockRecord* clock)
{
    int h = clock->hour;
    if (h >= 7 && h <= 15)
        return DAY_PHASE_DAY;
    if (h >= 16 && h <= 18)
        return DAY_PHASE_EVENING;
    if (h >= 4 && h <= 6)
        return DAY_PHASE_DAWN;
    return DAY_PHASE_NIGHT;
}

void updateDayPhasePalette(void)
{
    int phase = getDayPhase(&GameClock);
    if (phase != LastDayPhase) {
        // Remembered even with the switch off, so turning it on in mid-phase requests no palette
        // here until the phase changes.
        LastDayPhase = phase;
        if (TimePaletteSwitch == 1)
            requestPalette(phase, 3600);
    }
    updateServerTimer();
}

void updateServerTimer(void)
{
    if (!((GameMode == GAME_MODE_FIELD && ownCharacterAction != nullptr) || GameMode == GAME_MODE_BATTLE))
        return;
    uint32_t now = platTickCount();
    if (PlayerRecord.timeRunning) {
        // Elapsed ticks as a difference, so a wrap of the tick counter is harmless.
        int64_t left = (int64_t)PlayerRecord.timeLeft - (int64_t)(int32_t)(now - (uint32_t)PlayerRecord.timeBase);
        if (left < 0) {
            left = 0;
            PlayerRecord.timeRunning = 0;
        }
        PlayerRecord.timeLeft = (int)left;
    }
    // Moved on even while the timer stands, so stopped time isn't charged later. Running, 5000
    // left with base 1000 becomes 4984 at tick 1016.
    PlayerRecord.timeBase = (int)now;
}
