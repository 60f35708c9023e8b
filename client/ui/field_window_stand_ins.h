// Window-system calls of the field that stand in until the window manager
// exists: they record their calls and keep the little state the field asks
// about (which window kinds and window ids are open).
#pragma once

enum { STAND_IN_WINDOW_IDS = 128, STAND_IN_WINDOW_KINDS = 128 };

// Which window kinds and window ids are open.
struct StandInWindowsData {
    int kindOpen[STAND_IN_WINDOW_KINDS];
    int idOpen[STAND_IN_WINDOW_IDS];
};
extern StandInWindowsData StandInWindows;

void showPendingBattleResult(void);
void openWindowKind(int kind);
void closeWindowKind(int kind);
int isWindowKindOpen(int kind);
// Opens window id at once: the zoom is over before the call returns, so
// the holder is left empty.
void openWindowAnimated(int id, int flags, int mode, void** holder);
int isWindowOpen(int id);
void closeWindow(int id);
void killWindowZoom(void** holder);
