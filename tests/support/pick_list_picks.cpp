#include "pick_list_picks.h"

#include "base/action.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

bool finishWindowOpening(int id)
{
    for (int i = 0; i <= ZOOM_GROW_FRAMES + 1 && findOpenWindow(id) == nullptr; ++i)
        RunActions();
    return findOpenWindow(id) != nullptr;
}

int pickListRow(int id, int row)
{
    finishWindowOpening(id);
    if (id == WINDOW_CHARACTER_PICK_LIST)
        return answerCharacterPickList(row);
    if (id == WINDOW_TARGET_DETAIL_LIST)
        return answerTargetDetailList(row);
    return 0;
}
