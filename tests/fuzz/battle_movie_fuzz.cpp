// Battle movie texts from the server: every tag's field grammar walked from
// every tag the reader finds (the walk must end inside the text), then the
// sequencer's start passes over the text, read from behind its "M|" as the
// battle reads it, with the commands' frames (tags without a handler end at
// once) and the battle-end flush of what is left.
// Input: the movie text's bytes (up to its 4096 bytes; a text that fills
// them has no terminator).
#include "fuzz_harness.h"

#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"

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
    size_t n = size < sizeof movieText ? size : sizeof movieText;
    memset(movieText, 0, sizeof movieText);
    memcpy(movieText, data, n);
    const int textSize = (int)sizeof movieText;

    // The grammar of every tag from every tag position the reader finds.
    int cursor = 0;
    char tag[4];
    while (readBattleTag(movieText, textSize, &cursor, tag) == 0) {
        for (int t = 0; t < BATTLE_TAG_COUNT; ++t) {
            CommandFields fields;
            collectCommandPositions(movieText, textSize, t, cursor, &fields);
            if (fields.endCursor < cursor || fields.endCursor > textSize)
                __builtin_trap();
        }
    }

    // The sequencer over the text, then the flush of what it left.
    initBattleUnits();
    createBattleMovieController();
    memcpy(movieText, data, n);
    // Read from behind "M|", where the battle starts a movie.
    mainCursor = 2;
    GameMode = GAME_MODE_BATTLE;
    ScreenStep = BATTLE_STEP_MOVIE;
    for (int frame = 0; frame < 200 && ScreenStep == BATTLE_STEP_MOVIE; ++frame)
        RunActions();
    stopBattleMovie();
    RunActions();
    flushBattleEnd();
    if (!battleTextEnded(movieText, textSize, mainCursor))
        __builtin_trap();
    KillAllActions();
    RunActions();
    GameMode = 0;
    ScreenStep = 0;
    return 0;
}
