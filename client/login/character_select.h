// Game state 3: character select.
#pragma once

// CurrentCharacterSlot: the slot being entered, created or deleted.
#include "base/options.h"

// chosenFaceGraphic, the face of the character entered.
#include "model/game_model.h"

void updateCharacterSelectMode(void);
