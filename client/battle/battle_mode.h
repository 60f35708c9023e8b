// Game state 10: the battle, as far as the frame calls it.
#pragma once

// HitStop: 1 while hit-stop holds (set and cleared by the battle; the
// action list reads it).
#include "base/action.h"

// The battle's per-frame step.
void updateBattleMode(void);
// The shaken battle picture into the back buffer.
void presentBattleFrame(void);
