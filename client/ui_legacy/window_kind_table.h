// The registry of the older window set: one row per window kind with its
// group and per-frame handler, and the two slots the bookkeeping keeps.
// The live client never calls a row's handler; the field, the battle and the
// EN handler open and close kinds 1 (the old map window) and 98 (the
// exclusive group-2 window as such) in it.
#pragma once

#include "ui/frame_box.h"

#include <cstdint>

enum {
    WINDOW_KIND_ROWS = 97,
    WINDOW_KIND_MAP = 1,
    WINDOW_KIND_EXCLUSIVE = 98,
    WINDOW_GROUP_MAIN = 0,      // mainKind
    WINDOW_GROUP_SIDE = 1,      // sideKind
    WINDOW_GROUP_EXCLUSIVE = 2, // mainKind, and it empties sideKind
};

typedef void (*WindowKindHandler)(int open);

struct WindowKindRow {
    int32_t kind;
    WindowKindHandler handler;   // null in the two marker rows
    uint8_t group;
    // The frame box while the window is shown. Held with its serial, so a
    // box freed by a mode change's KillAllActions is seen as gone instead of
    // being read or killed through a stale pointer.
    FrameBoxRef frameObject;
    uint8_t changed;             // set by each opening, taken by the frame once closed
};

extern WindowKindRow WindowKindTable[WINDOW_KIND_ROWS];

// The open kinds: mainKind of group 0 or 2, sideKind of group 1 (0 none).
extern int mainKind;
extern int sideKind;
// Kind 1 was open when a group-1 or group-2 kind took a slot.
extern int mapKindWasOpen;

// The row index of a kind by a linear search, -1 when absent.
int findWindowKindRow(int kind);
// 1 when it opened the kind, else 0 (markers, unknown kinds, battle
// refusals, a kind already in its slot).
int openWindowKind(int kind);
// 1 when it closed the kind, else 0; 98 empties both slots.
int closeWindowKind(int kind);
int isWindowKindOpen(int kind);
int isWindowGroupOpen(int group);
// Opens kind 1 again when it was open before, and ends the memory.
void reopenMapKind(void);
// Entering the game: no kind open, no memory, no row changed or shown.
void resetWindowKinds(void);

// The handler of the kinds whose windows are not built yet: does nothing.
void legacyKindStandIn(int open);
