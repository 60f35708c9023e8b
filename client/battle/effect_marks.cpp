#include "battle/effect_marks.h"

#include "base/stand_in_calls.h"

// Stand-ins until numbers and marks are shown.
int popNumber(int x, int y, int value, int colourSet, int font)
{
    noteStandInCall("popNumber");
    (void)x, (void)y, (void)value, (void)colourSet, (void)font;
    return 0;
}

Action* popMark(Action* at, int graphic, int offsetX, int offsetY)
{
    noteStandInCall("popMark");
    (void)at, (void)graphic, (void)offsetX, (void)offsetY;
    return nullptr;
}

Action* showTimedMark(Action* at, int offsetX, int offsetY, int frames, int graphic)
{
    noteStandInCall("showTimedMark");
    (void)at, (void)offsetX, (void)offsetY, (void)frames, (void)graphic;
    return nullptr;
}

void showSpiritElementSparks(Action* attacker, Action* defender)
{
    noteStandInCall("showSpiritElementSparks");
    (void)attacker, (void)defender;
}

int showElementMarks(Action* attacker, Action* defender)
{
    noteStandInCall("showElementMarks");
    (void)attacker, (void)defender;
    return 0;
}

Action* makeDigitAction(int glyph, int x, int y, int delay)
{
    noteStandInCall("makeDigitAction");
    (void)glyph, (void)x, (void)y, (void)delay;
    return nullptr;
}
