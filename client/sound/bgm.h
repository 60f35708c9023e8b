// Background music.
#pragma once

enum { BGM_PITCH_ROWS = 16 };

// Pitch steps of music rows 0..15 (kept in the settings record); the other
// rows have none.
extern signed char bgmPitchSteps[BGM_PITCH_ROWS];
// The music row asked for last (kept per character in the settings record).
extern int requestedBgmRow;

void fadeOutBgm(void);
