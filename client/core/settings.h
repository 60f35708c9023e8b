// The working settings record of the account in use (1024 bytes, the format
// of save.dat before scrambling) and the option globals set from it.
#pragma once

#include <cstdint>

enum {
    SETTINGS_RECORD_SIZE = 1024,
    SETTINGS_CURSOR_OPTION = 176,   // 0 sprite cursor, otherwise the system cursor
};

extern uint8_t SettingsRecord[SETTINGS_RECORD_SIZE];

// Sets the option globals from the working record; returns 1.
int applySettings(void);
// Copies every option global into the working record and writes save.dat.
void saveAllSettings(void);
