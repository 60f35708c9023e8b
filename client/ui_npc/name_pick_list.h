// The name pick list (window 44): up to ten names from a server text, five
// shown at a time; a pick calls back with the index and the name and closes
// the list. Closing it otherwise, or walking away, calls nothing.
#pragma once

#include "ui/window_table.h"
#include "ui_npc/pick_list_layout.h"

enum {
    NAME_PICK_NAMES = 10,
    NAME_PICK_NAME_MAX = 16,
};

typedef void (*NamePickCallback)(int index, const char* name);

struct NamePickListData {
    PickListView view;
    char names[NAME_PICK_NAMES][NAME_PICK_NAME_MAX + 1];
    NamePickCallback callback;
};
extern NamePickListData NamePickList;

extern const WindowDef NamePickListRow;

// Reads the names of the text: each field that a "|" ends, unescaped, at
// most ten; a name over 16 bytes is cut to 16 on a character boundary.
// Remembers the player's cell and opens window 44 with the opening effect.
// Returns 1 when the list opens, 0 when it cannot.
int openNamePickList(const char* text, NamePickCallback callback);

int updateNamePickList(int arg);
int drawNamePickList(int arg);
int namePickRowControl(int controlIndex, unsigned bits);
int namePickCloseControl(int controlIndex, unsigned bits);
