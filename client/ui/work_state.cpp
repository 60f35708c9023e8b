#include "ui/work_state.h"

#include "base/stand_in_calls.h"

int spiritTransformed;

// Stand-in until the production window exists: there are no recipes to ask for.
void refreshCraftRecipes(void)
{
    noteStandInCall("refreshCraftRecipes");
}
