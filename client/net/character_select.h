// Game state 3: character select.
#pragma once

void updateCharacterSelectMode(void);
