#include "ui/battle_skill_lists.h"

#include "base/stand_in_calls.h"

// Stand-ins until the skill window is built: nothing opens and the window
// counts as closed, so a chosen skill unchooses itself and a pet's command
// ends by the time limit.
void openSkillWindowForBattle(SkillChosenCallback)
{
    noteStandInCall("openSkillWindowForBattle");
}

void openSkillLevelsForBattle(int, SkillChosenCallback)
{
    noteStandInCall("openSkillLevelsForBattle");
}

int closeSkillWindowOrBack(void)
{
    noteStandInCall("closeSkillWindowOrBack");
    return 1;
}

void openPetTechniqueList(TechniqueChosenCallback)
{
    noteStandInCall("openPetTechniqueList");
}

void openUnitTechniqueList(TechniqueChosenCallback)
{
    noteStandInCall("openUnitTechniqueList");
}
