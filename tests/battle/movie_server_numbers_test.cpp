// Movies of the server's numbers at the ends of their range, played on
// units through the sequencer and the units' acts (without drawing frames):
// every sum of such numbers saturates or is kept within its bounds, the
// movie ends, and LP, the running totals and the time limit hold the values
// named. Time penalties are read unsigned, both when played and when
// flushed at the battle's end; points the server gives stay within their
// maximum.
#include "movie_on_units.h"

#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_status.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/effect_marks.h"
#include "model/game_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each row stopped the sanitizer build where a server's number was added
// unbounded. After the movie: LP and FP of every unit within 0..maximum,
// the unit named with the LP it holds, and the saturated total a unit's
// target record keeps.
TEST_F(MovieOnUnits, SumsOfServerNumbersSaturateAndTheMovieEnds)
{
    struct Row {
        const char* what;
        const char* text;
        int position;       // the unit whose LP is named
        int wantLp;
        int recordUnit;     // the unit whose record keeps a total (-1: none)
        int recordIndex;
        int wantValue;
    } rows[] = {
        {"combo total of two large values", "M|CMB|A|0|0|BBBBBBBB|1|0|BBBBBBBB|FF|END|", 0, 100, 1, 0, INT_MIN},
        {"multi-target answer total", "M|SKL|775|||||1000B|7F770000||10000|F70000", 0, 100, 0, 3, INT_MAX},
        {"chat balloon countdown from INT_MIN", "M|CHT|0|4|0|80000000|Hi|END|", 0, 100, -1, 0, 0},
        {"LP gain of an item: a gain, read unsigned", "M|ITMt||BM|DN|BBBBBBBB", 0, 100, -1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(standUnits());
        EXPECT_LE(playMovie(r.text, 3000), 3000) << "the movie ends";
        ASSERT_NO_FATAL_FAILURE(expectPointsInRange());
        EXPECT_EQ(getActiveUnit(r.position)->lp, r.wantLp);
        if (r.recordUnit >= 0) {
            EXPECT_EQ(getBattleUnit(getActiveUnit(r.recordUnit))->targets[r.recordIndex].value, r.wantValue);
        }
        KillAllActions();
        RunActions();
    }
}

// LP and FP a server's text gives a unit (a look change, a new unit, a
// ride pair's records) are kept as the unit shows them: the maxima read
// unsigned, the points within 0..their maximum.
TEST_F(MovieOnUnits, PointsAServerGivesAreKeptWithinTheirMaximum)
{
    struct Row {
        const char* what;
        const char* text;
        int position;   // the unit whose points are named
        int lp, maxLp, fp, maxFp;
    } rows[] = {
        {"look change: LP above its maximum", "M|CBC|0|18894|C8|64|3C|32|0|0|", 0, 100, 100, 50, 50},
        {"look change: maxima past INT_MAX", "M|CBC|0|18894|5|FFFFFFFF|32|80000000|0|0|", 0, 5, INT_MAX, 50, INT_MAX},
        {"look change: LP of FFFFFFFF read unsigned", "M|CBC|0|18894|FFFFFFFF|64|0|32|0|0|", 0, 100, 100, 0, 50},
        {"partner sent out with LP above its maximum", "M|MON|0|1|0|Pet|18894|1|C8|64|32|10|0|", 5, 100, 100, 16, 16},
        {"extra unit with LP above its maximum", "M|GMN|32|1|0|0|0|Ex|18894|1|C8|64|32|32|0|", 20, 100, 100, 50, 50},
        {"ride pair whose mount record's LP is above its maximum",
         "M|RID|0|B|10|0|R|1|2|3|4|5|6|7|2|M|1|2|354|0|0|6|0|", -1, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(standUnits());
        EXPECT_LE(playMovie(r.text, 3000), 3000) << "the movie ends";
        ASSERT_NO_FATAL_FAILURE(expectPointsInRange());
        if (r.position >= 0) {
            Action* a = getActiveUnit(r.position);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->lp, r.lp);
            EXPECT_EQ(a->maxLp, r.maxLp);
            EXPECT_EQ(a->fp, r.fp);
            EXPECT_EQ(a->maxFp, r.maxFp);
        }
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
                // The countdown shows the penalty as a positive number.
                bool minus = false, digits = false;
                auto look = [&] {
                    for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next) {
                        minus = minus || (!x->dead && x->graphic == DIGIT_MINUS_GLYPH);
                        digits = digits || (!x->dead && x->graphic >= DIGIT_GLYPH_BASE && x->graphic <= DIGIT_GLYPH_BASE + 9);
                    }
                };
                EXPECT_LE(playMovie(r.text, 1200, look), 1200) << "the movie ends";
                EXPECT_TRUE(digits);
                EXPECT_FALSE(minus);
            }
            EXPECT_EQ(PlayerRecord.timeLeft, r.wantLeft);
            KillAllActions();
            RunActions();
        }
    }
}

} // namespace
