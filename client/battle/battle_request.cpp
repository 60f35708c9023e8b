/*
 * Storage for the battle request and duel flag, zero at program start.
 */
#include "battle/battle_request.h"

BattleRequestData BattleRequest;
int duelFlag;
