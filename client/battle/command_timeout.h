// The 30 seconds of command input: the countdown in the screen's middle,
// its tick below ten seconds, the duel's turn number, and what is sent when
// the time runs out.
#pragma once

#include <cstdint>

enum {
    COUNTDOWN_DIGITS = 22160,        // 22160 + digit from ten seconds up
    COUNTDOWN_DIGITS_LAST = 22170,   // 22170 + digit below ten seconds
    COUNTDOWN_LAYER = 209,
    COUNTDOWN_TENS_X = 304,
    COUNTDOWN_UNITS_X = 336,
    COUNTDOWN_Y = 240,
    COUNTDOWN_TICK_SOUND = 202,
    COUNTDOWN_LAST_MS = 10000,
};

// The milliseconds left of a limit ending at deadline: the difference of
// the two unsigned ticks taken as a signed number, so a wrap of the tick
// counter neither ends the limit at once nor stretches it.
int32_t commandTimeLeft(uint32_t deadline, uint32_t now);
