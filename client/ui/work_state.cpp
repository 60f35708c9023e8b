#include "ui/work_state.h"

#include "base/stand_in_calls.h"
#include "field/own_walk.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "ui/window_requests.h"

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
    if (workWindowCount == 0 && spiritTransformed)
        endSpiritTransformation();
}

void lockTransform(void)
{
    if (transformLockCount < INT8_MAX)
        ++transformLockCount;
}

void unlockTransform(void)
{
    if (transformLockCount > 0)
        --transformLockCount;
}

void endSpiritTransformation(void)
{
    sendAC(Connection.socket, WalkState.playerX, WalkState.playerY, TRANSFORMATION_END_CODE);
    spiritTransformed = 0;
    lowerItemBusyCount(TRANSFORMATION_ITEM_SLOT);
    refreshCraftRecipes();
}

// Stand-in until the skill window exists: there are no recipes to ask for.
void refreshCraftRecipes(void)
{
    noteStandInCall("refreshCraftRecipes");
}
