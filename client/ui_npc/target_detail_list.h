// The target detail list (window 46): up to six characters or pets with
// injury, level, name, HP and FP, one of which the player picks as the
// target of a skill or an item. It answers once per opening: a row with its
// index, the close button with -2, the back button with -3; closing the
// window for any reason calls back with -1, exactly once.
#pragma once

#include "ui/npc_window_services.h"
#include "ui/window_table.h"

enum {
    TARGET_DETAIL_SHOWN = 6,
    TARGET_DETAIL_CONTROLS = 34,
    // Controls: per row its hit area, injury icon, and the name, level and
    // HP-and-FP texts (drawn over one another, aligned by blanks).
    TARGET_DETAIL_ROW_FIRST = 0,
    TARGET_DETAIL_CLOSE = 6,
    TARGET_DETAIL_BACK = 7,
    TARGET_DETAIL_TITLE = 8,
    TARGET_DETAIL_HEADING = 9,
    TARGET_DETAIL_ICON_FIRST = 10,
    TARGET_DETAIL_NAME_FIRST = 16,
    TARGET_DETAIL_LEVEL_FIRST = 22,
    TARGET_DETAIL_VALUES_FIRST = 28,
    TARGET_DETAIL_NAME_SIZE = 64,
};

struct TargetDetailListData {
    TargetDetailEntry rows[TARGET_DETAIL_SHOWN];
    int count;
    TargetDetailCallback callback;
    int armed;   // takes one answer
    int owed;    // the closing call (-1) is still to come
};
extern TargetDetailListData TargetDetailList;

extern const WindowDef TargetDetailListRow;

// Keeps at most six rows (the names stay the caller's texts) and opens
// window 46 with the opening effect. A list opened before is ended first
// (its callback gets -1). Returns 1 when the list opens, 0 when it cannot.
int openTargetDetailList(const TargetDetailEntry* rows, int count, TargetDetailCallback callback);

// The player's answer, as a click gives it: a shown row, the close button
// (PICK_LIST_OTHER_BUTTON) or the back button (PICK_LIST_REFRESH). Only
// while the list is open and armed. Returns the callback's answer, 0 when
// nothing was answered.
int answerTargetDetailList(int row);

int updateTargetDetailList(int arg);
int closeTargetDetailList(void);
int targetDetailRowControl(int controlIndex, unsigned bits);
int targetDetailButtonControl(int controlIndex, unsigned bits);
