#include "battle/effect_screen.h"

#include "base/stand_in_calls.h"

BattleFrameBoxCalls BattleFrameBoxHooks;

// Stand-ins until the screen-wide presentations are built.
void showComboBanner(int count, int position)
{
    noteStandInCall("showComboBanner");
    (void)count, (void)position;
}

void showCountdown(int x, int y, int seconds)
{
    noteStandInCall("showCountdown");
    (void)x, (void)y, (void)seconds;
}

Action* showBattleMessageBox(int style, const char* text, int font, int frames)
{
    noteStandInCall("showBattleMessageBox");
    (void)style, (void)text, (void)font, (void)frames;
    return nullptr;
}

Action* startSparkleRain(int frames)
{
    noteStandInCall("startSparkleRain");
    (void)frames;
    return nullptr;
}

Action* spawnSparkle(int x, int y)
{
    noteStandInCall("spawnSparkle");
    (void)x, (void)y;
    return nullptr;
}

Action* spawnScreenFade(int graphic, int step)
{
    noteStandInCall("spawnScreenFade");
    (void)graphic, (void)step;
    return nullptr;
}
