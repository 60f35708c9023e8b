// The older item-skill and craft windows: repair, appraisal and engraving
// on a bag item (kinds 33, 32, 31), crafting from a recipe (28, 27, 26, 25)
// and gem insertion (30, 29), with the rules they check before a work
// request goes out and the texts those requests carry.
#pragma once

#include "base/action_handles.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "ui_legacy/legacy_frame.h"
#include "ui_legacy/legacy_work_state.h"

#include <cstdint>

enum {
    LEGACY_BAG_CELLS = 20,
    ITEM_SKILL_MODE_REPAIR = 0,
    ITEM_SKILL_MODE_APPRAISE = 1,
    ITEM_SKILL_MODE_ENGRAVE = 2,
    ENGRAVING_NAME_BYTES = 16,
    SHOWN_TARGET_NAME_SIZE = 64,
    CRAFT_TEXT_SIZE = 96,
    RECIPE_PAGE_ROWS = 8,
    GEM_WORK_TIME = 8000,
    GEM_MATERIAL_ENTRY = 5,
    MATERIALS_REGISTERED = 4,
    // Results of the material checks.
    MATERIALS_SHORT = 1,
    MATERIALS_WRONG = 2,
    MATERIALS_MISSING = 3,
    // craftState beyond the check results.
    CRAFT_WORKING = 5,
    CRAFT_SENT = 6,
    CRAFT_FP_SHORT = 7,
    // gemState beyond the check results.
    GEM_FP_SHORT = 5,
    GEM_WORKING = 6,
    GEM_SENT = 7,
    // itemSkillState.
    ITEM_SKILL_PICK = 0,
    ITEM_SKILL_NO_TARGET = 1,
    ITEM_SKILL_COST = 2,
    ITEM_SKILL_FP_SHORT = 3,
    ITEM_SKILL_APPRAISED = 4,
    ITEM_SKILL_UNAPPRAISED_REPAIR = 5,
    ITEM_SKILL_ENGRAVED = 6,
    ITEM_SKILL_REPAIRING = 7,
    ITEM_SKILL_APPRAISING = 8,
    ITEM_SKILL_WRONG_SKILL = 10,
    ITEM_SKILL_NOT_REPAIRABLE = 11,
    ITEM_SKILL_APPRAISE_LEVEL = 12,
    ITEM_SKILL_REPAIR_LEVEL = 13,
    ITEM_SKILL_NOT_ENGRAVABLE = 14,
    ITEM_SKILL_UNAPPRAISED_ENGRAVE = 15,
    ITEM_SKILL_STATES = 16,
};

void itemSkillResultProc(int open);   // 33
void engravingNameProc(int open);     // 32
void itemTargetChoiceProc(int open);  // 31
void craftResultProc(int open);       // 28
void craftMaterialProc(int open);     // 27
void craftRecipeProc(int open);       // 26
void recipeListProc(int open);        // 25
void gemMaterialProc(int open);       // 30
void gemInsertProc(int open);         // 29

void onItemTargetOpen(void);
void onCraftMaterialOpen(void);
void onCraftRecipeOpen(void);
void onGemMaterialOpen(void);
void onGemInsertOpen(void);

// Item skills: the target's bag cell (-1 none), the skill's kind code and
// action (ITEM_SKILL_MODE_*), the message state and the work timer.
extern int itemSkillTarget;
extern int itemSkillKind;
extern int itemSkillMode;
extern int itemSkillState;
extern uint32_t itemSkillWorkStart, itemSkillWorkTime;
extern char engravingName[ENGRAVING_NAME_BYTES + 1];
extern char shownTargetName[SHOWN_TARGET_NAME_SIZE];
extern int shownTargetGraphic;
extern TextInputBox EngravingNameBox;
extern uint8_t engravingBoxStarted;
// The item target choice: the cell under the mouse in the last frame and
// its popup's description page.
extern int itemTargetCell;
extern int itemTargetPage;

// Crafting and gems: the recipe list page, the chosen bag cells of the two
// choice windows and their states, and the work timers.
extern int recipeListPage;
extern uint8_t craftMaterialChosen[LEGACY_BAG_CELLS];
extern int craftState;
extern uint8_t gemMaterialChosen[LEGACY_BAG_CELLS];
extern int gemState;
extern uint32_t craftWorkStart, craftWorkTime, gemWorkStart, gemWorkTime;
// The counts shown beside the six material entries (Production.slots holds
// their bag rows and icons).
extern int productionMaterialCount[6];

