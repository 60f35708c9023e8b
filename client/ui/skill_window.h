// The skill window (window 10): the player's skill book. In the field it
// lists the own skills, shows one skill's levels and a craft level's
// recipes and starts their use; in battle it is the command bar's picker of
// battle skills, their levels and the pet techniques. It also carries the
// spirit-transformation toggle and reorders skills by dragging one row
// onto another.
#pragma once

#include "ui/battle_skill_lists.h"
#include "ui/window_controls.h"

#include <cstdint>

enum {
    SKILL_WINDOW_CONTROLS = 30,
    SKILL_WINDOW_ROWS = 10,
    SKILL_MODE_LIST = 0,
    SKILL_MODE_LEVELS = 1,
    SKILL_MODE_RECIPES = 2,
    SKILL_MODE_BATTLE_LIST = 3,
    SKILL_MODE_BATTLE_LEVELS = 4,
    SKILL_MODE_PET_TECHNIQUES = 5,
    SKILL_MODE_UNIT_TECHNIQUES = 6,
    SKILL_WINDOW_ROW_FIRST = 17,
    DRAG_KIND_SKILL = 4,
    // Skill categories.
    SKILL_CATEGORY_BATTLE = 0,
    SKILL_CATEGORY_CRAFT = 1,
    SKILL_CATEGORY_ITEM_WORK = 2,
    SKILL_CATEGORY_TARGET = 3,
    SKILL_CATEGORY_GATHERING = 4,
    SKILL_CATEGORY_AT_ONCE = 5,
    SKILL_KIND_DECORATING = 255,
    SKILL_KIND_NEEDS_BAG_SLOT = 72,
};

extern const ControlDef SkillWindowControls[SKILL_WINDOW_CONTROLS];

// The window's state: plain globals kept between openings.
struct SkillWindowStateData {
    int skill;         // index 0-14 of the skill of modes 1, 2 and 4
    int craftLevel;    // technique row whose recipes mode 2 lists
    int top;           // first list entry in row 0
    int range;         // entries below the last full page
    int hoveredRow;    // list entry under the mouse this frame, -1 none
    int8_t battleList[15];   // display-order places usable in battle, -1 padded
};
extern int SkillWindowMode;
extern SkillWindowStateData SkillWindowState;
extern SkillChosenCallback SkillChosen;
extern TechniqueChosenCallback TechniqueChosen;
// The state of each list row this frame, written by its handler.
extern int SkillRowState[SKILL_WINDOW_ROWS];

// Opens the skill list in the field (the bottom bar's button, hot keys).
void openSkillWindow(void);
// Opens window 10 in a mode (skill: the skill of mode 4, -1 to keep it);
// an open instance loses its close request and opens anew. opening, when
// given, holds the opening animation until the window is open.
void openSkillWindowInMode(int mode, int skill, void** opening);

// The FP a use takes: cost times the skill's rate in percent, truncated.
int skillFpCost(int cost, int ratePercent);
// The skill index of a display-order place, -1 for a place not in use or
// one whose index lies outside the 15 skills.
int skillAtOrderPlace(int place);
// The pet the technique modes list: the battle pet (mode 5) or the acting
// pet (mode 6); -1 when there is none or its index names no pet.
int skillWindowPet(void);

// Sets the window up in a mode (see the window's file for the argument of
// each mode). Acts on the open window.
void setUpSkillWindowMode(int mode, int arg);

int updateSkillWindow(int arg);
int drawSkillWindow(int arg);
int closeSkillWindow(void);

// Control handlers.
int handleSkillWindowClose(int controlIndex, unsigned bits);
int handleSkillBackButton(int controlIndex, unsigned bits);
int handleTransformToggle(int controlIndex, unsigned bits);
int handlePassTurnButton(int controlIndex, unsigned bits);
int handleSkillScrollButton(int controlIndex, unsigned bits);
int handleSkillScrollTrack(int controlIndex, unsigned bits);
int handleSkillWheel(int controlIndex, unsigned bits);

// Row handlers of the modes (skill_window_rows.cpp) and their drawers.
int handleSkillRow(int controlIndex, unsigned bits);
int handleTechniqueRow(int controlIndex, unsigned bits);
int handleRecipeRow(int controlIndex, unsigned bits);
int handleBattleSkillRow(int controlIndex, unsigned bits);
int handleBattleTechniqueRow(int controlIndex, unsigned bits);
int handlePetTechniqueRow(int controlIndex, unsigned bits);
void drawSkillWindowRows(void);
int skillDragProc(int event, unsigned mouseBits, int entry);

