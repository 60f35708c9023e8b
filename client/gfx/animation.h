// Animation and coordinate data, and the per-frame stepping of an Action's
// animation.
//
// An animation is a numbered set of actions (stand, walk, attack ...), each
// in up to eight directions and each a timed list of frames; a frame is one
// graphic with a displacement and an optional cue. Animation numbers start at
// 100000; anything below is a single graphic number. The animation-
// information files of all version slots are merged at start into one table
// sorted by number; an animation's actions, frames and coordinates are read
// from its slot's files when it is first shown, and at most
// ANIME_CACHE_SIZE animations stay loaded (the one used longest ago goes).
#pragma once

#include "base/action.h"
#include "gfx/graphic_data.h"

#include <cstdint>

enum {
    ANIME_NUMBER_BASE = 100000,
    ANIME_LIMIT = 20500,           // table rows; numbers 100000 to 120499
    ANIME_MAX_ACTIONS = 10000,     // per animation
    ANIME_MAX_FRAMES = 9999,       // per action
    ANIME_MAX_COORDS = 1000,       // coordinate entries per animation
    ANIME_CACHE_SIZE = 256,        // animations loaded at once
    ANIME_INFO_RECORD_SIZE = 12,
    ANIME_HEADER_SIZE = 12,
    ANIME_HEADER_EXTENDED_SIZE = 20,
    ANIME_FRAME_RECORD_SIZE = 10,
    CRD_INFO_RECORD_SIZE = 10,
    CRD_ENTRY_RECORD_SIZE = 8,
    CRD_INFO_VERSION = 1,
};

// Results of InitSprBinFileOpen.
enum {
    ANIME_INIT_OK = 0,
    ANIME_INIT_NO_SLOT0 = 2,       // slot 0's animation or information file cannot be opened
    ANIME_INIT_TOO_MANY = 3,       // the animation limit was reached
    ANIME_INIT_TOO_MANY_ACTIONS = 5,
};

// One loaded frame.
struct AnimeFrame {
    int graphic;        // graphic index (the slot's base added)
    short x, y;
    short cue;          // 0 none, 1-9999 a sound effect, 10000 and more the battle's
};

// One loaded action.
struct AnimeAction {
    short dir;
    short act;
    int frameTime;      // game frames per animation frame, at least 1
    int frameCount;
    short ownPaletteSlot;
    uint8_t flags;      // DRAW_* mirror and blending bits
    int colour;         // ARGB, -1 without an extended header
    AnimeFrame* frames;
};

// One loaded coordinate entry.
struct CrdEntry {
    int graphic;        // graphic index (the slot's base added)
    short x, y;
};

struct AnimeCacheNode {
    int row;            // table row held, -1 none
    AnimeCacheNode* prev;
    AnimeCacheNode* next;
};

// One animation of the merged table.
struct AnimeEntry {
    int number;                 // animation number - 100000
    uint16_t actionCount;
    uint16_t coordCount;
    uint16_t slot;
    int offset;                 // in the slot's animation file
    AnimeCacheNode* node;       // null while not loaded
    int coordOffset;            // in the coordinate file, -1 none
    AnimeAction* actions;       // null while not loaded
    CrdEntry* coords;           // null while not loaded
    short headerKind;           // 1 extended action headers
};

// The merged table, sorted by number, and its row count.
extern AnimeEntry AnimeTable[ANIME_LIMIT];
extern int AnimeCount;

// Reads the seven animation-information files into the table and opens the
// animation files: ANIME_INIT_OK or one of the failures above (the last
// after its message box).
int InitSprBinFileOpen(const BinPath* animPaths, const BinPath* infoPaths);
// Opens the coordinate files and stores each animation's coordinate offset
// and count; missing files leave those slots without coordinates.
void openCrdFiles(const BinPath* coordPaths, const BinPath* infoPaths);
// Closes every file and forgets the table and everything loaded.
void releaseAnimationData(void);

// The row of number - 100000, or -1.
int getAnimationRow(int key);
// Searches rows first to last (inclusive) of the sorted table; -1 when absent.
int findAnimationRow(int key, int first, int last);
// qsort order of AnimeEntry: ascending number, unsigned.
int compareAnimationId(const void* a, const void* b);

// 1 when the row's actions, frames and coordinates are in memory (loading
// them if needed), 0 when they cannot be.
int loadAnimation(int row);
// 1 when the row's coordinates are in memory or it has none, 0 on a failure.
int loadAnimationCoords(int row);

// Advances the Action's animation by one game frame. speed in percent of the
// frame times; loopMode 1 holds the last frame, 0 loops; mirror non-zero
// mirrors a single graphic facing directions 2 to 4. Returns 0 normally, 1
// when there is nothing to show (no such animation or action, or a held
// animation has ended), -1 when the animation cannot be loaded.
int stepAnimation(Action* act, int speed, int loopMode, uint8_t mirror);
// The battle's form: the Action's own speed; every number from 100000 on is
// an animation, and single graphics are always mirrored for directions 2-4.
int stepBattleAnimation(Action* act, int loopMode);
// 1 when the battle's step can play the Action's motion: its number is an
// animation the data set has (loadable) with frames for the motion and
// direction; 0 for a single graphic, a number below 1000, an absent or
// unloadable animation, or one without the motion.
int canPlayBattleMotion(Action* act);
// Axis 0: frameOffX minus the x offset of the current graphic; axis 1 the
// same for y; other axes 0.
int getAnimationFrameOffset(const Action* act, int axis);
// 1 for 100000 to 199999.
int isAnimationId(int number);
