// Battle command input.
#pragma once

// Forgets the previous turn's chosen commands.
void resetLastBattleCommand(void);
// The turn's command input starts once every unit stands in place.
void startCommandInput(void);
// One frame of command input (battle sub-state 4).
void updateCommandInput(void);
