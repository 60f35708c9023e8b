/*
 * Empties the log by opening it for writing, and appends lines to it; a null text gives a blank
 * line.
 */
#include "base/system_log.h"

#include "plat_core.h"

#include <cstdio>

static const char SYSTEM_LOG_FILE[] = "systemlog.txt";

void clearSystemLog(void)
{
    FILE* f = platOpenFile(SYSTEM_LOG_FILE, "wb");
    if (f)
        fclose(f);
}

void writeSystemLog(const char* text)
{
    FILE* f = platOpenFile(SYSTEM_LOG_FILE, "ab");
    if (!f)
        return;
    fputs(text ? text : "", f);
    fputs("\r\n", f);
    fclose(f);
}
