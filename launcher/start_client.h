// The start spot: start the client program from the launcher's folder with
// LaunchCommandLine, then end the launcher.
#pragma once

#include "plat_process.h"

// The folder the launcher's program file lies in (set at start).
extern char LauncherFolder[PLAT_PROCESS_PATH_SIZE];
// The started client's process id; 0 when only recorded, -1 when none.
extern int LaunchedClientPid;

// Looks for the client file in LauncherFolder: when it is missing, shows the
// box that says so and starts nothing. Otherwise hides the form and starts
// the client by its absolute path, in the launcher's working folder, with
// the chosen drawing level, window mode and sound switches. Either way the
// form is closed afterwards.
void startClient(void);
