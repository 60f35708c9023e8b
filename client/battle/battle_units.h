// Battle units as the rest of the client sees them.
#pragma once

struct Action;

// The own unit's position 0..19, or 20 and more while watching another battle.
extern int OwnBattlePosition;

// For a combatant's Action: 1 with its position (0..21) and battle flags
// (bit 0x2000 shows its hover hint in colour 4); 0 for any other Action.
int getBattleUnitHint(const Action* act, int* position, int* flags);
