// The older skill master's windows: the menu (kind 55), learning the
// offered skill (56), forgetting one (57), and the four steps of a pet
// lesson: the pet-skill list (58), the pet (59), the slot (60) and the
// confirmation (61). They read the live skill master's state and the shared
// server texts, and answer with WN.
#pragma once

#include "base/action.h"
#include "ui_legacy/legacy_frame.h"
#include "ui_npc/skill_master_state.h"

enum {
    PET_SKILL_RECORDS = 16,
    PET_SKILL_PAGE_ROWS = 8,
    PET_SKILL_PAGES = PET_SKILL_RECORDS / PET_SKILL_PAGE_ROWS,
    // petSkillMessage: which four lines the list shows.
    PET_SKILL_MESSAGE_OFFER = 0,
    PET_SKILL_MESSAGE_NO_GOLD = 1,
    PET_SKILL_MESSAGE_NO_PET = 2,
    SKILL_MASTER_FIGURE_LAYER = 221,
    LEGACY_PET_SLOT_ROWS = 10,
};

void runLegacySkillMasterMenu(int open);    // 55
void runLegacySkillLearn(int open);         // 56
void runLegacySkillForget(int open);        // 57
void runLegacyPetSkillList(int open);       // 58
void runLegacyPetChoice(int open);          // 59
void runLegacyPetSlotChoice(int open);      // 60
void runLegacyPetLessonConfirm(int open);   // 61

// An animated figure of the graphic at (x, y) on the figures' layer.
Action* createSkillMasterFigure(int graphic, int x, int y);

// The pet-skill list of a lesson, eight records a page, and the lesson's
// choices so far. An opener fills the list, its page count and the figure.
extern SkillMasterLearnEntry LegacyPetSkills[PET_SKILL_RECORDS];
extern int petSkillPage;
extern int petSkillPageCount;
extern int chosenPetSkill;     // the row within the page picked in kind 58
extern int chosenLessonPet;    // the pet position picked in kind 59
extern int chosenLessonSlot;   // the slot picked in kind 60
extern int petSkillMessage;
extern int petLessonFigureGraphic;

extern LegacyFrame SkillMasterMenuFrame;
extern LegacyFrame SkillLearnFrame;
extern LegacyFrame SkillForgetFrame;
extern LegacyFrame PetSkillListFrame;
extern LegacyFrame PetChoiceFrame;
extern LegacyFrame PetSlotChoiceFrame;
extern LegacyFrame PetLessonConfirmFrame;
// The figure each window holds while it is shown (55, 56, 57, 58, 59, 60).
extern ActionHandle skillMasterFigures[6];

// The page count the list can show: at least 1, at most the table's pages.
int petSkillPagesShown(void);
// The record picked in kind 58, or null when the pick is outside the list
// or the record is not in use.
const SkillMasterLearnEntry* chosenPetSkillRecord(void);
// The pet picked in kind 59, or null when outside the table or not in use.
const SkillMasterPetEntry* chosenLessonPetRecord(void);
// The chosen pet's slot count, kept within the slot table (0 without a pet).
int lessonSlotCount(void);
