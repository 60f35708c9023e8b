// Battle movie texts from the server played on units: a status text puts
// units on all twenty places (LP 100 of 100, FP 50 of 50, an animation of
// the sample data set, the own unit at 0), then the movie runs as battle
// sub-state 6 plays it, read from behind its "M|", through the sequencer,
// the commands' tag handlers and the units' acts, which apply the values.
// The target fails on a sanitizer report, a negative time left, a movie
// that has not ended within a bound of frames, or a unit's LP or FP outside
// 0..its maximum.
// Input: the movie text's bytes (up to its 4096 bytes; a text that fills
// them has no terminator).
#include "fuzz_harness.h"

#include "base/action.h"
#include "base/game_state.h"
#include "base/options.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_status.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "datagen/dg_data_files.h"
#include "datagen/dg_sample_set.h"
#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "gfx/sprmgr.h"
#include "model/game_model.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

enum {
    // Far beyond the longest movie of the acts' own waits and motions, with
    // the steps of the watch that releases waits no one ends.
    MOVIE_FRAME_BOUND = 6000,
    // A chat balloon's display time is the server's to choose (up to years
    // of frames): a wait it asks for, not a hang, so it is cut to this.
    CHAT_FRAMES_CUT = 30,
};

// The generator's sample set in the working folder, its graphics and
// animations loaded as the client's start loads them.
void loadSampleSet(void)
{
    std::string error;
    std::string root = std::filesystem::current_path().string();
    if (!dgWriteSampleSet(dgMakeSampleSet(4), root, &error)) {
        fprintf(stderr, "fuzz: cannot write the data set: %s\n", error.c_str());
        abort();
    }
    setenv("TOVI_DATA_SIZES", (root + "/" + DG_DATA_SIZES_FILE).c_str(), 1);
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot)
        for (int kind = 0; kind < BIN_KIND_COUNT; ++kind)
            snprintf(BinFileNames[kind][slot], BIN_NAME_SIZE, "%s", dgReleaseDataFileName(slot, kind).c_str());
    buildBinFilePaths();
    if (allocSpriteTables() != 1 || initSprMgr(BinFilePaths[BIN_GRAPHIC], BinFilePaths[BIN_GRAPHIC_INFO]) != 0 ||
        InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]) != ANIME_INIT_OK) {
        fprintf(stderr, "fuzz: the sample graphics did not load\n");
        abort();
    }
    openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
}

// The status text of the twenty units.
void standUnits(void)
{
    std::string text = "C|0|";
    for (int p = 0; p < 20; ++p) {
        char record[96];
        snprintf(record, sizeof record, "%X|U%d|18894|1|64|64|32|32|0|0|0|", p, p);
        text += record;
    }
    memset(statusText, 0, sizeof statusText);
    memcpy(statusText, text.data(), text.size());
    initBattleUnits();
    OwnBattlePosition = 0;
    parseBattleStatus();
}

// A chat command counting down its display time is cut short.
void cutChatWaits(void)
{
    for (int s = 0; s < 32; ++s) {
        BattleCommand* c = getBattleCommand(actionFromHandle(commandSlots[s]));
        // Each command keeps its parse state between frames.
        if (c != nullptr && c->head.tag == BATTLE_TAG_CHT && c->phase >= 1 && c->parse.runningTotal > CHAT_FRAMES_CUT)
            c->parse.runningTotal = CHAT_FRAMES_CUT;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        fuzzStartClient();
        InitActionList();
        loadSampleSet();
        started = true;
    }
    // Each movie is a battle of its own, started as the battle starts.
    initBattle();
    standUnits();
    for (int p = 0; p < 20; ++p)
        if (getActiveUnit(p) == nullptr)
            __builtin_trap();

    createBattleMovieController();
    size_t n = size < sizeof movieText ? size : sizeof movieText;
    memset(movieText, 0, sizeof movieText);
    memcpy(movieText, data, n);
    mainCursor = 2;
    PlayerRecord.timeLeft = 60000;
    setGameModeStep(GAME_MODE_BATTLE, BATTLE_STEP_MOVIE);
    int frame = 0;
    for (; frame < MOVIE_FRAME_BOUND && ScreenStep == BATTLE_STEP_MOVIE; ++frame) {
        cutChatWaits();
        RunActions();
    }
    // Units that hold each other in their waits are released by the
    // battle's own watch, which takes a few hundred frames a step.
    if (ScreenStep == BATTLE_STEP_MOVIE)
        __builtin_trap();
    for (int p = 0; p < 20; ++p) {
        const Action* a = getActiveUnit(p);
        if (a != nullptr && (a->lp < 0 || a->lp > a->maxLp || a->fp < 0 || a->fp > a->maxFp))
            __builtin_trap();
    }
    if (PlayerRecord.timeLeft < 0)
        __builtin_trap();

    KillAllActions();
    RunActions();
    setGameModeStep(0, 0);
    return 0;
}
