// The production window (window 11): the work bench of the craft, decorate
// and item-work skills. Materials or one base item come from the bag shown
// beside them, the own figure works until a timer runs out, the work request
// ("TU") goes to the server and its answer shows in the same window.
#pragma once

#include "input/text_input.h"
#include "ui/window_controls.h"
#include "ui/work_figure.h"

#include <cstdint>

enum {
    PRODUCTION_WINDOW_CONTROLS = 29,
    PRODUCTION_MATERIAL_SLOTS = 6,
    PRODUCTION_BASE_SLOT = 6,        // the slot number of the base item in slot drags
    PRODUCTION_INGREDIENTS = 5,
    PRODUCTION_TEXT_LINES = 5,
    DRAG_KIND_PRODUCTION_SLOT = 10,
};

enum ProductionStateCode {
    PRODUCTION_CRAFT_SETUP = 0,
    PRODUCTION_CRAFTING = 1,
    PRODUCTION_CRAFT_SENT = 2,
    PRODUCTION_ITEM_WORK_SETUP = 3,
    PRODUCTION_ITEM_WORKING = 4,
    PRODUCTION_ITEM_WORK_SENT = 5,
    PRODUCTION_DECORATE_SETUP = 6,
    PRODUCTION_DECORATING = 7,
    PRODUCTION_DECORATE_SENT = 8,
};

// Skill kind codes the window reads.
enum {
    SKILL_KIND_PRODUCTION_FIRST = 200,
    SKILL_KIND_PRODUCTION_LAST = 214,
    SKILL_KIND_NO_EXTRA_GEM_A = 215,
    SKILL_KIND_NO_EXTRA_GEM_B = 216,
    SKILL_KIND_REPAIR_WEAPONS = 217,
    SKILL_KIND_REPAIR_ARMOUR = 218,
    SKILL_KIND_APPRAISE = 219,
    SKILL_KIND_ENGRAVE = 220,
    SKILL_KIND_DECORATE = 255,
};

enum {
    ITEM_FLAG_DECORATION = 0x800,
    ITEM_KIND_NOT_ENGRAVABLE = 47,
};

enum EngravingErrorBox {
    ENGRAVING_BOX_NONE = 0,
    ENGRAVING_BOX_RESERVED = 1,
    ENGRAVING_BOX_BLANK = 2,
};

struct MaterialSlotData {
    int row;          // bag row 0-19, -1 empty
    int ingredient;   // recipe ingredient 0-4, -1 an extra gem
    int icon;         // -1 none
};

struct ProductionWindowData {
    int state;                                   // ProductionStateCode
    int skill, row;                              // skill index and technique row
    int recipe, recipeId;                        // crafting: the recipe's index and id
    MaterialSlotData slots[PRODUCTION_MATERIAL_SLOTS];
    int satisfied[PRODUCTION_INGREDIENTS];       // 1 once the ingredient lies in a slot (or has none)
    int baseSlot;                                // own item slot 8-27, -1 none
    int baseIcon;
    uint8_t inUse[28];                           // per own item slot
    uint8_t decorateMark[20];                    // per bag row
    int resultIcon;                              // -1 none
    int hoveredSlot;                             // own item slot of this frame, -1
    int popupPage;
    uint32_t workStart, workTime;                // the work timer (ms clock)
    int errorBox;                                // EngravingErrorBox
    int resultShown;                             // -1 none, 0 failure, 1 success
    char resultTitle[29];
    TextInputBox engravingName;
};
extern ProductionWindowData Production;

struct CraftResultData {
    int success;
    int experience;
    int levelUp;
    int stm, dex, intelligence;
    int injured;
    int productGraphic;   // 0 on failure
};
extern CraftResultData CraftResult;

struct ItemWorkResultData {
    int success;
    int experience;
    int levelUp;
    int stm, dex, intelligence;
    int injured;
};
extern ItemWorkResultData ItemWorkResult;

extern const ControlDef ProductionWindowControls[PRODUCTION_WINDOW_CONTROLS];

int updateProductionWindow(int arg);
int drawProductionWindow(int arg);
int closeProductionWindow(void);

// The item fields the window reads under their meaning.
int itemLevel(int slot);
int itemId(int slot);
int isItemAppraised(int slot);

int isGemType(int kind);
int isRecipeItem(int itemId);
int isDecorationMaterial(int slot);
int getEquipmentClass(int kind);
// 1 when the own item in slot suits the item-work skill.
int itemSuitsSkill(int skill, int slot);
// 1 for a name that is not empty and holds only bytes 0x20 and 0xA1.
int isBlankEngravingName(const char* name);
// The base work time (seconds from one draw of the shared generator and
// the work value) scaled while transformed, in ms.
uint32_t productionWorkTime(int baseMs);
uint32_t randomWorkTime(int workValue);
// The FP a craft needs: the recipe's cost times the skill's rate / 100.
int recipeFpCost(int skill, int recipe);
// The FP the item work on the base item needs.
int itemWorkFpCost(int skill, int slot);

// The motion codes of the working figure: the plain one for most graphics,
// the alternative for the character graphics with their own work motions.
int figureMotion(int plain, int alternative);

void releaseProductionSlot(int slot);
void releaseAllProductionSlots(void);
// The per-frame check of what lies in the slots.
void revalidateProductionSlots(void);
// The server swapped own item slots a and b: slots that hold either follow.
void syncProductionSwap(int a, int b);

// Outline around a control while the mouse is over it.
void drawControlHoverFrame(int control, unsigned bits, int colour);

// The window's states after a result answer.
void showCraftResult(void);
void showItemWorkResult(void);

// The set-ups and starts of the states.
void setUpCrafting(void);
void setUpDecorating(void);
void setUpItemWork(void);
void startCrafting(void);
void startDecorating(void);
void startItemWork(void);

// Puts a bag item into the window as a double click does; 1 when taken.
int putItemIntoProduction(int slot, int doubleClick);
// Drops an own item on material slot 0-5 or the base slot (6).
void dropItemOnProductionSlot(int slotNumber, int itemSlot);
// The engraving request, with its checks and error boxes.
void sendEngraving(void);

void resetProductionWindow(void);

// Shared by the window's files: controls of the open window by index.
void setImageOf(int index, int graphic);
void setActiveOf(int index, int on);
void setProductionLine(int line, const char* text, int codePage);
void clearProductionLines(void);
void setFigurePose(int motion, int loop);
void emptyProductionSlots(void);
int handleItemWorkStart(int controlIndex, unsigned bits);
int handleProductionSlot(int controlIndex, unsigned bits);
int handleProductionBag(int controlIndex, unsigned bits);
int handleEngravingNameField(int controlIndex, unsigned bits);
int handleEngravingSet(int controlIndex, unsigned bits);
int handleEngravingErrorBox(int controlIndex, unsigned bits);
void runItemWorkFrame(void);
void drawEngravingParts(void);
