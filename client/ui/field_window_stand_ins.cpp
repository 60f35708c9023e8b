#include "ui/field_window_stand_ins.h"

#include "base/stand_in_calls.h"

StandInWindowsData StandInWindows;

// Stand-in: no battle result window.
void showPendingBattleResult(void)
{
    noteStandInCall("showPendingBattleResult");
}

// Stand-in for the window-kind registry: only the open mark.
void openWindowKind(int kind)
{
    noteStandInCall("openWindowKind");
    if (kind >= 0 && kind < STAND_IN_WINDOW_KINDS)
        StandInWindows.kindOpen[kind] = 1;
}

void closeWindowKind(int kind)
{
    noteStandInCall("closeWindowKind");
    if (kind >= 0 && kind < STAND_IN_WINDOW_KINDS)
        StandInWindows.kindOpen[kind] = 0;
}

int isWindowKindOpen(int kind)
{
    noteStandInCall("isWindowKindOpen");
    return kind >= 0 && kind < STAND_IN_WINDOW_KINDS ? StandInWindows.kindOpen[kind] : 0;
}

// Stand-in: the window opens at once, without a zoom.
void openWindowAnimated(int id, int flags, int mode, void** holder)
{
    (void)flags;
    (void)mode;
    noteStandInCall("openWindowAnimated");
    if (id >= 0 && id < STAND_IN_WINDOW_IDS)
        StandInWindows.idOpen[id] = 1;
    if (holder)
        *holder = nullptr;
}

int isWindowOpen(int id)
{
    return id >= 0 && id < STAND_IN_WINDOW_IDS ? StandInWindows.idOpen[id] : 0;
}

void closeWindow(int id)
{
    if (id >= 0 && id < STAND_IN_WINDOW_IDS)
        StandInWindows.idOpen[id] = 0;
}

// Stand-in: zooms never stay pending.
void killWindowZoom(void** holder)
{
    if (holder)
        *holder = nullptr;
}
