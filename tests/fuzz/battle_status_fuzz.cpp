// Battle status texts from the server: the battle flags and combatant
// records read with the battle field readers into the unit table (units
// created, updated, placed, their status flags applied), then a few frames
// of the units' callbacks and the depth sort. Input: the status text's bytes
// (up to the text's 4096 bytes; a text that fills them has no terminator),
// parsed twice so that the second pass updates the units the first made.
#include "fuzz_harness.h"

#include "base/action.h"
#include "battle/battle_reader.h"
#include "battle/battle_status.h"
#include "battle/battle_units.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        fuzzStartClient();
        InitActionList();
        started = true;
    }
    size_t n = size < sizeof statusText ? size : sizeof statusText;
    memset(statusText, 0, sizeof statusText);
    memcpy(statusText, data, n);

    // The readers alone, over the whole text.
    int cursor = 0;
    char name[29];
    while (cursor < (int)sizeof statusText && statusText[cursor] != '\0') {
        int before = cursor;
        readBattleNumber(statusText, (int)sizeof statusText, &cursor);
        readBattleText(statusText, (int)sizeof statusText, &cursor, name, (int)sizeof name);
        if (cursor <= before)
            __builtin_trap();
    }

    initBattleUnits();
    OwnBattlePosition = size ? data[0] % 24 : 0;
    for (int pass = 0; pass < 2; ++pass) {
        parseBattleStatus();
        for (int frame = 0; frame < 3; ++frame) {
            RunActions();
            sortUnitsByDepth();
        }
    }
    KillAllActions();
    RunActions();
    return 0;
}
