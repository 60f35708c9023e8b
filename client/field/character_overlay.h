// What hangs over a field character each frame: the party-leader mark, the
// speech balloon, the name label, the status icon, the timed and flag marks,
// the attached graphic and the life bars. The marks are small Actions kept
// in the character's work area between frames.
#pragma once

struct Action;

enum {
    OVERLAY_TIMED_MARK_FRAMES = 600,
    OVERLAY_ICON_COUNT = 16,
};

// The frame box of the floors above (the window system's nine-piece frame);
// null draws no box.
extern void (*DrawFrameBoxHook)(int base, int x, int y, int width, int height, int layer, int borderColour,
                                int centreColour, int pieceWidth, int pieceHeight);

// Added to a character's screen y to reach the top of its figure.
int labelHeightForGraphic(int graphic);
// A bare mark Action (run priority 2, no work area, no callback) on cell
// (x, y); null when none can be made.
Action* createOverlayAction(int graphic, int x, int y, int motion, int direction, int drawPriority);
