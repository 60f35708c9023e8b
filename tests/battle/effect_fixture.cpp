/*
 * Builds a small battle without a running client and lets a test step it by hand. SetUp loads
 * graphics, animation and coordinate data, then empties the Action list and the unit table, which
 * unitAt fills. run advances that list, and effects and liveCount walk it between its head and
 * tail sentinels.
 */
#include "effect_fixture.h"

#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "sample_data.h"

#include <gtest/gtest.h>

void EffectWorld::SetUp()
{
    ClientTest::SetUp();
    ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
    ASSERT_EQ(InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]), ANIME_INIT_OK);
    openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
    InitActionList();
    initBattleUnits();
}

Action* EffectWorld::unitAt(int position, int graphic)
{
    Action* a = createBattleUnit(position);
    if (a == nullptr)
        return nullptr;
    setActiveUnit(position, a);
    BattleUnit* u = getBattleUnit(a);
    a->posX = (float)u->homeX;
    a->posY = (float)u->homeY;
    a->x = u->homeX;
    a->y = u->homeY;
    a->animId = graphic;
    a->dir = 3;
    // The fixture's units stand still: no acts are played.
    a->callback = battleUnitProc;
    u->actRead = 0;
    u->actWrite = -1;
    u->actQueue[0] = 0;
    u->actQueue[1] = -1;
    u->targets[0].position = -1;
    u->timePenaltyCount = 0;
    stepBattleAnimation(a, 0);
    return a;
}

void EffectWorld::run(int n)
{
    for (int i = 0; i < n; ++i)
        RunActions();
}

std::vector<Action*> EffectWorld::effects(void)
{
    std::vector<Action*> r;
    // A dead Action stays linked until a later pass frees it, so it is skipped here; units are
    // told apart by having a BattleUnit.
    for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
        if (!a->dead && getBattleUnit(a) == nullptr)
            r.push_back(a);
    return r;
}

int EffectWorld::liveCount(void)
{
    int n = 0;
    for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
        if (!a->dead)
            ++n;
    return n;
}
