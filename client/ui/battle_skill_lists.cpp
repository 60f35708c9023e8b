/*
 * Opens the skill window in one of its battle modes and steps back out of it. Each opener stores
 * the caller's callback before it opens the window, so the choice already has somewhere to go.
 */
#include "ui/battle_skill_lists.h"

#include "battle/battle_commands.h"
#include "model/game_model.h"
#include "ui/skill_window.h"
#include "ui/window_manager.h"

void openSkillWindowForBattle(SkillChosenCallback chosen)
{
    SkillChosen = chosen;
    openSkillWindowInMode(SKILL_MODE_BATTLE_LIST, -1, &CommandInput.skillListOpening);
}

void openSkillLevelsForBattle(int skill, SkillChosenCallback chosen)
{
    SkillChosen = chosen;
    // A skill outside 0 to MAX_SKILLS - 1 is passed on as -1.
    openSkillWindowInMode(SKILL_MODE_BATTLE_LEVELS, skill >= 0 && skill < MAX_SKILLS ? skill : -1,
                          &CommandInput.skillListOpening);
}

void openPetTechniqueList(TechniqueChosenCallback chosen)
{
    TechniqueChosen = chosen;
    openSkillWindowInMode(SKILL_MODE_PET_TECHNIQUES, -1, &CommandInput.techniqueListOpening);
}

void openUnitTechniqueList(TechniqueChosenCallback chosen)
{
    TechniqueChosen = chosen;
    openSkillWindowInMode(SKILL_MODE_UNIT_TECHNIQUES, -1, &CommandInput.techniqueListOpening);
}

// The level list goes back to the battle skill list with its skill kept and returns 0, as the
// window stays open; the lists themselves request the close and return 1.
int closeSkillWindowOrBack(void)
{
    WindowInstance* w = findOpenWindow(WINDOW_SKILL_WINDOW);
    if (w == nullptr)
        return 0;
    switch (SkillWindowMode) {
    case SKILL_MODE_LIST:
    case SKILL_MODE_BATTLE_LIST:
    case SKILL_MODE_PET_TECHNIQUES:
    case SKILL_MODE_UNIT_TECHNIQUES:
        w->flags |= WINDOW_CLOSE_REQUEST;
        return 1;
    case SKILL_MODE_BATTLE_LEVELS:
        setUpSkillWindowMode(SKILL_MODE_BATTLE_LIST, SkillWindowState.skill);
        return 0;
    default:
        return 0;
    }
}

