// save.dat through the account folders' start: the bytes become one
// folder's save.dat (or the old single-account data\save.dat), the start
// sequence reads every folder, claims a free one and takes the first
// listed account's record, and the settings are then applied from it.
//
// The first byte:
//   bit 0:    0 the rest is the file as it stands; 1 the rest is a settings
//             record (cut or padded with zeros to 1024 bytes) that gets the
//             magic and is scrambled as the client writes it, so the
//             record's values are what the client reads;
//   bits 1-4: the folder 0-9 (10 and more: the old layout's data\save.dat).
#include "fuzz_harness.h"

#include "base/byte_scrambler.h"
#include "base/options.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "input/settings_apply.h"

#include <cstdio>
#include <cstdlib>
#include <string>

static void removeSaveFiles(void)
{
    char path[64];
    for (int n = 0; n < SAVE_SLOTS; ++n) {
        snprintf(path, sizeof path, "data\\%d\\save.dat", n);
        fuzzRemoveFile(path);
    }
    fuzzRemoveFile("data\\save.dat");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzzStartClient();
    int scene = data[0];
    std::string bytes((const char*)data + 1, size - 1);
    if (scene & 1) {
        bytes.resize(SETTINGS_RECORD_SIZE, '\0');
        uint8_t record[SETTINGS_RECORD_SIZE];
        for (int i = 0; i < SETTINGS_RECORD_SIZE; ++i)
            record[i] = (uint8_t)bytes[(size_t)i];
        for (int i = 0; i < 4; ++i)
            record[SETTINGS_MAGIC_AT + i] = (uint8_t)((unsigned)SETTINGS_MAGIC >> (8 * i));
        unsigned char scrambled[SAVE_DAT_SIZE];
        int n = 0;
        scrambleData(record, SETTINGS_RECORD_SIZE, 0, scrambled, &n, (int)sizeof scrambled);
        if (n != SAVE_DAT_SIZE)
            abort();
        bytes.assign((const char*)scrambled, (size_t)n);
    }
    int folder = (scene >> 1) & 15;
    removeSaveFiles();
    makeSaveFolders();
    char path[64];
    if (folder < SAVE_SLOTS)
        snprintf(path, sizeof path, "data\\%d\\save.dat", folder);
    else
        snprintf(path, sizeof path, "data\\save.dat");
    fuzzWriteFile(path, bytes);

    initSaveSlots();
    loadSlotSettings();
    applySettings();
    loadChatSettings(0);
    loadChatSettings(1);
    loadBgmRequest(0);
    loadBgmRequest(1);
    // Whatever the file held, the values in use keep to their ranges.
    if (seVolume < 0 || seVolume > 15 || bgmVolume < 0 || bgmVolume > 15)
        abort();
    if (SlotCount < 0 || SlotCount > SAVE_SLOTS)
        abort();
    return 0;
}
