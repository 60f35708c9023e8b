/*
 * Moves settings between the working record and the running client; when saving, the store calls
 * come first because writeSaveDat, called last, puts the gathered record in the file.
 */
#include "input/settings_apply.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "input/registered_words.h"

int applySettings(void)
{
    loadSoundSettings(SettingsRecord);
    loadOptionSettings(SettingsRecord);
    loadRegisteredWords(SettingsRecord);
    loadAddressSortMode(SettingsRecord);
    return 1;
}

void saveAllSettings(void)
{
    storeSoundSettings();
    storeOptionSettings();
    storeChatSettings(CurrentCharacterSlot);
    storeRegisteredWords();
    storeAddressSortMode();
    storeBgmRequest(CurrentCharacterSlot);
    writeSaveDat();
}
