// Sound start-up, the per-frame sound step and sound shutdown.
#pragma once

void initSound(void);
void endSound(void);
// Once per main-loop pass.
void soundFrame(void);
// Plays sound effect number (1..500) panned by the screen x of its source.
// Returns 0 when started or cooling down, -1 when nothing could be played.
int playSe(int number, int x);

// The player's sound settings, kept in the settings record: stereo on (0
// centres every sound), effect and music volume 0..15.
extern int stereoEnabled;
extern int seVolume;
extern int bgmVolume;
// Plays sound effect number (1..500) panned by the screen x of its source.
// Returns 0 when started or cooling down, -1 when nothing could be played.
int playSe(int number, int x);
