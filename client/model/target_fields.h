// The target flags and FP costs the battle's commands read from the game
// model's records, in one place. The record layouts name most fields only by
// their wire numbers; where the descriptions of the records say which field
// carries a value it is read from there, and the remaining choices are marked
// as such, each with its reason.
#pragma once

#include "model/game_model.h"

// A skill technique's target flags (0 outside the tables or for an unused
// record).
int skillTechniqueTargetFlags(int skill, int technique);
// A pet technique's target flags and FP cost.
int petTechniqueTargetFlags(const PetTechniqueRecord* t);
int petTechniqueFpCost(const PetTechniqueRecord* t);
// An item's target flags (0 for an empty slot or one outside the table).
int itemTargetFlags(int slot);
