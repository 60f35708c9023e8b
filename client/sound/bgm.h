// Background music: one track at a time from a table of 43, held whole in
// a buffer or streamed by a thread, changed by music code with a fade.
#pragma once

#include "base/options.h"
#include "sound/sound_effects.h"

enum {
    BGM_TRACKS = 43,
    BGM_SILENCE_ROW = -2,      // music code 218
    BGM_NO_ROW = -1,
};

// How a track plays.
enum {
    BGM_MODE_ONCE = 0,         // held whole, played once
    BGM_MODE_HELD = 1,         // held whole, looping
    BGM_MODE_STREAMED = 2,     // streamed, looping on the file's sampler loop
};

struct BgmTrack {
    char file[SE_FILE_SIZE];   // below the bin folder
    int volume;                // 0..127
    unsigned char mode;
};
extern const BgmTrack BgmTracks[BGM_TRACKS];
// The tracks' paths with the bin folder, made when sound starts.
extern char BgmTrackPaths[BGM_TRACKS][SOUND_PATH_SIZE];

// The row playing, -1 none.
extern int currentBgmRow;
// Set by the caller of requestBgm to have the change cycle look at the request.
extern int bgmChangePending;
// 0 idle, 1 start the fade, 2 wait for the fade, 3 play.
extern int bgmChangeState;
extern int bgmFading;
extern int bgmFadeLevel;
extern int bgmPlaying;
// 1 while the track playing is streamed.
extern int bgmStreamed;
// The buffer of the track playing: its static buffer or its play buffer.
extern int bgmBuffer;
// 1 while silence (row -2) was asked for and nothing has played since.
extern int bgmSilenceReached;
// The last row the change cycle could not play (its file unreadable, or
// music or sound off), -1 none: the cycle does not try it again until
// another row has played or the music was stopped.
extern int bgmRefusedRow;

// Plays a row 0..42. 1 when it plays (also when it already did), 0 when its
// file cannot be read or its buffers cannot be made, -1 when sound or music
// is off or the row is -2 or outside 0..42 (the track before is stopped).
int playBgm(int row);
// Stops and releases the track playing.
void stopBgm(void);
// Fades the track playing out, one level a frame.
void fadeOutBgm(void);
// Music code 200..243 to a row (218: silence); other codes change nothing.
// Returns 0.
int requestBgm(int code);
// Keeps bgmVolume within 0..15 and sets the playing track's volume from it.
void applyBgmVolume(void);
// Each frame, in this order, from the sound step.
void updateBgmChange(void);
void updateBgmFade(void);
// Fills BgmTrackPaths from the bin folder.
void makeBgmTrackPaths(void);
