// The game model that the receive handlers fill.
#pragma once

#include <cstdint>

// Gates of the receive handlers.
extern int receiveSuspended;
extern int watchingBattle;
// Set while the field has given way to a battle.
extern int16_t fieldSuspended;

// The own character's values (only those read so far).
struct PlayerRecordData {
    int timeLeft;      // ms left of the server's time limit
    int timeRunning;   // non-zero while it counts down
    int timeBase;      // tick of the last count-down step
};
extern PlayerRecordData PlayerRecord;

// Empties the model when a character enters the game.
void resetGameModel(void);
