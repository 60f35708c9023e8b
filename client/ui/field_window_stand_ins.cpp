#include "ui/field_window_stand_ins.h"

#include "base/stand_in_calls.h"
#include "battle/battle_result.h"
#include "sound/sound_effects.h"
#include "ui/window_requests.h"
#include "ui/window_table.h"
#include "ui/zoom_box.h"

StandInWindowsData StandInWindows;

enum {
    LEVEL_UP_SOUND = 64,
    SCREEN_CENTRE_X = 320,
};

// The window the server asked for after a battle opens in the first running
// field frame; any request (3 too, set when a battle began) lasts one frame.
void showPendingBattleResult(void)
{
    if (AfterBattleRequest <= 0)
        return;
    if (AfterBattleRequest == AFTER_BATTLE_RESULT) {
        openWindowAnimated(WINDOW_BATTLE_RESULT_WINDOW, 1, 0, (Action**)nullptr);
        if (anyLevelUp())
            playSe(LEVEL_UP_SOUND, SCREEN_CENTRE_X);
    } else if (AfterBattleRequest == AFTER_BATTLE_DUEL) {
        openWindowAnimated(WINDOW_DUEL_RECORD_WINDOW, 1, 0, (Action**)nullptr);
    }
    AfterBattleRequest = 0;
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

// Kept, dead: the window-id stand-ins below; the legacy registry issue deletes them.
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
