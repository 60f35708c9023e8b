// The per-character profile records of the account (profile.dat): reset
// for a slot that gets a new character, and the stored profile sent to the
// server when the character enters the game.
#pragma once

// The slot's profile back to its defaults.
void resetProfileSlot(int slot);
// Writes profile.dat; 0 when it cannot be written.
int writeProfileDat(void);
// Sends the entered character's stored profile to the server.
void sendProfileOnEnter(void);
