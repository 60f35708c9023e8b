// The windows the bottom bar's buttons reach that are built elsewhere: the
// skill window, and in battle the command bar's skill list, item window and
// pet window with the tests whether it can offer them now. Each entry starts
// as a stand-in that records its call (it opens nothing and offers
// nothing); the owners of those windows set their own functions here
// (installClientHooks).
#pragma once

struct BottomBarCallsData {
    void (*openSkillWindow)(void);
    void (*openBattleSkillList)(void);
    void (*openBattleItemWindow)(void);
    void (*openBattlePetWindow)(void);
    int (*canOpenBattleSkillList)(void);
    int (*canOpenBattleItemWindow)(void);
    int (*canOpenBattlePetWindow)(void);
};
extern BottomBarCallsData BottomBarCalls;

// Every entry back to its stand-in.
void resetBottomBarCalls(void);
