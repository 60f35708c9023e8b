/*
 * Scans PetRecord from index 0 upward, so the lowest matching index wins.
 */
#include "battle/battle_pet.h"

#include "model/game_model.h"

enum { PET_STATE_IN_BATTLE = 2 };

int findBattlePet(void)
{
    for (int i = 0; i < MAX_PETS; ++i)
        if (PetRecord[i].present == 1 && PetRecord[i].state == PET_STATE_IN_BATTLE)
            return i;
    return -1;
}
