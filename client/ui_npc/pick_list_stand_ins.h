// The character pick list (window 45) and the target detail list (46)
// before their windows are built: each opens its row empty and keeps what
// it was given, and a test "chooses" for the player. Closing the window for
// any reason calls the callback with -1, as the real lists do.
#pragma once

#include "ui/npc_window_services.h"

WindowInstance* openCharacterPickList(const char* const* names, const uint8_t* marks, int count,
                                      CharacterPickCallback callback);
WindowInstance* openTargetDetailList(const TargetDetailEntry* rows, int count, TargetDetailCallback callback);

// What an open list holds.
struct PickListStandInData {
    int armed;
    int count;
    const char* names[CHARACTER_PICK_ROWS];
    uint8_t marks[CHARACTER_PICK_ROWS];
    CharacterPickCallback pickCallback;
    TargetDetailEntry rows[TARGET_DETAIL_ROWS];
    TargetDetailCallback detailCallback;
};
// By list: 0 the character pick list, 1 the target detail list.
extern PickListStandInData PickListStandIns[2];

// The player's choice in list window id (45 or 46): a row, -2 or -3. The
// callback answers as the window would make it; a non-zero answer requests
// the close. Returns the callback's answer, or 0 when the list is not open
// or has answered already.
int choosePickListRowForTest(int id, int row);
