/*
 * Answers name questions about a slot and kind from constant tables, without touching the disk.
 * dgReleaseDataFileName joins them: it follows an alias first, then looks up the release version,
 * then fills the pattern or falls back to the default name. dgLauncherDataWords walks the same
 * version list, so the words passed to the client and the names computed here agree.
 */
#include "datagen/dg_data_files.h"

#include <cstdio>

// Rows are slots and columns follow DgDataKind, so a change to that enum's order must be made here
// and in WORDS too. "NULL" is literal text, not a null pointer.
static const char* const DEFAULT_NAMES[DG_SLOTS][DG_KINDS] = {
    {"Graphic.bin", "GraphicInfo.bin", "Anime.bin", "AnimeInfo.bin", "*3", "*3"},
    {"GraphicEx.bin", "GraphicInfoEx.bin", "AnimeEx.bin", "AnimeInfoEx.bin", "*3", "*3"},
    {"GraphicV2.bin", "GraphicInfoV2.bin", "AnimeV2.bin", "AnimeInfoV2.bin", "*3", "*3"},
    {"GraphicV3.bin", "GraphicInfoV3.bin", "AnimeV3.bin", "AnimeInfoV3.bin", "Crd.bin", "CrdInfo.bin"},
    {"ORB2\\Graphic_ORB2.bin", "ORB2\\GraphicInfo_ORB2.bin", "ORB2\\Anime_ORB2.bin",
     "ORB2\\AnimeInfo_ORB2.bin", "*3", "*3"},
    {"ORB3\\Graphic_ORB3.bin", "ORB3\\GraphicInfo_ORB3.bin", "ORB3\\Anime_ORB3.bin",
     "ORB3\\AnimeInfo_ORB3.bin", "*3", "*3"},
    {"JD\\Graphic_JD.bin", "JD\\GraphicInfo_JD.bin", "NULL", "NULL", "*3", "*3"},
};

struct WordPattern {
    const char* word;
    // Used as the snprintf format with one int argument, so it must hold exactly one %d.
    const char* pattern;
};

// Every slot and kind has an entry, even where the default name is an alias. dgReleaseDataFileName
// does not reach the patterns of those aliased entries, because it moves to the target slot first.
static const WordPattern WORDS[DG_SLOTS][DG_KINDS] = {
    {{"graphicbin:", "graphic_%d.bin"}, {"graphicinfobin:", "graphicInfo_%d.bin"},
     {"animebin:", "anime_%d.bin"}, {"animeinfobin:", "animeinfo_%d.bin"},
     {"coordinatebin:", "coordinate_%d.bin"}, {"coordinateinfobin:", "coordinateinfo_%d.bin"}},
    {{"graphicbinex:", "graphicex_%d.bin"}, {"graphicinfobinex:", "graphicinfoex_%d.bin"},
     {"animebinex:", "animeex_%d.bin"}, {"animeinfobinex:", "animeinfoex_%d.bin"},
     {"coordinatebinex:", "coordinateex_%d.bin"}, {"coordinateinfobinex:", "coordinateinfoex_%d.bin"}},
    {{"graphicbinv2:", "graphicv2_%d.bin"}, {"graphicinfobinv2:", "graphicinfov2_%d.bin"},
     {"animebinv2:", "animev2_%d.bin"}, {"animeinfobinv2:", "animeinfov2_%d.bin"},
     {"coordinatebinv2:", "coordinatev2_%d.bin"}, {"coordinateinfobinv2:", "coordinateinfov2_%d.bin"}},
    {{"graphicbinv3:", "graphicv3_%d.bin"}, {"graphicinfobinv3:", "graphicinfov3_%d.bin"},
     {"animebinv3:", "animev3_%d.bin"}, {"animeinfobinv3:", "animeinfov3_%d.bin"},
     {"coordinatebinv3:", "coordinatev3_%d.bin"}, {"coordinateinfobinv3:", "coordinateinfov3_%d.bin"}},
    {{"graphicbin_orb2:", "ORB2\\graphic_orb2_%d.bin"}, {"graphicinfobin_orb2:", "ORB2\\graphicinfo_orb2_%d.bin"},
     {"animebin_orb2:", "ORB2\\anime_orb2_%d.bin"}, {"animeinfobin_orb2:", "ORB2\\animeinfo_orb2_%d.bin"},
     {"coordinatebin_orb2:", "ORB2\\coordinate_orb2_%d.bin"},
     {"coordinateinfobin_orb2:", "ORB2\\coordinateinfo_orb2_%d.bin"}},
    {{"graphicbin_orb3:", "ORB3\\graphic_orb3_%d.bin"}, {"graphicinfobin_orb3:", "ORB3\\graphicinfo_orb3_%d.bin"},
     {"animebin_orb3:", "ORB3\\anime_orb3_%d.bin"}, {"animeinfobin_orb3:", "ORB3\\animeinfo_orb3_%d.bin"},
     {"coordinatebin_orb3:", "ORB3\\coordinate_orb3_%d.bin"},
     {"coordinateinfobin_orb3:", "ORB3\\coordinateinfo_orb3_%d.bin"}},
    {{"graphicbin_jd:", "JD\\graphic_jd_%d.bin"}, {"graphicinfobin_jd:", "JD\\graphicinfo_jd_%d.bin"},
     {"animebin_jd:", "JD\\anime_jd_%d.bin"}, {"animeinfobin_jd:", "JD\\animeinfo_jd_%d.bin"},
     {"coordinatebin_jd:", "JD\\coordinate_jd_%d.bin"}, {"coordinateinfobin_jd:", "JD\\coordinateinfo_jd_%d.bin"}},
};

