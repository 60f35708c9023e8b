// What the player's windows use of the NPC and social windows above this
// floor: the two pick lists. installClientHooks sets the openers; a null
// opener opens nothing (the caller has no window).
#pragma once

#include <cstdint>

enum {
    CHARACTER_PICK_ROWS = 10,
    TARGET_DETAIL_ROWS = 8,
    // Callback values besides a row: the list closed, its other (close)
    // button, the target list's back-to-refresh button.
    PICK_LIST_CLOSED = -1,
    PICK_LIST_OTHER_BUTTON = -2,
    PICK_LIST_REFRESH = -3,
};

// One row of the target detail list.
struct TargetDetailEntry {
    const char* name;
    int level, lp, maxLp, fp, maxFp;
    uint8_t injury;
    uint8_t nameColour;
};

// A non-zero result closes the list.
typedef int (*CharacterPickCallback)(int index, const char* name);
typedef int (*TargetDetailCallback)(int row);

// The character pick list's page and page count, set by the caller before
// it opens the list.
extern int PickListPage;
extern int PickListPageCount;

// Each opener returns 1 when its list opens (at once or after the opening
// effect) and will call back with PICK_LIST_CLOSED when it ends, else 0.
struct NpcWindowServicesData {
    int (*openCharacterPickList)(const char* const* names, const uint8_t* marks, int count,
                                 CharacterPickCallback callback);
    int (*openTargetDetailList)(const TargetDetailEntry* rows, int count, TargetDetailCallback callback);
};
extern NpcWindowServicesData NpcWindowServices;
