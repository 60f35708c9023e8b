#include "ui/bottom_bar_calls.h"

#include "base/stand_in_calls.h"

namespace {

// Stand-ins until the skill window and the battle command bar exist.
void openSkillWindowStandIn(void)
{
    noteStandInCall("openSkillWindow");
}

void openBattleSkillListStandIn(void)
{
    noteStandInCall("openBattleSkillList");
}

void openBattleItemWindowStandIn(void)
{
    noteStandInCall("openBattleItemWindow");
}

void openBattlePetWindowStandIn(void)
{
    noteStandInCall("openBattlePetWindow");
}

int canOpenBattleSkillListStandIn(void)
{
    noteStandInCall("canOpenBattleSkillList");
    return standInResult("canOpenBattleSkillList", 0);
}

int canOpenBattleItemWindowStandIn(void)
{
    noteStandInCall("canOpenBattleItemWindow");
    return standInResult("canOpenBattleItemWindow", 0);
}

int canOpenBattlePetWindowStandIn(void)
{
    noteStandInCall("canOpenBattlePetWindow");
    return standInResult("canOpenBattlePetWindow", 0);
}

const BottomBarCallsData StandIns = {
    openSkillWindowStandIn,         openBattleSkillListStandIn,     openBattleItemWindowStandIn,
    openBattlePetWindowStandIn,     canOpenBattleSkillListStandIn,  canOpenBattleItemWindowStandIn,
    canOpenBattlePetWindowStandIn,
};

} // namespace

BottomBarCallsData BottomBarCalls = StandIns;

void resetBottomBarCalls(void)
{
    BottomBarCalls = StandIns;
}
