// The system log: "systemlog.txt" in the working directory, emptied at the
// start of the game and written one line per call.
#pragma once

void clearSystemLog(void);
// Appends text and CR LF. The file is opened and closed on every call so it
// is complete after a crash; when it cannot be opened nothing happens.
void writeSystemLog(const char* text);
