// Names of the data files of the seven version slots, as the client builds
// them: the default names, the versioned patterns that the command-line
// words select, and the versions the launcher passes (the data release the
// sample set imitates).
#pragma once

#include <string>

enum {
    DG_SLOTS = 7,  // 0 base, 1 Ex, 2 V2, 3 V3, 4 ORB2, 5 ORB3, 6 JD
};

enum DgDataKind {
    DG_KIND_GRAPHIC = 0,
    DG_KIND_GRAPHIC_INFO = 1,
    DG_KIND_ANIME = 2,
    DG_KIND_ANIME_INFO = 3,
    DG_KIND_COORD = 4,
    DG_KIND_COORD_INFO = 5,
    DG_KINDS = 6,
};

// The default file name of a slot and kind ("Graphic.bin", "ORB2\\Graphic_ORB2.bin",
// "*3" for an alias of slot 3's file, "NULL" for no file). Null when slot or
// kind is out of range.
const char* dgDefaultDataFileName(int slot, int kind);

// The command-line word that names a slot's file of a kind ("graphicbin:")
// and the file name pattern it selects ("graphic_%d.bin"). Null out of range.
const char* dgDataFileWord(int slot, int kind);
const char* dgDataFilePattern(int slot, int kind);

// The version the launcher passes for a slot and kind, 0 when it passes no
// word for it (the client then keeps the default name).
int dgReleaseVersion(int slot, int kind);

// The file name, relative to the bin folder and Windows-style, that the
// client uses for a slot and kind when started by the launcher: the pattern
// with the release version, or the default name; an alias resolved to the
// slot it names. Empty when slot or kind is out of range.
std::string dgReleaseDataFileName(int slot, int kind);

// The launcher's data-file words, in the order it writes them, separated by
// single blanks ("graphicbin:32 graphicinfobin:32 animebin:7 ...").
std::string dgLauncherDataWords();
