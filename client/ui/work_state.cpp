/*
 * Holds the counters and flags the work windows share, and switches the spirit transformation on
 * and off. Each raise or enter needs its matching lower or leave; the counts stop at 0, and the
 * int8_t ones also at INT8_MAX. When the last work context leaves, the transformation ends, which
 * in turn may ask the server for the other recipe set.
 */
#include "ui/work_state.h"

#include "field/own_walk.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "ui/skill_window.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/window_table.h"

int spiritTransformed;
int workWindowCount;
int8_t transformLockCount;
int8_t skillDragLockCount;
int8_t workActionCount;
Action* ProductionOpeningGuard;
Action* GatheringOpeningGuard;
SkillTargetRequestData SkillTargetRequest = {-1, -1};

void enterWorkWindow(void)
{
    ++workWindowCount;
}

void leaveWorkWindow(void)
{
    // A leave without its enter (a window set rebuilt in between) keeps the
    // count at 0 instead of leaving it below every later enter.
    if (workWindowCount > 0)
        --workWindowCount;
    // Tested even when nothing was lowered, so a stray leave at count 0 also ends a running
    // transformation.
    if (workWindowCount == 0 && spiritTransformed)
        endSpiritTransformation();
}

void lockTransform(void)
{
    // One more than 127 does not fit the type, and a negative count would no longer be lowered by
    // unlockTransform.
    if (transformLockCount < INT8_MAX)
        ++transformLockCount;
}

void unlockTransform(void)
{
    if (transformLockCount > 0)
        --transformLockCount;
}

void raiseSkillDragLock(void)
{
    if (skillDragLockCount < INT8_MAX)
        ++skillDragLockCount;
}

void lowerSkillDragLock(void)
{
    if (skillDragLockCount > 0)
        --skillDragLockCount;
}

void raiseWorkActionCount(void)
{
    if (workActionCount < INT8_MAX)
        ++workActionCount;
}

void lowerWorkActionCount(void)
{
    if (workActionCount > 0)
        --workActionCount;
}

void closeWorkWindows(void)
{
    static const int closing[] = {WINDOW_PRODUCTION_WINDOW, WINDOW_GATHERING_WINDOW, WINDOW_CHARACTER_PICK_LIST,
                                  WINDOW_TARGET_DETAIL_LIST, WINDOW_TARGET_SKILL_WINDOW};
    for (int id : closing)
        requestWindowClose(id);
}

void endSpiritTransformation(void)
{
    sendAC(Connection.socket, WalkState.playerX, WalkState.playerY, TRANSFORMATION_END_CODE);
    // Cleared before refreshCraftRecipes, which compares this flag with the listed set and picks
    // the request number from it.
    spiritTransformed = 0;
    lowerItemBusyCount(TRANSFORMATION_ITEM_SLOT);
    refreshCraftRecipes();
}

void startSpiritTransformation(void)
{
    sendAC(Connection.socket, WalkState.playerX, WalkState.playerY, TRANSFORMATION_START_CODE);
    spiritTransformed = 1;
    raiseItemBusyCount(TRANSFORMATION_ITEM_SLOT);
}

void refreshCraftRecipes(void)
{
    if (findOpenWindow(WINDOW_SKILL_WINDOW) == nullptr || SkillWindowMode != SKILL_MODE_RECIPES)
        return;
    int skill = SkillWindowState.skill;
    if (skill < 0 || skill >= MAX_SKILLS || SkillRecord[skill].recipeMode == spiritTransformed)
        return;
    // The transformed set is asked for with 100 added: skill 3 sends 103 while transformed,
    // otherwise 3.
    sendIR(Connection.socket, skill + (spiritTransformed ? 100 : 0));
}

void resetWorkState(void)
{
    // The guards are only forgotten, not killed. spiritTransformed and SkillTargetRequest are left
    // as they are.
    ProductionOpeningGuard = nullptr;
    GatheringOpeningGuard = nullptr;
    workWindowCount = 0;
    transformLockCount = 0;
    skillDragLockCount = 0;
    workActionCount = 0;
}
