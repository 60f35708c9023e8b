// Game state 4: character creation.
#pragma once

void updateCharacterCreateMode(void);
