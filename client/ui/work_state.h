// What the work windows (skills, production, gathering, target skills) keep
// between frames and share with each other and the window manager: how many
// work contexts are open, the locks on the transformation toggle and on
// skill drags, the spirit transformation itself and the openers' guards.
#pragma once

#include <cstdint>

struct Action;

enum {
    TRANSFORMATION_ITEM_SLOT = 7,   // carries one busy count while transformed
    TRANSFORMATION_START_CODE = '=',
    TRANSFORMATION_END_CODE = '>',
};

// A spirit transformation is running; it ends when the player's time limit
// has run out, when the last work context closes, and closing all windows
// ends it too.
extern int spiritTransformed;
// Open work contexts (a skill's levels or recipes shown, a work window).
extern int workWindowCount;
// While non-zero the transformation toggle refuses clicks.
extern int8_t transformLockCount;
// While non-zero skill rows cannot be dragged.
extern int8_t skillDragLockCount;
// Open work windows that set a work action state of the own character.
extern int8_t workActionCount;
// The handles the production and gathering openers return, kept until
// those windows clear them on their opening frame.
extern Action* ProductionOpeningGuard;
extern Action* GatheringOpeningGuard;

// The skill and technique row a target-skill list was asked for ("GFL"),
// set by the skill window; -1 when none.
struct SkillTargetRequestData {
    int skill;
    int row;
};
extern SkillTargetRequestData SkillTargetRequest;

void enterWorkWindow(void);
// Lowers the count of work contexts; the last one ends a running
// transformation.
void leaveWorkWindow(void);
void lockTransform(void);
void unlockTransform(void);
// The skill-drag lock and the count of windows that set a work action
// state, raised and lowered within their range.
void raiseSkillDragLock(void);
void lowerSkillDragLock(void);
void raiseWorkActionCount(void);
void lowerWorkActionCount(void);
// Ends a running transformation as the time limit and the last work context
// do: tells the server, clears the flag, frees slot 7's extra busy count and
// asks for the recipes of the other set.
void endSpiritTransformation(void);
// Starts one: tells the server, sets the flag and holds slot 7 with an
// extra busy count, which endSpiritTransformation frees.
void startSpiritTransformation(void);
// Asks the work windows (production, gathering, target skill) and the two
// target pick lists to close: a new work context replaces the open one.
void closeWorkWindows(void);

// While the skill window lists recipes of a set other than the running
// transformation's, asks the server for the recipes again ("IR").
void refreshCraftRecipes(void);
// The window sets rebuild the field or battle windows: no work context,
// lock or opener is left.
void resetWorkState(void);
