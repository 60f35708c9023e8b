// Game state 3: character select.
#pragma once

#include <cstdint>

// The character slot (0 or 1) being entered, created or deleted; selects the
// per-character part of the account's files and records.
extern int16_t CurrentCharacterSlot;
// The face graphic of the character entered; the game model takes it when
// the game is entered.
extern int chosenFaceGraphic;

void updateCharacterSelectMode(void);
