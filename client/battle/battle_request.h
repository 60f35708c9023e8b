// The battle request written by the battle-start message.
#pragma once

struct BattleRequestData {
    int requested;       // 1: a battle is to start
    int encounterType;
    int type2;           // 1 only for encounter type 2
    int background;      // graphic number of the battle background
};
extern BattleRequestData BattleRequest;
