// The per-character profile records of the account (profile.dat): reset
// for a slot that gets a new character, the stored profile sent to the
// server when the character enters the game, and the profile page's edits
// set and sent.
#pragma once

#include "ui/profile_file.h"

enum {
    PROFILE_SEND_EDITS = 0,    // set the profile from the page's edits
    PROFILE_SEND_STORED = 1,   // send the stored profile
};

// The slot's profile back to its defaults.
void resetProfileSlot(int slot);
// Writes profile.dat; 0 when it cannot be written.
int writeProfileDat(void);
// Sends the entered character's stored profile, then whether it is public.
void sendProfileOnEnter(void);
// PRS with the edits (which then become the stored profile) or with the
// stored profile.
void sendProfile(int mode);
// 1 when the edits differ from the stored profile in a key, a description
// or the free text.
int isProfileChanged(void);
