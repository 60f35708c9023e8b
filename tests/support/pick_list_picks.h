// The player's answers to the character pick list (45) and the target
// detail list (46) in tests that drive the windows that open them: the
// list's opening effect is run to its end, then the answer goes the way a
// click on the row or button takes.
#pragma once

#include "ui_npc/character_pick_list.h"
#include "ui_npc/target_detail_list.h"

// Runs the task list until window id is open; false when it does not open
// within the opening effect's frames.
bool finishWindowOpening(int id);
// A row of list id (45 or 46), or one of its buttons (PICK_LIST_OTHER_BUTTON,
// PICK_LIST_REFRESH): the callback's answer, 0 when the list took nothing.
int pickListRow(int id, int row);
