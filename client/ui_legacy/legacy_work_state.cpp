/*
 * Resolves the older work windows' chosen display position through its order key to a record
 * index, rejecting unused or unnamed entries.
 */
#include "ui_legacy/legacy_work_state.h"

#include "model/game_model.h"

int chosenSkillSlot;
int workRequestSent;

int legacyChosenSkill(void)
{
    if (chosenSkillSlot < 0 || chosenSkillSlot >= MAX_SKILLS)
        return -1;
    const OrderKey& key = SkillOrderKeys[chosenSkillSlot];
    if (!key.used || key.row < 0 || key.row >= MAX_SKILLS || SkillRecord[key.row].name[0] == '\0')
        return -1;
    return key.row;
}
