// Starting other programs, and the running program's own folder.
//
// A program is started by its absolute path with an argument vector, never
// through a shell and never by a search of PATH. It inherits the
// environment; its working folder is the given one, or the caller's.
//
// Headless backend: every start is recorded (see below) and, unless a test
// allows it with platHeadlessAllowProcessStarts, nothing runs. The SDL
// backend records too, then starts the program.
#pragma once

enum {
    PLAT_PROCESS_MAX_ARGS = 64,
    PLAT_PROCESS_ARG_SIZE = 256,
    PLAT_PROCESS_PATH_SIZE = 4096,
};

// argv ends with a null pointer; argv[0] is the name the program sees.
// Returns the process id (> 0) of the started program, 0 when the start was
// only recorded (headless), -1 when the path is not absolute, the vector is
// too long or the start failed.
int platStartProcess(const char* path, const char* const* argv, const char* workDir);
// Waits for a started program to end. Returns its exit code, or -1 when it
// did not end normally or is not a child of this process.
int platWaitProcess(int pid);

// The folder that holds the running program's file (symbolic links
// resolved), without a trailing '/'. Returns 1, or 0 when out is too small.
int platProgramFolder(char* out, int outSize);

// ---------------------------------------------------------------- records

struct PlatProcessStart {
    char path[PLAT_PROCESS_PATH_SIZE];
    char workDir[PLAT_PROCESS_PATH_SIZE];  // empty: the caller's
    int argc;
    char argv[PLAT_PROCESS_MAX_ARGS][PLAT_PROCESS_ARG_SIZE];
    int pid;                               // the start's result
};
int platProcessStartCount(void);
const PlatProcessStart* platProcessStart(int index);  // the first 8 starts

// Headless: 1 lets starts really run (tests with a program of their own).
void platHeadlessAllowProcessStarts(int allow);
