// What the battle tells over its combatants: numbers that jump out of a unit
// digit by digit, marks that pop up over it or stay for a while, and the
// sparks and marks of the elements of attacker and defender.
#pragma once

#include "base/action.h"

enum {
    DIGIT_GLYPH_BASE = 243700,      // colour set n: 243700 + 10n .. 243709 + 10n
    DIGIT_MINUS_GLYPH = 243801,
    DIGIT_COLON_GLYPH = 243802,
    DIGIT_LAYER = 207,
    DIGIT_JUMP_FRAMES = 19,
    DIGIT_REST_FRAMES = 50,
    MARK_REST_FRAMES = 60,
};

// Shows value in colour set 0-9 centred on x (font 0's width) with the
// character spacing of font; returns 0.
int popNumber(int x, int y, int value, int colourSet, int font);
Action* popMark(Action* at, int graphic, int offsetX, int offsetY);
Action* showTimedMark(Action* at, int offsetX, int offsetY, int frames, int graphic);
void showSpiritElementSparks(Action* attacker, Action* defender);
// The bit set of the element marks shown over the defender (0 when none).
int showElementMarks(Action* attacker, Action* defender);

// One digit Action of a number or a countdown: the glyph index, at (x, y)
// before the glyph's own offset, hidden for delay frames.
Action* makeDigitAction(int glyph, int x, int y, int delay);
