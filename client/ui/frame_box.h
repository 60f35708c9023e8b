// Frame boxes: the nine-piece frame drawn from a frame set, and the animated
// frame-box object that grows a rectangle for ten frames and then shows the
// frame. The login screens, the message boxes and the connection-lost notice
// draw their panels with them.
#pragma once

#include "base/action.h"

// The work area of a frame-box object.
struct FrameBoxObject {
    short style;          // -2 to 9
    short frameCount;     // frames grown
    int x, y;
    int width, height;
    int centreX, centreY;
    int halfWidth, halfHeight;
    int growWidth, growHeight;
    int base;             // first graphic of the style's frame set
    int hitMode;          // pieces of the tiled frame: 1 pickable
    int snap;
    int phase;            // 0 growing, 1 done without frame, 2 showing the frame
    int ready;            // 1 once the frame is shown
    unsigned serial;      // tells this object from a later one at the same address
};

// The serial the next frame-box object gets (never 0).
extern unsigned NextFrameBoxSerial;

enum {
    FRAME_BOX_RUN_PRIORITY = 3,
    FRAME_BOX_LAYER = 212,
    FRAME_BOX_GROW_FRAMES = 10,
};

// Queues the nine pieces (graphics base to base + 8) of a frame covering the
// rectangle on the layer: corners in borderColour, the tiled centre in
// centreColour (ARGB, -1 none); pieces of pieceWidth by pieceHeight.
void drawFrameBox(int base, int x, int y, int width, int height, int layer, int borderColour, int centreColour,
                  int pieceWidth, int pieceHeight);
// A new frame-box object, or null when none can be allocated. With snap the
// size is raised to multiples of 64 by 48 (styles 0 to 9).
Action* createFrameBoxObject(int x, int y, int width, int height, int style, int snap);
// The object's per-frame routine.
int drawFrameBoxObject(Action* act);

// A reference to a frame-box object that survives the object's end: the
// object may be freed by KillAllActions of a mode change while a widget
// still holds it.
struct FrameBoxRef {
    Action* act;
    unsigned serial;
};
// Creates the object and fills ref; 1, or 0 (ref emptied) when none can be made.
int openFrameBox(FrameBoxRef* ref, int x, int y, int width, int height, int style, int snap);
// The object while it is alive, else null (and ref is emptied).
FrameBoxObject* frameBoxOf(FrameBoxRef* ref);
// 1 while the object is alive and its frame is shown.
int isFrameBoxReady(FrameBoxRef* ref);
// Kills the object when it is alive; ref is emptied.
void closeFrameBox(FrameBoxRef* ref);
