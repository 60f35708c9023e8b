// The group mail picker (window 49): opened beside the compose window in
// group mode, it lists the card holders, the family members or the family
// titles, and the player marks the recipients of one group mail.
#pragma once

#include "ui/window_table.h"
#include "ui_npc/group_mail_list.h"

extern const WindowDef GroupMailWindowRow;

enum {
    GROUP_MAIL_CONTROL_COUNT = 37,
    GROUP_C_CLOSE = 0,
    GROUP_C_UP = 1,
    GROUP_C_DOWN = 2,
    GROUP_C_THUMB = 3,
    GROUP_C_TRACK = 4,
    GROUP_C_WHEEL = 5,
    GROUP_C_PAGE_UP = 6,
    GROUP_C_PAGE_DOWN = 7,
    GROUP_C_KIND_LEFT = 8,
    GROUP_C_KIND_RIGHT = 9,
    GROUP_C_HEADING = 10,
    GROUP_C_SUBHEADING = 11,
    GROUP_C_ROW_NAME = 12,      // 12-18
    GROUP_C_SELECT_ALL = 19,
    GROUP_C_MARK = 20,          // 20-26
    GROUP_C_HEADING_IMAGE = 27,
    GROUP_C_ROW_IMAGE = 28,     // 28-34
    GROUP_C_BACKGROUND = 35,
    GROUP_C_FRAME = 36,
};

// Rebuilds the list of kind k (GROUP_KIND_*; another value is taken as
// cards): every mark lost, first back to 0.
void buildGroupMailList(int kind);
// first held within 0 .. count - 7.
void clampGroupMailFirst(void);
