// The own pet that takes part in the battle.
#pragma once

// Index 0-4 of the first present pet whose state is "in battle" (2), -1 none.
int findBattlePet(void);
