// The pet pages: the ability page (16), the detail page (17) and the skill
// page (18) show the pet of the pet list's selected row, one page at a time
// at one place, with tabs between them, the pet's name line with a rename
// button, a button that puts the pet on the ground and arrows that step
// through the pets. The server's pet messages rebuild the open page.
#pragma once

#include "model/game_model.h"
#include "ui/text_field_place.h"
#include "ui/window_controls.h"

#include <array>

struct TextInputBox;

enum {
    PET_PAGE_X = 365,
    PET_PAGE_Y = 83,
    PET_NAME_BYTES = 16,
    PET_KN_BYTES = 256,
    PET_PAGE_COMMON = 9,   // name box, close, three tabs, rename, ground, previous, next
    PET_C_NAME_BOX = 0,
    PET_C_CLOSE = 1,
    PET_C_TAB_ABILITY = 2,
    PET_C_TAB_DETAIL = 3,
    PET_C_TAB_SKILL = 4,
    PET_C_RENAME = 5,
    PET_C_GROUND = 6,
    PET_C_PREVIOUS = 7,
    PET_C_NEXT = 8,
    // Page 16.
    ABILITY_NAME_LINE = 9,
    ABILITY_LEVEL = 10,
    ABILITY_EXPERIENCE = 11,
    ABILITY_LP = 12,
    ABILITY_FP = 13,
    ABILITY_RACE = 14,
    ABILITY_LOYALTY = 15,
    ABILITY_SLOTS = 16,
    ABILITY_INJURY = 17,
    ABILITY_FIGURE = 18,
    ABILITY_BARS = 19,   // element e, piece k at 19 + 10e + k
    ABILITY_TURNER = 59,
    ABILITY_PAGE_NUMBER = 60,
    PET_ABILITY_CONTROLS = 65,
    // Page 17.
    DETAIL_STAT_FIRST = 9,   // button 9 + k for base stat k + 1
    DETAIL_NAME_LINE = 14,
    DETAIL_LEVEL = 15,
    DETAIL_LP = 16,
    DETAIL_FP = 17,
    DETAIL_POINTS = 18,
    DETAIL_BASE_FIRST = 19,
    DETAIL_LOYALTY = 24,
    DETAIL_SLOTS = 25,
    DETAIL_SECOND_FIRST = 26,   // entries 0-9 of the second value group
    DETAIL_FIRST_FIRST = 36,    // entries 0-4 of the first value group
    DETAIL_PAGE_NUMBER = 41,
    PET_DETAIL_CONTROLS = 46,
    // Page 18.
    PET_SKILL_UP = 9,
    PET_SKILL_DOWN = 10,
    PET_SKILL_NAME_LINE = 11,
    PET_SKILL_PAGE_NUMBER = 12,
    PET_SKILL_NAME_FIRST = 13,
    PET_SKILL_COST_FIRST = 23,
    PET_SKILL_LINE_FIRST = 33,
    PET_SKILL_ROW_FIRST = 37,
    PET_SKILL_CONTROLS = 51,
    PET_SKILL_DRAG_KIND = 11,
    PET_SKILL_ROW_GRAPHIC = 243127,
};

extern const std::array<ControlDef, PET_ABILITY_CONTROLS> PetAbilityControls;
extern const std::array<ControlDef, PET_DETAIL_CONTROLS> PetDetailControls;
extern const std::array<ControlDef, PET_SKILL_CONTROLS> PetSkillControls;

extern int shownPetRow;
extern char PetShownName[PET_NAME_BYTES + 1];
extern TextFieldDef PetNameField;
extern TextInputBox PetNameBox;
extern int petKeySnapshot[5];
extern int petSkillDragging;
extern int petSkillDragFrom;
extern int petSkillDragTo;
// The skill page's cost digits of each technique.
extern char PetCostText[MAX_PET_TECHNIQUES][8];

int updatePetAbilityWindow(int arg);
int updatePetDetailWindow(int arg);
int updatePetSkillWindow(int arg);
int drawPetSkillWindow(int arg);

void clearPetWindowsDirty(void);
int arePetWindowsDirty(void);
void snapshotPetKeys(void);
int petKeysChanged(void);
void refreshPetNameText(void);
void loadPetNameBox(int pet);
// The open pet page's id, 0 when none is open.
int openPetPageId(void);
// The pet pages' own state at entry into the game.
void resetPetPages(void);

// Asks the server to rename a pet ("KN"): the new name goes as one field,
// escaped into at most PET_KN_BYTES bytes of text, the terminator apart.
// Both window sets' rename buttons send through it.
void sendPetRename(int pet, const char* name);

// The stat button rule: 1 when base stat k (0-4) of the pet may take a
// point.
int canRaisePetStat(int pet, int k);
// The injury icon graphic of an injury value.
int petInjuryIcon(int injury);
// The previous (-1) or next (+1) row from row with a present pet, at most
// six steps.
int stepPetRow(int row, int step);

int focusPetNameField(int controlIndex, unsigned bits);
int handlePetPageTab(int controlIndex, unsigned bits);
int handlePetAbilityControl(int controlIndex, unsigned bits);
int handlePetDetailControl(int controlIndex, unsigned bits);
int handlePetSkillControl(int controlIndex, unsigned bits);
int handlePetSkillRow(int controlIndex, unsigned bits);

void startPetSkillDrag(int row);
int petSkillDragProc(int event, unsigned mouseBits, int value);
void drawPetSkillDrag(void);
