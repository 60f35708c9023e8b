// The battle acts' fixture: one unit at position 0 and a target at
// position 10 on the sample set's battle kit (motions of known length).
#pragma once

#include "base/action.h"
#include "battle/battle_acts.h"
#include "battle/battle_units.h"
#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "gfx/sprmgr.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>

enum {
    UNIT_POS = 0,
    TARGET_POS = 10,
    EMPTY_POS = 5,
    AFTER = ACT_STAND,      // queued after the act under test: never ends
};

class Acts : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
        ASSERT_EQ(InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]), ANIME_INIT_OK);
        openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
        freshUnits();
    }
    // The unit and its target made afresh, in an empty table.
    void freshUnits()
    {
        EndActionList();
        InitActionList();
        initBattleUnits();
        a = unitAt(UNIT_POS);
        t = unitAt(TARGET_POS);
        u = getBattleUnit(a);
        tu = getBattleUnit(t);
    }
    static Action* unitAt(int position)
    {
        Action* x = createBattleUnit(position);
        EXPECT_NE(x, nullptr);
        setActiveUnit(position, x);
        BattleUnit* b = getBattleUnit(x);
        b->actRead = 0;
        b->actWrite = -1;
        b->actQueue[0] = 0;
        b->actQueue[1] = -1;
        b->targets[0].position = -1;
        b->targets[1].position = -1;
        b->timePenaltyCount = 0;
        return x;
    }
    // The unit's queue holds these acts from slot 0 on; the one at slot
    // `current` is playing.
    void queue(Action* x, std::initializer_list<int> acts, int current = 0)
    {
        BattleUnit* b = getBattleUnit(x);
        b->actRead = 0;
        b->actWrite = -1;
        b->actQueue[0] = -1;
        for (int act : acts)
            pushAct(nullptr, x, act);
        b->actRead = current;
        resumeCurrentAct(x);
    }
    static void place(Action* x, float px, float py)
    {
        x->posX = px;
        x->posY = py;
        x->x = (int)px;
        x->y = (int)py;
    }
    // Frames until the act is no longer current (limit + 1 when it stays).
    int framesUntilEnd(int act, int limit = 400)
    {
        for (int n = 1; n <= limit; ++n) {
            battleUnitProc(a);
            if (u->act != act)
                return n;
        }
        return limit + 1;
    }
    Action* a = nullptr;
    Action* t = nullptr;
    BattleUnit* u = nullptr;
    BattleUnit* tu = nullptr;
};
