// The depth lists of the map: everything that stands on the map (map
// objects, characters and what is attached to them, animated cut objects) is
// collected here each frame, put in depth order and queued on one display
// layer, so that nearer things cover farther ones.
#pragma once

#include "base/draw_params.h"

#include <cstdint>

enum {
    MAP_CHARACTER_LIST_SIZE = 1024,
    MAP_OBJECT_LIST_SIZE = 1024,
    MAP_OVERLAY_LIST_SIZE = 1024,   // objects of draw class 3, drawn over all others
    MAP_ATTACH_POOL_SIZE = 1024,
    MAP_MERGED_LIST_SIZE = 3072,
    MAP_DRAW_LAYER = 10,            // the display layer of everything standing
};

struct MapDrawEntry {
    int32_t graphic;          // graphic index
    int32_t insertionIndex;   // its place in its list (an attached entry: its owner's)
    float worldX, worldY;     // map units of the cell it stands on
    int16_t screenX, screenY;
    uint8_t priority;         // 1: before the other entries at its world point
    DrawParams params;
    // Attached entries, queued right before (front, seen over it) and right
    // after (back, seen beneath) it; within a chain linked through the same
    // pointer of each attached entry.
    MapDrawEntry* frontChain;
    MapDrawEntry* backChain;
};

struct MapDrawListsData {
    MapDrawEntry characters[MAP_CHARACTER_LIST_SIZE];
    MapDrawEntry objects[MAP_OBJECT_LIST_SIZE];
    MapDrawEntry overlays[MAP_OVERLAY_LIST_SIZE];
    MapDrawEntry pool[MAP_ATTACH_POOL_SIZE];
    MapDrawEntry* merged[MAP_MERGED_LIST_SIZE];
    int characterCount, objectCount, overlayCount, poolCount, mergedCount;
};
extern MapDrawListsData MapDrawLists;

// The lowest character index standing at each world point of this frame,
// found through an open-addressed table of the points seen so far. Slots of
// an earlier merge read as empty by their stamp, so nothing is cleared.
enum { MAP_POINT_SLOTS = 2 * MAP_CHARACTER_LIST_SIZE };   // a power of two
struct MapPointSlot {
    float wx, wy;
    uint32_t stamp;
    int32_t index;
};
extern MapPointSlot MapPointSlots[MAP_POINT_SLOTS];
extern uint32_t MapPointStamp;

// Empties every list; each frame before the field's Actions run.
void clearMapDrawLists(void);

// The entry point of the field characters: a character (or anything that
// moves with the characters) at world (wx, wy) drawn at (sx, sy). A non-zero
// priority is stored as 1. params null: no source rectangle, colour -1.
// Returns the entry's index for attachMapDrawEntry, -1 when the list is full.
int putMapCharacterEntry(int graphicIndex, float wx, float wy, int sx, int sy, int priority,
                         const DrawParams* params);
// Attaches a graphic (shadow, mount, name, mark) to character entry ownerIndex:
// at the end of its front chain when under is not 0, else of its back chain.
// It shares the owner's world position and insertion index. Nothing for a
// negative or unused index or a full pool.
void attachMapDrawEntry(int ownerIndex, int under, int graphicIndex, int sx, int sy, const DrawParams* params);
// Appends to the object list (full: dropped).
void putObjectDrawEntry(int graphicIndex, float wx, float wy, int sx, int sy, const DrawParams* params);
// A map cell's object by its graphic number: 1 is an ordering anchor among
// the characters (never drawn); 1000 and more go to the overlay list with
// draw class 3, else to the object list; other numbers nothing.
void putMapObject(int graphicIndex, float wx, float wy, int sx, int sy, const DrawParams* params);

// 1 when object o is to be drawn before (behind) character c.
int objectGoesFirst(const MapDrawEntry* c, const MapDrawEntry* o);
// Sorts the characters and merges them with the objects and overlays into
// the merged list.
void mergeMapDrawLists(void);
// Queues the merged list with its chains on MAP_DRAW_LAYER.
void emitMapDrawEntries(void);
