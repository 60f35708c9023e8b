// The battle request written by the battle-start message.
#pragma once

struct BattleRequestData {
    int requested;       // 1: a battle is to start
    int encounterType;
    int background;      // graphic number of the battle background
};
extern BattleRequestData BattleRequest;
// 1 in a duel (encounter type 2): the round shows under the countdown and
// element marks follow the duel's title option.
extern int duelFlag;
