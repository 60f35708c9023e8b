/*
 * Gives the option globals the values they hold until the command line or a settings record
 * replaces them.
 */
#include "base/options.h"

char ClientCommandLine[COMMAND_LINE_SIZE];

char NewestPath[NEWEST_PATH_SIZE] = "/ORB3/newest.txt";
char DataFolder[FOLDER_NAME_SIZE] = "data";
char BinFolder[FOLDER_NAME_SIZE] = "Bin";
char MapFolder[FOLDER_NAME_SIZE] = "map";
int TcpNoDelay = 1;
int8_t RequestedDrawMode = 1;
int seEnabled = 1;
int bgmEnabled = 1;

// Rows follow the file kinds and columns the version slots, so both orders must match the enums.
// The coordinate kinds name a file only in slot 3; "*3" in slot 0 of BIN_COORD therefore stands
// for Crd.bin.
char BinFileNames[BIN_KIND_COUNT][BIN_SLOT_COUNT][BIN_NAME_SIZE] = {
    {"Graphic.bin", "GraphicEx.bin", "GraphicV2.bin", "GraphicV3.bin", "ORB2\\Graphic_ORB2.bin",
     "ORB3\\Graphic_ORB3.bin", "JD\\Graphic_JD.bin"},
    {"GraphicInfo.bin", "GraphicInfoEx.bin", "GraphicInfoV2.bin", "GraphicInfoV3.bin",
     "ORB2\\GraphicInfo_ORB2.bin", "ORB3\\GraphicInfo_ORB3.bin", "JD\\GraphicInfo_JD.bin"},
    {"Anime.bin", "AnimeEx.bin", "AnimeV2.bin", "AnimeV3.bin", "ORB2\\Anime_ORB2.bin", "ORB3\\Anime_ORB3.bin",
     "NULL"},
    {"AnimeInfo.bin", "AnimeInfoEx.bin", "AnimeInfoV2.bin", "AnimeInfoV3.bin", "ORB2\\AnimeInfo_ORB2.bin",
     "ORB3\\AnimeInfo_ORB3.bin", "NULL"},
    {"*3", "*3", "*3", "Crd.bin", "*3", "*3", "*3"},
    {"*3", "*3", "*3", "CrdInfo.bin", "*3", "*3", "*3"},
};

// makeDefaultSettingsRecord copies these as they stand, so a new account starts with them.
int stereoEnabled = 1;
int seVolume = 15;
int bgmVolume = 15;
signed char bgmPitchSteps[BGM_PITCH_ROWS];
int requestedBgmRow;

int ChatColour;
int SpeakingRange = 1;
int ChatFontSize;

int CursorKind;
int ItemMoveSetting;
int16_t ScanLineSync;

int16_t NameLabelMode;

int savedSortMode;

int16_t CurrentCharacterSlot;
