/*
 * Storage for the battle result and duel record, zero until written.
 */
#include "battle/battle_result.h"

int AfterBattleRequest;
BattleResultData BattleResult;
int DuelRecord[2];
