/*
 * Defines the shared bank tables, which start zeroed, without used rows.
 */
#include "ui_npc/bank_data.h"

BankColumn BankColumns[BANK_COLUMNS];
StoredPetRecord StoredPets[BANK_PET_ROWS];
int storedGold;
