// The action list: every animated thing of the client is an Action, a fixed
// record with a per-frame callback and an optional zeroed work area (yobi).
// All Actions live in one doubly linked run list ordered by a one-byte run
// priority, between a head (priority 0) and a tail (priority 255) sentinel.
#pragma once

#include "base/action_handles.h"
#include "base/draw_params.h"

#include <cstdint>

struct Action;
typedef int (*ActionCallback)(Action* act);

enum {
    ACT_FLAG_HIDDEN = 0x02,          // not drawn
    ACT_FLAG_PICK = 0x04,            // pickable (hit mode 1)
    ACT_FLAG_PICK_BOX = 0x08,        // pickable with hover box (hit mode 2)
    ACT_FLAG_MARKER = 0x20,          // queued as the special entry kind 255
    ACT_FLAG_ODD_FRAMES = 0x8000,    // drawn only while FrameParity is 1
    ACT_FLAG_EVEN_FRAMES = 0x10000,  // drawn only while FrameParity is 0
    ACT_FLAG_HIT_STOP = 0x40000,     // slowed by hit-stop
    ACT_FLAG_HALF_ALPHA = 0x100000,  // drawn at alpha 128
};

enum {
    ACTION_TEXT_SIZE = 64,
    ACTION_NAMES_SIZE = 172,
    ACTION_BUFFER_SIZE = 80,
};

// Fields without a name of their own ("general") belong to the subsystem
// that created the Action; the list only clears them.
struct Action {
    Action* prev;
    Action* next;
    ActionCallback callback;     // null: never called
    void* yobi;                  // work area, freed with the Action
    Action* owner;
    uint8_t runPriority;         // lower runs earlier; 0 and 255 are the sentinels'
    uint8_t drawPriority;        // display layer of its sprite
    int displayIndex;            // entry in this frame's display queue, -2 none
    int dead;                    // 1: freed by the next RunActions pass
    int graphic;                 // graphic index of the current frame, -1 none
    int flags;                   // ACT_FLAG_* and bits of the creator
    uint8_t creatorBytes[4];
    void* extra;
    int x, y;                    // screen position of the sprite's anchor
    int gen1, gen2;
    float posX, posY;            // exact position x, y are derived from
    float posX2, posY2;
    float angle;                 // heading in degrees
    float speed;
    int genCount;
    float scaleX, scaleY;        // drawing scale
    char text[ACTION_TEXT_SIZE]; // text shown with the Action
    int textX, textY;
    float genFloat[4];
    uint8_t textColour, textFont, textRun, textCreatorByte;
    int textHitMode;
    char names[ACTION_NAMES_SIZE];
    int lp, maxLp;
    int gen3, gen4;
    int fp, maxFp;
    int level;
    int gen5;
    int nameColour;              // colour index of its hint line
    int genBlock[5];
    char buffer[ACTION_BUFFER_SIZE];
    int16_t counter;
    int16_t toggle;
    float movePos[2];
    float moveStep[2];
    int percent;                 // 100 at creation
    int16_t genShort[4];
    uint8_t genBytes[4];
    int gen6;
    uint8_t genBytes2[12];
    int animSpeed;               // animation speed in percent, 100 at creation
    int animId;
    int lastAnimId;
    int act;
    int lastAct;
    int dir;
    int lastDir;
    int frame;
    int frameTimer;
    int frameOffX, frameOffY;
    int cue;
    int frozen;
    int gen7;
    int loops;
    int loopMode;
    int coordX, coordY;
    DrawParams drawParams;
    uint8_t colourMask;          // bit 0 red, 1 green, 2 blue, 3 alpha
    uint8_t flagMask;
    uint8_t colourOverride[4];   // blue, green, red, alpha
    uint8_t flagBits;
    int handleSlot;              // 1 + its slot of the handle table, 0 none
    ActionHandle linkAction;     // a link to another Action (base/action_handles.h)
    int altSortX, altSortY;      // own depth-sort point (battle)
    int16_t sortTieKey;          // smaller first among equal sort y (battle)
    uint8_t rest[32];
};

enum {
    ACTION_PRIORITY_HEAD = 0,
    ACTION_PRIORITY_TAIL = 255,
};

// The list's sentinels; null before InitActionList and after EndActionList.
extern Action* ActionListHead;
extern Action* ActionListTail;

// Hit-stop: while HitStop (set by the battle) is 1, Actions flagged
// ACT_FLAG_HIT_STOP run (and die) on one pass in four.
extern int HitStop;
extern int HitStopCounter;

// Run by KillAllActions before it marks the list: the field drops its cut-map
// Actions there (installClientHooks sets it; null runs nothing).
extern void (*KillAllActionsHook)(void);

// Allocations GetAction still makes before it fails as if memory ran out;
// -1 (the start value) never fails. Tests set it to reach the failure paths.
extern int ActionAllocationsLeft;

void InitActionList(void);
// A new Action linked into the run list by priority (equal priorities in
// creation order), with a zeroed work area of yobiSize bytes (0: none).
// Returns null when memory runs out (after the boxes). Priority 255 gives an
// Action that is never linked, never run, and freed only by EndActionList.
Action* GetAction(uint8_t runPriority, int yobiSize);
// Sets the death flag; null is ignored. Returns act.
Action* KillAction(Action* act);
// Frees the work area and the record. Only the list itself calls it.
void FreeAction(Action* act);
void RunActions(void);
void KillAllActions(void);
void EndActionList(void);
