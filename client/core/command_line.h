// The client's command line: a free text in which every option word is found
// by substring search, anywhere, first occurrence; the value of an option
// starts right after its word.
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

// Joins argv[1] onward with single blanks into ClientCommandLine (cut at its
// size on a character boundary).
void setClientCommandLine(int argc, char** argv);
// Applies every option of ClientCommandLine, then sets GameMode to 1 and
// hands the command line to the server table.
void parseCommandLine(void);
