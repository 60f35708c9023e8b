#include "ui_npc/window_opening.h"

#include "base/action.h"
#include "ui/zoom_box.h"

ActionHandle ServerWindowOpenings[WINDOW_ID_COUNT];

void openServerWindowOnce(int id)
{
    if (id <= 0 || id >= WINDOW_ID_COUNT)
        return;
    // The handle finds nothing once the effect's Action was freed (a mode
    // change ends every Action), so a freed effect is never touched.
    if (Action* growing = actionFromHandle(ServerWindowOpenings[id]))
        KillAction(growing);
    Action* act = openWindowAnimated(id, 1, 0, nullptr);
    ServerWindowOpenings[id] = act != nullptr ? actionHandleOf(act) : (ActionHandle)ACTION_HANDLE_NONE;
}
