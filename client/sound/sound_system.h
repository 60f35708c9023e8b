// Sound start-up, the per-frame sound step and sound shutdown.
#pragma once

void initSound(void);
void endSound(void);
// Once per main-loop pass.
void soundFrame(void);

// The player's sound settings, kept in the settings record: stereo on (0
// centres every sound), effect and music volume 0..15.
extern int stereoEnabled;
extern int seVolume;
extern int bgmVolume;
