// Movie commands of every tag from the server with a unit on every
// position: the first byte picks the tag (modulo the table), the rest are
// its fields after "M|TAG|". The command runs through its handler's phases
// as a running command; its cursor must stay inside the text, its lists and
// the units' queues within their slots. The units then play a few frames.
#include "fuzz_harness.h"

#include "base/action.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"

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
    const int tag = data[0] % BATTLE_TAG_COUNT;
    const size_t head = 6; // "M|TAG|"
    size_t n = size - 1 < sizeof movieText - head ? size - 1 : sizeof movieText - head;
    memset(movieText, 0, sizeof movieText);
    memcpy(movieText, "M|", 2);
    memcpy(movieText + 2, BattleTagNames[tag], 3);
    movieText[5] = '|';
    memcpy(movieText + head, data + 1, n);

    initBattleUnits();
    for (int p = 0; p < BATTLE_POSITIONS; ++p)
        setActiveUnit(p, createBattleUnit(p));
    Action* command = GetAction(1, (int)sizeof(BattleCommand));
    if (command != nullptr) {
        command->callback = battleCommandProc;
        BattleCommand* c = getBattleCommand(command);
        c->head.tag = tag;
        c->head.positionMask = 0x3FFFFF;
        c->slot = 0;
        c->mergedCount = 1;
        c->startDelay = -1;
        c->parseCursor = c->tagCursor = (int)head;
        c->fieldsEnd = -1;
        activeMask = 1;
        commandSlots[0] = actionHandleOf(command);
        for (int step = 0; step < 6 && !command->dead; ++step) {
            battleCommandProc(command);
            if (c->parseCursor < (int)head || c->parseCursor > (int)sizeof movieText)
                __builtin_trap();
            if (c->listCount < 0 || c->listCount > COMMAND_LIST_POSITIONS)
                __builtin_trap();
            for (int p = 0; p < BATTLE_POSITIONS; ++p) {
                const BattleUnit* u = getBattleUnit(getActiveUnit(p));
                if (u != nullptr && (u->actWrite >= ACT_QUEUE_SLOTS || u->targetCount >= MAX_TARGET_RECORDS))
                    __builtin_trap();
            }
            // The units settle at once: the later phases run too.
            for (int p = 0; p < BATTLE_POSITIONS; ++p)
                if (BattleUnit* u = getBattleUnit(getActiveUnit(p))) {
                    u->queueActive = 0;
                    u->act = 0;
                }
        }
    }
    activeMask = 0;
    for (int frame = 0; frame < 20; ++frame)
        RunActions();
    KillAllActions();
    RunActions();
    return 0;
}
