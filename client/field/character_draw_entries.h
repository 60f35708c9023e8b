// The depth-sorted draw entries the field characters queue each frame: each
// goes into the map's depth lists (map_draw_lists.h), so the characters are
// drawn in depth order with the map's objects, and is also recorded here in
// queuing order (emptied with the map's lists each frame).
#pragma once

struct Action;

enum { MAX_RECORDED_DRAW_ENTRIES = 4096 };

struct CharacterDrawEntry {
    const Action* action;
    int graphic;        // the Action's graphic number when queued
    int x, y;           // screen position
    float worldY;       // depth key
    int priority;       // 1: the own character and riders
    int attachedTo;     // the entry this one hangs on, -1 for a character's own entry
    int under;          // attached: 1 in front of the owner, 0 behind it
    int mapEntry;       // own entry: its index in the map's character list, -1 none
};

struct CharacterDrawRecord {
    CharacterDrawEntry entries[MAX_RECORDED_DRAW_ENTRIES];
    int count;
};
extern CharacterDrawRecord CharacterDrawEntries;

// Empties the record (once per field frame, with the map's lists).
void clearCharacterDrawEntries(void);
// A character's own entry: its current frame at screen (x, y), standing at
// world (its world x, worldY) in the map's depth order; priority 1 goes
// before the others at its world point. The entry index, -1 when the record
// is full.
int putCharacterDrawEntry(Action* act, int x, int y, float worldY, int priority);
// An Action hung on entry (in front with under 1, behind with under 0),
// drawn right beside its owner in the map's depth order; -1 for no entry
// attaches nothing.
int attachDrawEntry(int entry, int under, Action* act, int x, int y);
// The overlays over a character (marks, balloon, labels, life bars).
void drawCharacterOverlay(Action* act, int entry);
