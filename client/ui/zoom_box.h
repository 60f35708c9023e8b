// The opening animation of windows: a rectangle grown for ten frames from
// the window's centre before the window opens, and the hot-key routine that
// puts every open window back on its table position.
#pragma once

struct Action;

enum {
    ZOOM_VERTICAL = 0,   // full width at once, growing in height
    ZOOM_BOTH = 1,       // growing both ways
    ZOOM_GROW_FRAMES = 10,
    ZOOM_BOX_LAYER = 212,
    ZOOM_SOUND = 56,
};

// The work area of a zoom box.
struct ZoomBoxWork {
    int windowId;
    int frameCount;
    int width, height;
    int centreX, centreY;
    int halfWidth, halfHeight;
    int growWidth, growHeight;
    Action** out;   // the caller's holder, cleared when the window opens
};

// Starts the animation of window id from the rectangle; the box, or null
// when none could be made (the window is then opened at once). out, when
// given, holds the box until the window opens.
Action* startZoomOpen(int x, int y, int width, int height, int id, int flags, int mode, Action** out);
// startZoomOpen with the window's table size from its place: an open window
// is closed at the next pass and opens again where it was when the
// animation ends.
Action* openWindowAnimated(int id, int flags, int mode, Action** out);
// The box's per-frame routine.
int drawZoomBox(Action* act);
// Every open window back on its table position.
void resetWindowPositions(void);
