#include "core/settings.h"

#include "core/stand_in_calls.h"

uint8_t SettingsRecord[SETTINGS_RECORD_SIZE];

// Stand-in until the settings record is built: the record stays all zero
// (sprite cursor) and sets nothing.
int applySettings(void)
{
    noteStandInCall("applySettings");
    return 1;
}

// Stand-in until the settings record is built: nothing is written.
void saveAllSettings(void)
{
    noteStandInCall("saveAllSettings");
}
