#include "ui/command_bar.h"

#include "base/action.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

enum { ZOOM_FLAGS = 1 };

// ------------------------------------------------------------ window services

int isCommandWindowOpen(int id)
{
    return findOpenWindow(id) != nullptr;
}

void requestCommandWindowClose(int id)
{
    if (WindowInstance* w = findOpenWindow(id))
        w->flags |= WINDOW_CLOSE_REQUEST;
}

void openCommandWindowAnimated(int id, void** holder)
{
    openWindowAnimated(id, ZOOM_FLAGS, ZOOM_VERTICAL, (Action**)holder);
}

// A holder may outlive its zoom when the whole task list was killed (the
// battle's end): only a zoom still in the list is killed.
void killCommandWindowZoom(void** holder)
{
    if (holder == nullptr)
        return;
    if (ActionListHead != nullptr && *holder != nullptr)
        for (Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next)
            if (a == *holder && a->callback == drawZoomBox) {
                KillAction(a);
                break;
            }
    *holder = nullptr;
}
