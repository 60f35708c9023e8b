// The battle's screen-wide presentations: the combo banner whose letters fly
// in, the time display that drops out of a unit, the battle message box, the
// rain of sparkles and the full-screen fade graphic.
#pragma once

#include "base/action.h"

enum {
    BANNER_LETTERS = 10,
    MESSAGE_BOX_LINES = 16,
    MESSAGE_LINE_SIZE = 256,
    SCREEN_FADE_IN = 0,
    SCREEN_FADE_FULL = 1,
    SCREEN_FADE_OUT = 2,
    SCREEN_FADE_END = 3,
};

// The frame-box object a message box stands in, made by the window layer
// (installClientHooks sets them; null makes no box).
struct BattleFrameBoxCalls {
    Action* (*create)(int x, int y, int width, int height, int style, int snap);
    // 1 once the box shows its frame, with its top-left corner.
    int (*ready)(Action* box, int* x, int* y);
};
extern BattleFrameBoxCalls BattleFrameBoxHooks;

void showComboBanner(int count, int position);
void showCountdown(int x, int y, int seconds);
Action* showBattleMessageBox(int style, const char* text, int font, int frames);
Action* startSparkleRain(int frames);
Action* spawnSparkle(int x, int y);
// graphic below 0: nothing drawn; step 0-255 per frame. The caller steers
// the fade through its act field (SCREEN_FADE_*).
Action* spawnScreenFade(int graphic, int step);
// The fade's state and step: its act field, its gen1 field.
