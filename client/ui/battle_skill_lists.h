// The skill window's lists during a battle: the battle skills with their
// levels, the battle pet's techniques and the techniques of the pet that
// the ridden own unit carries. Each reports the choice to its callback.
#pragma once

typedef void (*SkillChosenCallback)(int skill, int technique);
typedef void (*TechniqueChosenCallback)(int technique);

void openSkillWindowForBattle(SkillChosenCallback chosen);
void openSkillLevelsForBattle(int skill, SkillChosenCallback chosen);
// Goes back one level or closes the window; 1 when it closed.
int closeSkillWindowOrBack(void);
void openPetTechniqueList(TechniqueChosenCallback chosen);
void openUnitTechniqueList(TechniqueChosenCallback chosen);
