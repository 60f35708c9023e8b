// GMN and RID commands from the server: the fields after the tag go through
// the command's first phase (entering and leaving extra units, mounting,
// leaping and parting pairs) and the ride check reads the rides that follow,
// with a unit carrying a rider on every position. The command's cursor must
// stay inside the text and the queues within their slots; the units then
// play a few frames of what was pushed.
// Input: one byte choosing the tag (even GMN, odd RID), then the fields (up
// to the movie text's size less the tag).
#include "fuzz_harness.h"

#include "base/action.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "battle/skl_command.h"
#include "battle/unit_marks.h"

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
    if (size < 1)
        return 0;
    const int tag = (data[0] & 1) ? BATTLE_TAG_RID : BATTLE_TAG_GMN;
    data += 1;
    size -= 1;
    const size_t head = 6; // "M|GMN|" or "M|RID|"
    size_t n = size < sizeof movieText - head ? size : sizeof movieText - head;
    memset(movieText, 0, sizeof movieText);
    memcpy(movieText, tag == BATTLE_TAG_RID ? "M|RID|" : "M|GMN|", head);
    memcpy(movieText + head, data, n);

    initBattleUnits();
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        Action* x = createBattleUnit(p);
        setActiveUnit(p, x);
        setUnitRider(x, 100100, 105100);
    }
    Action* command = GetAction(1, (int)sizeof(BattleCommand));
    if (command != nullptr) {
        BattleCommand* c = getBattleCommand(command);
        c->head.tag = tag;
        c->slot = -1;
        c->parseCursor = c->tagCursor = (int)head;
        c->fieldsEnd = -1;
        battleParse = c->parse;
        battleTagHandlers[tag](command);
        c->parse = battleParse;
        // The ride check as the commands before a ride run it.
        applyFollowingRides(command);
        if (c->parseCursor < (int)head || c->parseCursor > (int)sizeof movieText)
            __builtin_trap();
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            const BattleUnit* u = getBattleUnit(getActiveUnit(p));
            if (u != nullptr && (u->actWrite >= ACT_QUEUE_SLOTS || u->targetCount >= MAX_TARGET_RECORDS))
                __builtin_trap();
        }
    }
    for (int frame = 0; frame < 40; ++frame)
        RunActions();
    KillAllActions();
    RunActions();
    return 0;
}
