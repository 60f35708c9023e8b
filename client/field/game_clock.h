// The game world's calendar, derived every frame from the wall clock and the
// time base the server sends (LI), the day phase that tints the field, and
// the server's battle timer.
#pragma once

#include <cstdint>

struct GameClockRecord {
    int year;
    int month;      // 0-11
    int day;        // 0-29
    int hour;       // 0-23
    int lightStep;  // 0-191
    int minute;     // 0-59
};
extern GameClockRecord GameClock;

// Calendar units, in seconds of the wall clock.
enum {
    GAME_MINUTE_SECONDS = 5,
    GAME_HOUR_SECONDS = 300,
    GAME_DAY_SECONDS = 7200,
    GAME_MONTH_SECONDS = 216000,
    GAME_YEAR_SECONDS = 2592000,
};
constexpr uint32_t GAME_EPOCH = 988284391u;

// The time base of the last LI: the server's time, the wall clock when it
// arrived, and an offset (seconds). All 0 before the first LI.
extern int ServerTime;
extern int ServerTimeReceipt;
extern int ServerTimeOffset;

enum {
    DAY_PHASE_DAY = 0,      // hours 7-15
    DAY_PHASE_EVENING = 1,  // 16-18
    DAY_PHASE_NIGHT = 2,    // 19-23, 0-3
    DAY_PHASE_DAWN = 3,     // 4-6
};
// The last phase applied (-1 none yet), and the switch the field sets while
// it uses the day-phase palettes.
extern int LastDayPhase;
extern int TimePaletteSwitch;

void updateGameClock(GameClockRecord* clock);
// The calendar of a given number of game seconds (the arithmetic of
// updateGameClock, all unsigned 32-bit).
void computeGameClock(uint32_t t, GameClockRecord* clock);
int getDayPhase(const GameClockRecord* clock);
void updateDayPhasePalette(void);
void updateServerTimer(void);
