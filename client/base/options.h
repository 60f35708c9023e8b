// The client's options: the command line as given, the data folders and
// file names it sets, and the switches it turns on or off. Every floor reads
// them; parsing is the core's (core/command_line.h).
#pragma once

#include <cstdint>

enum {
    COMMAND_LINE_SIZE = 32768,
    FOLDER_NAME_SIZE = 128,
    NEWEST_PATH_SIZE = 256,
};

// The graphic data: seven version slots, six file kinds.
enum {
    BIN_SLOT_BASE = 0, BIN_SLOT_EX, BIN_SLOT_V2, BIN_SLOT_V3, BIN_SLOT_ORB2, BIN_SLOT_ORB3, BIN_SLOT_JD,
    BIN_SLOT_COUNT
};
enum {
    BIN_GRAPHIC = 0, BIN_GRAPHIC_INFO, BIN_ANIME, BIN_ANIME_INFO, BIN_COORD, BIN_COORD_INFO,
    BIN_KIND_COUNT
};
enum { BIN_NAME_SIZE = 128 };

extern char ClientCommandLine[COMMAND_LINE_SIZE];

extern char NewestPath[NEWEST_PATH_SIZE];
extern char DataFolder[FOLDER_NAME_SIZE];
extern char BinFolder[FOLDER_NAME_SIZE];
extern char MapFolder[FOLDER_NAME_SIZE];
// File name per kind and slot; "*n" names an alias of slot n's file until
// parseCommandLine resolves it.
extern char BinFileNames[BIN_KIND_COUNT][BIN_SLOT_COUNT][BIN_NAME_SIZE];
extern int TcpNoDelay;
// Drawing mode asked for: 1 plain, 2 software 3D, 3 hardware 3D, 4 hardware
// transform and lighting. The display start writes back the mode it reached.
extern int8_t RequestedDrawMode;
extern int seEnabled;
extern int bgmEnabled;

// The player's settings, kept in the settings record (base/settings.h) and
// read by the subsystems they steer.

// Sound: stereo on (0 centres every sound), effect and music volume 0..15.
extern int stereoEnabled;
extern int seVolume;
extern int bgmVolume;
enum { BGM_PITCH_ROWS = 16 };
// Pitch steps of music rows 0..15; the other rows have none. Music plays at
// its file's own rate whatever the step.
extern signed char bgmPitchSteps[BGM_PITCH_ROWS];
// The music row asked for last (kept per character).
extern int requestedBgmRow;

// Sent with every chat line: colour 0..9, speaking range 1..5, text size 0..2.
extern int ChatColour;
extern int SpeakingRange;
extern int ChatFontSize;

// 0 the client draws its sprite cursor, otherwise the desktop's cursor shows.
extern int CursorKind;
// How moving a stack of items asks for an amount (0 unless Ctrl is held,
// otherwise only while Ctrl is held).
extern int ItemMoveSetting;
// 0 wait for the vertical blank before presenting, 1 do not.
extern int16_t ScanLineSync;

enum { NAME_LABEL_MODES = 6 };
// The label shown over the own character, 0..5 (0 none); a hot key cycles it.
extern int16_t NameLabelMode;

enum { ADDRESS_SORT_MODES = 5 };
// The address book's sort mode (0..4).
extern int savedSortMode;

// The character slot (0 or 1) being entered, created or deleted; selects the
// per-character part of the account's files and records.
extern int16_t CurrentCharacterSlot;
