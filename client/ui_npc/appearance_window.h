// The appearance window (window 56): the player steps the own face through
// face style, eyes and mouth while a portrait shows the result, and OK sends
// the chosen face graphic to the server. The face numbers: decomposeFace and
// composeFace.
#pragma once

#include "ui/window_table.h"

extern const WindowDef AppearanceWindowRow;

enum {
    APPEARANCE_CONTROL_COUNT = 15,
    APPEARANCE_C_OK = 0,
    APPEARANCE_C_FRAME = 1,
    APPEARANCE_C_PORTRAIT = 2,
    APPEARANCE_C_KIND_LEFT = 3,
    APPEARANCE_C_KIND_LABEL = 4,
    APPEARANCE_C_KIND_RIGHT = 5,
    APPEARANCE_C_EYES_LEFT = 6,
    APPEARANCE_C_EYES_LABEL = 7,
    APPEARANCE_C_EYES_RIGHT = 8,
    APPEARANCE_C_MOUTH_LEFT = 9,
    APPEARANCE_C_MOUTH_LABEL = 10,
    APPEARANCE_C_MOUTH_RIGHT = 11,
    APPEARANCE_C_FIGURE = 12,
    APPEARANCE_C_LINE1 = 13,
    APPEARANCE_C_LINE2 = 14,
    APPEARANCE_LINE_SIZE = 46,
};

struct AppearanceStateData {
    int openedType;
    char messageLines[2][APPEARANCE_LINE_SIZE];
    int kind;       // 0 classic, 1 middle, 2 newest numbering
    int minKind, maxKind;
    int base;
    int variant;
    int eyes;
    int mouth;
    // 0 for a face outside the known families: it is shown and sent as it is.
    int known;
    int face;       // the face the window opened with
};
extern AppearanceStateData AppearanceState;

// Server window type 36. 1 when the window opens.
int openAppearanceWindow(int sequence, int object, const char* text);

// The face graphic of a block in newest numbering, a numbering kind and the
// three choices; any other kind gives the base.
int composeFace(int base, int kind, int variant, int eyes, int mouth);
// The parts of a face graphic of a known family.
void decomposeFace(int face, int* base, int* kind, int* variant, int* eyes, int* mouth);
// 1 when a face belongs to one of the families the parts describe.
int isComposableFace(int face);
// The face the window would send now.
int chosenAppearanceFace(void);
