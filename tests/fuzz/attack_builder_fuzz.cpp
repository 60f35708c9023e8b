// SKL commands from the server: the fields after the tag go through the SKL
// command's phases (every technique class, attack kinds, the attack act
// builder, the target lists and the answers) with a unit on every position; the command's
// cursor must stay inside the text and the queues within their slots. The
// units then play a few frames of what was pushed.
// Input: the SKL's fields (up to the movie text's size less the tag).
#include "fuzz_harness.h"

#include "base/action.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/skl_command.h"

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
    const size_t head = 6; // "M|SKL|"
    size_t n = size < sizeof movieText - head ? size : sizeof movieText - head;
    memset(movieText, 0, sizeof movieText);
    memcpy(movieText, "M|SKL|", head);
    memcpy(movieText + head, data, n);

    initBattleUnits();
    for (int p = 0; p < BATTLE_POSITIONS; ++p)
        setActiveUnit(p, createBattleUnit(p));
    Action* command = GetAction(1, (int)sizeof(BattleCommand));
    if (command != nullptr) {
        BattleCommand* c = getBattleCommand(command);
        c->head.tag = 0;
        c->slot = -1;
        c->parseCursor = c->tagCursor = (int)head;
        c->fieldsEnd = -1;
        battleParse = c->parse;
        handleSkillCommand(command);
        c->parse = battleParse;
        if (c->parseCursor < (int)head || c->parseCursor > (int)sizeof movieText)
            __builtin_trap();
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            const BattleUnit* u = getBattleUnit(getActiveUnit(p));
            if (u != nullptr && (u->actWrite >= ACT_QUEUE_SLOTS || u->targetCount >= MAX_TARGET_RECORDS))
                __builtin_trap();
        }
        if (c->listCount < 0 || c->listCount > COMMAND_LIST_POSITIONS)
            __builtin_trap();
        // The later phases (the answer's release, the wait) on the same units.
        for (int step = 0; step < 3 && !command->dead; ++step) {
            battleParse = c->parse;
            handleSkillCommand(command);
            c->parse = battleParse;
        }
    }
    for (int frame = 0; frame < 20; ++frame)
        RunActions();
    KillAllActions();
    RunActions();
    return 0;
}