extern LegacyFrame ItemSkillResultFrame;
extern LegacyFrame EngravingNameFrame;
extern LegacyFrame ItemTargetFrame;
extern LegacyFrame CraftResultFrame;
extern LegacyFrame CraftMaterialFrame;
extern LegacyFrame CraftRecipeFrame;
extern LegacyFrame RecipeListFrame;
extern LegacyFrame GemMaterialFrame;
extern LegacyFrame GemInsertFrame;

// The chosen recipe of the skill, null when the skill or index is out of
// range or the recipe is absent.
const RecipeRecord* legacyChosenRecipe(void);
// The count the chosen recipe needs of an item id, 0 when it needs none.
int legacyRecipeIngredientCount(int id);
// 1 refused (itemSkillState set), 0 accepted.
int checkItemSkillTarget(int requiredFp, int skill);
// The TU for an engraving; closes kind 31.
void sendLegacyEngraving(void);
// The engraving name without blanks (" " and the double-byte A1 A1) into
// out; 1 when nothing but blanks was left.
int stripEngravingBlanks(const char* text, char* out, int outSize);
int checkRecipeMaterials(void);
int checkLegacyMaterialChoice(void);
// The two registered gem materials into the entries: the gem into 5, the
// other into 0, each with a count of 1.
void fillGemMaterials(void);
void fillProductionMaterials(void);
void clearProductionMaterials(void);
int countCraftMaterials(void);
void clearCraftMaterials(void);
int countRecipePages(int skill);
// The TU texts of crafting and gem insertion.
void buildCraftText(char* out, int outSize);
void buildGemText(char* out, int outSize);
// The messages of the three states (CP949), "" for a state without one.
void itemSkillStateText(char* out, int outSize, int state, int skillKind, int requiredFp);
// The choose message last shown: an unknown skill code keeps it.
extern const char* itemSkillPickText;
const char* craftStateText(int state);
const char* gemStateText(int state);
// The work poses of kinds 31, 26 and 29.
void startItemSkillPose(void);
void startCraftPose(void);
void startGemPose(void);
// The work time: (draw % 6 + 3 x factor + 5) seconds, in ms.
uint32_t legacyWorkTime(int factor);
// The work pose ends: AC '>' with the player's cell, the flag cleared and,
// when it was set, slot 7's extra busy count freed.
void endLegacyWorkAction(void);
// The nested close rule: while keep holds nothing; else a sent request is
// consumed, or a held work pose is ended.
void closeWorkRequest(int keep);

// The six material entries in their cells (kinds 26 and 29).
void drawProductionMaterialCells(const LegacyFrame& f);
// The material choice windows' drag source and popup page (for tests).
extern int craftDragSource, gemDragSource;
// One material choice window: its frame, chosen cells, state and drag
// source, and its own drag icon, hovered cell and popup page.
struct MaterialChoice {
    LegacyFrame* frame;
    uint8_t* chosen;
    int* state;
    int* dragSource;
    int dragIcon;
    int hovered;
    int page;
    int gem;   // 1 for kind 30
};
extern MaterialChoice CraftMaterialChoice;
extern MaterialChoice GemMaterialChoice;

// The pose objects of kinds 31, 26 and 29 and the previews of 33 and 28.
extern ActionHandle itemSkillPose, craftPose, gemPose, itemSkillPreview, craftPreview;

// The bag grid of kinds 31, 27 and 30: the cell 0-19 under the screen
// point, -1 none.
int legacyBagCellAt(const LegacyFrame& f, int x, int y);
// The bag item of a cell 0-19, null for another cell or an empty slot.
const ItemRecordData* legacyBagItem(int cell);
// Draws the grid: icons and counts, the box of the hovered cell, the
// chosen marks (a cell list of 20 flags, or the one chosen cell when the
// list is null) and the drag source.
void drawLegacyBagGrid(const LegacyFrame& f, int hovered, const uint8_t* chosen, int chosenCell, int dragSource);
// The hint of a bag item with its name marks ("[kok]", "[han]"); 0 when the
// item has neither mark.
int setMarkedItemHint(const ItemRecordData& item);
