// Movie commands of the tags that play single units and their partners:
// the fields after the tag go through the tag's phases with units on the
// positions the input chooses; the cursor must stay inside the text and
// never run past the command's fields by the grammar, the queues within
// their slots. The units then play a few frames of what was pushed.
// Input: one byte choosing the tag, one byte of empty positions (bit p % 8
// empties position p), then the command's fields.
#include "fuzz_harness.h"

#include "base/action.h"
#include "battle/battle_mode.h"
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
    static const int tags[] = {BATTLE_TAG_ESC, BATTLE_TAG_CLR, BATTLE_TAG_SUP, BATTLE_TAG_POS,
                               BATTLE_TAG_MON, BATTLE_TAG_EQU, BATTLE_TAG_ITM, BATTLE_TAG_PNO,
                               BATTLE_TAG_ANR, BATTLE_TAG_PUE, BATTLE_TAG_PLV, BATTLE_TAG_PDN};
    if (size < 2)
        return 0;
    const int tag = tags[data[0] % (sizeof tags / sizeof tags[0])];
    const unsigned empty = data[1];
    data += 2;
    size -= 2;
    const size_t head = 6; // "M|TAG|"
    size_t n = size < sizeof movieText - head ? size : sizeof movieText - head;
    memset(movieText, 0, sizeof movieText);
    memcpy(movieText, "M|", 2);
    memcpy(movieText + 2, BattleTagNames[tag], 3);
    movieText[5] = '|';
    memcpy(movieText + head, data, n);

    initBattleUnits();
    OwnBattlePosition = 0;
    for (int p = 0; p < BATTLE_POSITIONS; ++p)
        if (!((empty >> (p % 8)) & 1))
            setActiveUnit(p, createBattleUnit(p));
    CommandFields fields;
    collectCommandPositions(movieText, (int)sizeof movieText, tag, (int)head, &fields);
    Action* command = GetAction(1, (int)sizeof(BattleCommand));
    if (command != nullptr) {
        BattleCommand* c = getBattleCommand(command);
        c->head.tag = tag;
        c->slot = -1;
        c->mergedCount = 1;
        c->parseCursor = c->tagCursor = (int)head;
        c->fieldsEnd = -1;
        for (int step = 0; step < 4 && !command->dead; ++step) {
            battleParse = c->parse;
            battleTagHandlers[tag](command);
            c->parse = battleParse;
            if (c->parseCursor < (int)head || c->parseCursor > (int)sizeof movieText)
                __builtin_trap();
            if (fields.known && c->parseCursor > fields.ownFieldsEnd)
                __builtin_trap();
            // The partner's queue runs out: a waiting MON goes on.
            for (int p = 0; p < BATTLE_POSITIONS; ++p)
                if (BattleUnit* u = getBattleUnit(getActiveUnit(p)))
                    u->queueActive = 0;
        }
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            const BattleUnit* u = getBattleUnit(getActiveUnit(p));
            if (u != nullptr && (u->actWrite >= ACT_QUEUE_SLOTS || u->targetCount >= MAX_TARGET_RECORDS))
                __builtin_trap();
        }
    }
    for (int frame = 0; frame < 20; ++frame)
        RunActions();
    KillAllActions();
    RunActions();
    return 0;
}