// The launcher's data-file words, in its order: slot, kind, version.
struct ReleaseWord {
    int slot;
    int kind;
    int version;
};

// Row order is the output order of dgLauncherDataWords. A pair without a row, such as each kind of
// slot 1, counts as version 0, so a real version here must not be 0.
static const ReleaseWord RELEASE_WORDS[] = {
    {0, DG_KIND_GRAPHIC, 32}, {0, DG_KIND_GRAPHIC_INFO, 32}, {0, DG_KIND_ANIME, 7}, {0, DG_KIND_ANIME_INFO, 7},
    {2, DG_KIND_GRAPHIC, 6}, {2, DG_KIND_GRAPHIC_INFO, 6}, {2, DG_KIND_ANIME, 1}, {2, DG_KIND_ANIME_INFO, 1},
    {3, DG_KIND_GRAPHIC, 22}, {3, DG_KIND_GRAPHIC_INFO, 22}, {3, DG_KIND_ANIME, 11}, {3, DG_KIND_ANIME_INFO, 11},
    {4, DG_KIND_GRAPHIC, 2}, {4, DG_KIND_GRAPHIC_INFO, 2}, {4, DG_KIND_ANIME, 3}, {4, DG_KIND_ANIME_INFO, 3},
    {5, DG_KIND_GRAPHIC, 1}, {5, DG_KIND_GRAPHIC_INFO, 1}, {5, DG_KIND_ANIME, 2}, {5, DG_KIND_ANIME_INFO, 2},
    {3, DG_KIND_COORD, 2}, {3, DG_KIND_COORD_INFO, 2},
    {6, DG_KIND_GRAPHIC, 1}, {6, DG_KIND_GRAPHIC_INFO, 1},
};

static bool inRange(int slot, int kind)
{
    return slot >= 0 && slot < DG_SLOTS && kind >= 0 && kind < DG_KINDS;
}

const char* dgDefaultDataFileName(int slot, int kind)
{
    return inRange(slot, kind) ? DEFAULT_NAMES[slot][kind] : nullptr;
}

const char* dgDataFileWord(int slot, int kind)
{
    return inRange(slot, kind) ? WORDS[slot][kind].word : nullptr;
}

const char* dgDataFilePattern(int slot, int kind)
{
    return inRange(slot, kind) ? WORDS[slot][kind].pattern : nullptr;
}

// Needs no range check: a slot or kind outside the tables matches no row and gives 0 like any
// other unlisted pair.
int dgReleaseVersion(int slot, int kind)
{
    for (const ReleaseWord& w : RELEASE_WORDS)
        if (w.slot == slot && w.kind == kind)
            return w.version;
    return 0;
}

// Turns "*3" into 3. Gives -1 for an ordinary name, for "NULL", and for a star followed by no
// number or by one outside the slots, so the caller can index the tables with any result that is
// not negative.
static int aliasSlot(const char* name)
{
    int n = -1;
    if (name[0] == '*' && sscanf(name, "*%d", &n) == 1 && n >= 0 && n < DG_SLOTS)
        return n;
    return -1;
}

// Slot 0's coordinates, for example, are "*3", so the call repeats with slot 3, finds version 2
// and returns "coordinatev3_2.bin". Slot 1's graphics have no version and return "GraphicEx.bin".
std::string dgReleaseDataFileName(int slot, int kind)
{
    if (!inRange(slot, kind))
        return std::string();
    int target = aliasSlot(DEFAULT_NAMES[slot][kind]);
    // The kind stays the same across the jump. An entry naming its own slot is not followed, since
    // that would recurse without end; aliases must lead to a slot with a name of its own.
    if (target >= 0 && target != slot)
        return dgReleaseDataFileName(target, kind);
    int version = dgReleaseVersion(slot, kind);
    // This also returns the text "NULL" for slot 6's animation kinds, so callers must compare for
    // it rather than test for an empty string.
    if (version == 0)
        return DEFAULT_NAMES[slot][kind];
    char name[160];
    snprintf(name, sizeof name, WORDS[slot][kind].pattern, version);
    return name;
}

std::string dgLauncherDataWords()
{
    std::string words;
    for (const ReleaseWord& w : RELEASE_WORDS) {
        // The blank goes before each word but the first, which leaves none at the end.
        if (!words.empty())
            words += ' ';
        words += WORDS[w.slot][w.kind].word + std::to_string(w.version);
    }
    return words;
}
