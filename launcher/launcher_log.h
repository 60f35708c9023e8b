// The launcher's log: Kestrune.log in the working folder, begun anew by each
// run of the launcher. It holds what the player need not read in the
// terminal: the client's command line and the started client's process id
// (which scripts/run_demo.sh waits for).
#pragma once

enum { LAUNCHER_LOG_LINE_SIZE = 8192 };

extern const char* const LauncherLogName;

// Adds one line (printf format; a LF is added). When the log cannot be
// written the line goes to stderr instead.
void launcherLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
