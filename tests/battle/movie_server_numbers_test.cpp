// Movies of the server's numbers at the ends of their range, played on
// units through the sequencer and the units' acts (without drawing frames):
// every sum of such numbers saturates or is kept within its bounds, the
// movie ends, and LP, the running totals and the time limit hold the values
// named. Time penalties are read unsigned, both when played and when
// flushed at the battle's end.
#include "battle_harness.h"

#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_status.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "model/game_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

class MovieOnUnits : public BattleHarness {
protected:
    // Units on all twenty places (the status text's defaults: LP 100 of 100,
    // FP 50 of 50), standing where they belong; the own unit at 0.
    void standUnits()
    {
        std::vector<BattleStatusRecord> records;
        for (int p = 0; p < 20; ++p) {
            BattleStatusRecord r;
            r.position = p;
            r.name = "U" + std::to_string(p);
            records.push_back(r);
        }
        std::string text = buildStatusText(0, records);
        ASSERT_LT(text.size(), sizeof statusText);
        initBattleUnits();
        OwnBattlePosition = 0;
        memset(statusText, 0, sizeof statusText);
        memcpy(statusText, text.data(), text.size());
        parseBattleStatus();
        for (int p = 0; p < 20; ++p)
            ASSERT_NE(getActiveUnit(p), nullptr) << p;
    }
    // The movie text as sub-state 6 plays it, read from behind its "M|":
    // the controller and the commands' and units' tasks, frame by frame.
    // Returns the frames until the next turn waits for its status text,
    // or limit + 1 when the movie has not ended.
    int playMovie(const std::string& text, int limit = 1200)
    {
        createBattleMovieController();
        snprintf(movieText, sizeof movieText, "%s", text.c_str());
        mainCursor = 2;
        setGameModeStep(GAME_MODE_BATTLE, BATTLE_STEP_MOVIE);
        for (int n = 1; n <= limit; ++n) {
            RunActions();
            if (ScreenStep != BATTLE_STEP_MOVIE)
                return n;
        }
        return limit + 1;
    }
    // The battle's end before the movie started: what the flush takes.
    void flushMovie(const std::string& text)
    {
        createBattleMovieController();
        snprintf(movieText, sizeof movieText, "%s", text.c_str());
        mainCursor = 2;
        flushBattleEnd();
    }
    static void expectPointsInRange()
    {
        for (int p = 0; p < 20; ++p) {
            Action* a = getActiveUnit(p);
            ASSERT_NE(a, nullptr) << p;
            EXPECT_TRUE(a->lp >= 0 && a->lp <= a->maxLp) << p << " LP " << a->lp << " of " << a->maxLp;
            EXPECT_TRUE(a->fp >= 0 && a->fp <= a->maxFp) << p << " FP " << a->fp << " of " << a->maxFp;
        }
    }
};

// Each row stopped the sanitizer build where a server's number was added
// unbounded. After the movie: LP and FP of every unit within 0..maximum,
// the unit named with the LP it holds, and the running total the last
// command left (saturated).
TEST_F(MovieOnUnits, SumsOfServerNumbersSaturateAndTheMovieEnds)
{
    struct Row {
        const char* what;
        const char* text;
        int position;       // the unit whose LP is named
        int wantLp;
        bool checkTotal;
        int wantTotal;
    } rows[] = {
        {"combo total of two large values", "M|CMB|A|0|0|BBBBBBBB|1|0|BBBBBBBB|FF|END|", 0, 100, true, INT_MIN},
        {"multi-target answer total", "M|SKL|775|||||1000B|7F770000||10000|F70000", 0, 100, true, INT_MAX},
        {"chat balloon countdown from INT_MIN", "M|CHT|0|4|0|80000000|Hi|END|", 0, 100, true, INT_MIN},
        {"LP gain of an item", "M|ITMt||BM|DN|BBBBBBBB", 0, 100, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(standUnits());
        int n = playMovie(r.text);
        EXPECT_LE(n, 1200) << "the movie ends";
        ASSERT_NO_FATAL_FAILURE(expectPointsInRange());
        EXPECT_EQ(getActiveUnit(r.position)->lp, r.wantLp);
        if (r.checkTotal)
            EXPECT_EQ(battleParse.runningTotal, r.wantTotal);
        KillAllActions();
        RunActions();
    }
}

// Seconds of BST are read unsigned, played (act 161) and flushed alike:
// the time limit falls by seconds x 1000 in 64 bits, never below 0, and
// FFFFFFFF is a penalty like any other.
TEST_F(MovieOnUnits, TimePenaltiesAreUnsignedPlayedAndFlushed)
{
    struct Row {
        const char* what;
        const char* text;
        int timeLeft;
        int wantLeft;
    } rows[] = {
        {"80000000 seconds", "M|BST|0|80000000|", 30000, 0},
        {"FFFFFFF6 seconds: no rise of the limit", "M|BST|0|FFFFFFF6|", 30000, 0},
        {"FFFFFFFF seconds: a penalty, not an end mark", "M|BST|0|FFFFFFFF|", 30000, 0},
        {"5 seconds", "M|BST|0|5|", 30000, 25000},
        {"another unit's penalty", "M|BST|3|FFFFFFFF|", 30000, 30000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (bool flushed : {false, true}) {
            SCOPED_TRACE(flushed ? "flushed" : "played");
            ASSERT_NO_FATAL_FAILURE(standUnits());
            PlayerRecord.timeLeft = r.timeLeft;
            if (flushed) {
                flushMovie(r.text);
            } else {
                EXPECT_LE(playMovie(r.text), 1200) << "the movie ends";
                EXPECT_EQ(getBattleUnit(getActiveUnit(0))->timePenaltyRead, r.text[6] == '0' ? 1 : 0)
                    << "the own unit's penalty was shown";
            }
            EXPECT_EQ(PlayerRecord.timeLeft, r.wantLeft);
            KillAllActions();
            RunActions();
        }
    }
}

} // namespace
