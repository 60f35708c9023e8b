// The client's sound on the recording output with the sample set's sound
// files, for tests that check which effects a behaviour plays.
#pragma once

// Writes the sample sound files into the working folder and starts sound.
// Returns true when sound runs.
bool startSampleSound(void);
// Times effect number has started since sound started.
int effectStarts(int number);
// Runs the sound step frames times without moving the clock (cooldowns end
// after 5).
void passSoundFrames(int frames);
