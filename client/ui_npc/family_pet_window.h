// The family pet window (window 51), opened by the server as window type
// 32: the pet's name and a text about it. A member with the rights renames
// the pet in place or drops a bag item into the feed slot and feeds it;
// every action is a WN reply. The window is a companion window: other
// windows opening or closing, and the server's forced close, leave it alone.
#pragma once

#include "input/text_input.h"
#include "ui/window_table.h"

extern const WindowDef FamilyPetWindowRow;

enum {
    FAMILY_PET_CONTROL_COUNT = 26,
    FAMILY_PET_C_NOTICE = 0,
    FAMILY_PET_C_CLOSE = 1,
    FAMILY_PET_C_NAME_AREA = 2,
    FAMILY_PET_C_NAME = 3,
    FAMILY_PET_C_NAME_EDITOR = 4,
    FAMILY_PET_C_LINE = 5,   // 5-13, the nine shown lines
    FAMILY_PET_C_THUMB = 14,
    FAMILY_PET_C_TRACK = 15,
    FAMILY_PET_C_LINE_UP = 16,
    FAMILY_PET_C_LINE_DOWN = 17,
    FAMILY_PET_C_PAGE_UP = 18,
    FAMILY_PET_C_PAGE_DOWN = 19,
    FAMILY_PET_C_WHEEL = 20,
    FAMILY_PET_C_RENAME = 21,
    FAMILY_PET_C_FEED = 22,
    FAMILY_PET_C_FEED_SLOT = 23,
    FAMILY_PET_C_BACKGROUND = 24,
    FAMILY_PET_C_PLATE = 25,

    FAMILY_PET_SHOWN_LINES = 9,
    FAMILY_PET_LINE_BYTES = 30,
    FAMILY_PET_NAME_BYTES = 51,
    FAMILY_PET_FIELD_MAX = 1023,
    // 1023 bytes of text make at most 1024 lines (every byte a line feed).
    FAMILY_PET_LINE_MAX = FAMILY_PET_FIELD_MAX + 1,
    FAMILY_PET_EDITOR_BYTES = 16,
    FAMILY_PET_NOTICE_BYTES = 128,
    // Rights bits of the own family title.
    FAMILY_RIGHT_FEED = 4,
    FAMILY_RIGHT_LEADER = 128,
    // An item of this kind may be fed without the feeding right.
    FAMILY_PET_FOOD_KIND = 53,
    // The drag kind nothing makes yet that the feed slot also takes.
    DRAG_KIND_FAMILY_FEED = 8,
};

struct FamilyPetStateData {
    int sequence, object;
    char name[FAMILY_PET_NAME_BYTES + 1];
    char lines[FAMILY_PET_LINE_MAX][FAMILY_PET_LINE_BYTES + 1];
    int lineCount;
    int scroll;
    int feedSlot;         // own bag slot chosen as feed, -1 none; it holds one busy count
    int sendCloseReply;   // 1 while closing must send "C"
    int noticeOn;
    char notice[FAMILY_PET_NOTICE_BYTES];
};
extern FamilyPetStateData FamilyPetState;
// The name editor's box.
extern TextInputBox FamilyPetNameBox;

// Server window type 32 while the window is not open: 1 when it opens. A
// text whose name field is its last field, or missing, opens nothing.
int openFamilyPetWindow(int sequence, int object, const char* text);
// Type 32 while the window is open: the new name and lines; sequence,
// object and scroll stay.
void refreshFamilyPetWindow(const char* text);
// Reads a type-32 text into the state: 0 (nothing changed) when the name
// field is the last field or missing.
int parseFamilyPetText(const char* text);
// The line controls show lines scroll to scroll + 8.
void fillFamilyPetLines(void);
// Own item slots a and b were exchanged by the server: the feed slot
// follows its item (the caller exchanges the busy counts).
void syncItemSwapInFeedBox(int a, int b);
// The own family rights: those of the own title, 0 without one.
int ownFamilyRights(void);
