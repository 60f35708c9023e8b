#include "launcher_log.h"

#include <cstdarg>
#include <cstdio>

const char* const LauncherLogName = "Kestrune.log";

namespace {

// 1 once this run has begun its log (later lines are appended).
int LogBegun = 0;

} // namespace

void launcherLog(const char* format, ...)
{
    char line[LAUNCHER_LOG_LINE_SIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);

    FILE* f = fopen(LauncherLogName, LogBegun ? "a" : "w");
    if (f == nullptr) {
        fprintf(stderr, "Kestrune: %s\n", line);
        return;
    }
    LogBegun = 1;
    fprintf(f, "%s\n", line);
    fclose(f);
}
