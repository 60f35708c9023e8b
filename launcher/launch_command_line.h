// LaunchCommandLine: the words the launcher starts the client with.
#pragma once

enum {
    LAUNCH_MAX_WORDS = 32,
    LAUNCH_WORD_SIZE = 128,
    LAUNCH_PORT = 9030,
};

// The client program's file name in the launcher's folder; word 1.
extern const char CLIENT_PROGRAM_NAME[];

struct LaunchCommandLine {
    int count;
    char words[LAUNCH_MAX_WORDS][LAUNCH_WORD_SIZE];
};

// Fills out with the fixed words, the server entry "IP:0:<host>:9030", the
// drawing level (1 to 4) and "windowmode" when windowMode is set; then
// "soundoff" and "musicoff" for the ticked sound boxes. Returns 1, or 0 when
// the level is out of range or the host does not fit its word.
int buildLaunchCommandLine(LaunchCommandLine* out, const char* serverHost, int level, int windowMode,
                           int soundOff, int musicOff);

// The words joined by single blanks (for the log). Returns 1, or 0 when
// out is too small (out then holds the words that fit).
int joinLaunchCommandLine(const LaunchCommandLine* line, char* out, int outSize);
