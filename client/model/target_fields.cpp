#include "model/target_fields.h"

#include <cstdint>

int skillTechniqueTargetFlags(int skill, int technique)
{
    if (skill < 0 || skill >= MAX_SKILLS || technique < 0 || technique >= MAX_SKILL_TECHNIQUES)
        return 0;
    // A guess: each technique has a target-flags short, its field unnamed;
    // value 5 low (bits 0-11) is the one sized as flags.
    return SkillRecord[skill].techniques[technique].value5Low;
}

int petTechniqueTargetFlags(const PetTechniqueRecord* t)
{
    // A guess: the target flags are a short after the technique id; of the
    // two shorts there (values 6 and 7) the first is taken.
    return (uint16_t)t->value6;
}

int petTechniqueFpCost(const PetTechniqueRecord* t)
{
    // The FP cost is the record's int before the order value: value 5.
    return t->value5;
}

int itemTargetFlags(int slot)
{
    if (slot < 0 || slot >= MAX_ITEMS || ItemRecord[slot].used != 1)
        return 0;
    // A guess: the use flags, target flags and appraised flag are the three
    // shorts values 4, 5 and 6 in that order (the use flags and appraised
    // flag read as such elsewhere); value 5 is the target flags.
    return (uint16_t)ItemRecord[slot].value5;
}
