// Movies played on units without drawing frames: the battle harness's
// client with units on all twenty places from a status text, and the movie
// text run as battle sub-state 6 runs it, through the sequencer, the
// commands' tasks and the units' acts.
#pragma once

#include "battle_harness.h"

#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_status.h"
#include "battle/battle_units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

class MovieOnUnits : public BattleHarness {
protected:
    // Units on all twenty places (the status text's defaults: LP 100 of 100,
    // FP 50 of 50, graphic 100500), standing where they belong; the own
    // unit at 0, with graphic0.
    void standUnits(uint32_t graphic0 = 100500)
    {
        std::vector<BattleStatusRecord> records;
        for (int p = 0; p < 20; ++p) {
            BattleStatusRecord r;
            r.position = p;
            r.name = "U" + std::to_string(p);
            r.graphic = p == 0 ? graphic0 : r.graphic;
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
    // or limit + 1 when the movie has not ended; eachFrame runs after each.
    int playMovie(const std::string& text, int limit = 1200, const std::function<void()>& eachFrame = {})
    {
        createBattleMovieController();
        snprintf(movieText, sizeof movieText, "%s", text.c_str());
        mainCursor = 2;
        setGameModeStep(GAME_MODE_BATTLE, BATTLE_STEP_MOVIE);
        for (int n = 1; n <= limit; ++n) {
            RunActions();
            if (eachFrame)
                eachFrame();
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
