/*
 * Holds the table of functions through which the bottom bar reaches windows it doesn't open
 * itself. The battle entries start as functions that only note their name, until other code
 * assigns its own to BottomBarCalls.
 */
#include "ui/bottom_bar_calls.h"

#include "base/stand_in_calls.h"
#include "ui/skill_window.h"

namespace {

// Stand-ins until the battle command bar exists.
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
    // The default answer is 0, so the bar treats the choice as not available.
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

// The entries are positional and must keep the field order of BottomBarCallsData. The first is the
// real openSkillWindow, which a reset therefore keeps working.
const BottomBarCallsData DefaultCalls = {
    openSkillWindow,                openBattleSkillListStandIn,     openBattleItemWindowStandIn,
    openBattlePetWindowStandIn,     canOpenBattleSkillListStandIn,  canOpenBattleItemWindowStandIn,
    canOpenBattlePetWindowStandIn,
};

} // namespace

BottomBarCallsData BottomBarCalls = DefaultCalls;

void resetBottomBarCalls(void)
{
    BottomBarCalls = DefaultCalls;
}
