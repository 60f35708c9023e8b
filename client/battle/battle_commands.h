// Battle command input.
#pragma once

// Forgets the previous turn's chosen commands.
void resetLastBattleCommand(void);
