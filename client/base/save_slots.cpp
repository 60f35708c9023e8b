#include "base/save_slots.h"

#include "base/byte_scrambler.h"
#include "base/dbcs_text.h"
#include "plat_core.h"

#include <cstdio>
#include <cstring>

char SlotFolder[SAVE_SLOTS][SAVE_FOLDER_SIZE];
uint8_t SlotStore[SAVE_SLOTS][SETTINGS_RECORD_SIZE];
int SlotValid[SAVE_SLOTS];
int SlotList[SAVE_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int SlotCount;
int NewSlot = -1;
int CurrentListIndex;

enum {
    PATH_SIZE = 512,
    // save.dat is read into a buffer of twice the record; anything that is
    // not exactly 1025 bytes is damaged.
    READ_BUFFER_SIZE = 2 * SETTINGS_RECORD_SIZE,
    COPY_CHUNK = 65536,
};

// The accounts live below the fixed folder "data", whatever the command
// line names as the data folder.
static const char SAVE_ROOT[] = "data";
static const char SAVE_FILE[] = "save.dat";

namespace {

// The path of a file in account folder n (the same path as SlotFolder[n],
// which exists only once the slots were reset).
void slotFilePath(char* out, int folder, const char* name)
{
    snprintf(out, PATH_SIZE, "%s\\%d\\%s", SAVE_ROOT, folder, name);
}

int validFolder(int folder)
{
    return folder >= 0 && folder < SAVE_SLOTS;
}

// The folder of a list entry, -1 when the entry does not exist.
int listFolder(int listIndex)
{
    if (listIndex < 0 || listIndex >= SAVE_SLOTS)
        return -1;
    int folder = SlotList[listIndex];
    return validFolder(folder) ? folder : -1;
}

// Scrambles a record and writes it as the file at path. The bytes go to a
// new file that then replaces the old one, so a failed write never leaves a
// damaged save.dat behind.
int writeScrambledRecord(const char* path, const uint8_t* record)
{
    unsigned char scrambled[READ_BUFFER_SIZE];
    int length = 0;
    scrambleData(record, SETTINGS_RECORD_SIZE, 0, scrambled, &length, (int)sizeof scrambled);
    if (length != SAVE_DAT_SIZE)
        return 0;
    return platReplaceFile(path, scrambled, length);
}

int fileOpens(const char* path)
{
    FILE* f = platOpenFile(path, "rb");
    if (f == nullptr)
        return 0;
    fclose(f);
    return 1;
}

// Copies a file over another; a missing source copies nothing.
void copyFile(const char* from, const char* to)
{
    FILE* in = platOpenFile(from, "rb");
    if (in == nullptr)
        return;
    FILE* out = platOpenFile(to, "wb");
    if (out == nullptr) {
        fclose(in);
        return;
    }
    static unsigned char chunk[COPY_CHUNK];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) {
        if (fwrite(chunk, 1, n, out) != n)
            break;
    }
    fclose(in);
    fclose(out);
}

void setSlotField(int offset, const char* text, int listIndex)
{
    int folder = listFolder(listIndex);
    if (text == nullptr || folder < 0)
        return;
    char* field = (char*)&SlotStore[folder][offset];
    int n = copyTextField(field, SETTINGS_LOGIN_SIZE, text, SETTINGS_LOGIN_SIZE - 1);
    memset(field + n, 0, (size_t)(SETTINGS_LOGIN_SIZE - n));
}

} // namespace

void makeSaveFolders(void)
{
    // No folder operation changes the working directory: every folder is
    // made by its path below the current one.
    platMakeDirectory(SAVE_ROOT);
    for (int n = 0; n < SAVE_SLOTS; ++n) {
        char path[PATH_SIZE];
        snprintf(path, sizeof path, "%s\\%d", SAVE_ROOT, n);
        platMakeDirectory(path);
    }
}

void resetSaveSlots(void)
{
    for (int n = 0; n < SAVE_SLOTS; ++n) {
        snprintf(SlotFolder[n], SAVE_FOLDER_SIZE, "%s\\%d", SAVE_ROOT, n);
        SlotValid[n] = 0;
        SlotList[n] = -1;
    }
    SlotCount = 0;
    NewSlot = -1;
    CurrentListIndex = 0;
    memset(SlotStore, 0, sizeof SlotStore);
}

int detectSaveLayout(void)
{
    char path[PATH_SIZE];
    for (int n = 0; n < SAVE_SLOTS; ++n) {
        slotFilePath(path, n, SAVE_FILE);
        if (fileOpens(path))
            return SAVE_LAYOUT_SLOTS;
    }
    snprintf(path, sizeof path, "%s\\%s", SAVE_ROOT, SAVE_FILE);
    return fileOpens(path) ? SAVE_LAYOUT_OLD : SAVE_LAYOUT_NONE;
}

void migrateOldSaveData(void)
{
    static const char* const names[] = {"save.dat", "mail.dat", "guildmail.dat"};
    for (const char* name : names) {
        char from[PATH_SIZE];
        char to[PATH_SIZE];
        snprintf(from, sizeof from, "%s\\%s", SAVE_ROOT, name);
        slotFilePath(to, 0, name);
        copyFile(from, to);
    }
}

int readSaveDat(int folder)
{
    if (!validFolder(folder))
        return 0;
    char path[PATH_SIZE];
    slotFilePath(path, folder, SAVE_FILE);
    FILE* f = platOpenFile(path, "rb");
    if (f == nullptr)
        return 0;
    unsigned char bytes[READ_BUFFER_SIZE];
    size_t n = fread(bytes, 1, sizeof bytes, f);
    int failed = ferror(f);
    fclose(f);
    if (failed || n != SAVE_DAT_SIZE)
        return 0;
    // Unscrambled into a scratch record first: a damaged file never reaches
    // the store.
    uint8_t record[SETTINGS_RECORD_SIZE];
    int length = 0;
    unscrambleData(bytes, (int)n, 0, record, &length, (int)sizeof record);
    if (length != SETTINGS_RECORD_SIZE || !hasSettingsMagic(record))
        return 0;
    memcpy(SlotStore[folder], record, sizeof record);
    return 1;
}

int writeDefaultSaveDat(const char* path)
{
    uint8_t record[SETTINGS_RECORD_SIZE];
    makeDefaultSettingsRecord(record);
    return writeScrambledRecord(path, record);
}

void makeDefaultSettings(int folder)
{
    if (validFolder(folder))
        makeDefaultSettingsRecord(SlotStore[folder]);
}

int findFreeSaveSlot(void)
{
    for (int n = 0; n < SAVE_SLOTS; ++n)
        if (!SlotValid[n])
            return n;
    return -1;
}

void loadSaveSlots(void)
{
    for (int n = 0; n < SAVE_SLOTS; ++n) {
        if (readSaveDat(n)) {
            SlotList[SlotCount++] = n;
            SlotValid[n] = 1;
        } else {
            SlotValid[n] = 0;
        }
    }
    // A free account always follows the used ones while a folder is free.
    int free = findFreeSaveSlot();
    if (free >= 0) {
        SlotList[SlotCount++] = free;
        SlotValid[free] = 1;
        makeDefaultSettings(free);
        NewSlot = free;
    }
}

void initSaveSlots(void)
{
    resetSaveSlots();
    int layout = detectSaveLayout();
    if (layout == SAVE_LAYOUT_OLD) {
        migrateOldSaveData();
    } else if (layout == SAVE_LAYOUT_NONE) {
        char path[PATH_SIZE];
        slotFilePath(path, 0, SAVE_FILE);
        writeDefaultSaveDat(path);
    }
    loadSaveSlots();
    int folder = listFolder(0);
    if (folder >= 0)
        memcpy(SettingsRecord, SlotStore[folder], SETTINGS_RECORD_SIZE);
}

void setSlotUser(const char* text, int listIndex)
{
    setSlotField(SETTINGS_USER, text, listIndex);
}

void setSlotPassword(const char* text, int listIndex)
{
    setSlotField(SETTINGS_PASSWORD, text, listIndex);
}

void setSlotExtra(const char* text, int listIndex)
{
    setSlotField(SETTINGS_EXTRA, text, listIndex);
}

void loadSlotSettings(void)
{
    int folder = listFolder(CurrentListIndex);
    if (folder >= 0)
        memcpy(SettingsRecord, SlotStore[folder], SETTINGS_RECORD_SIZE);
}

void storeSlotSettings(void)
{
    int folder = listFolder(CurrentListIndex);
    if (folder >= 0)
        memcpy(SlotStore[folder], SettingsRecord, SETTINGS_RECORD_SIZE);
}

void deleteSaveSlotFiles(int folder)
{
    if (!validFolder(folder))
        return;
    static const char* const names[] = {"save.dat", "mail.dat", "guildmail.dat"};
    for (const char* name : names) {
        char path[PATH_SIZE];
        slotFilePath(path, folder, name);
        platRemoveFile(path);
    }
}

int writeSaveDat(void)
{
    uint8_t copy[SETTINGS_RECORD_SIZE];
    memcpy(copy, SettingsRecord, sizeof copy);
    // The login texts live only in memory.
    memset(&copy[SETTINGS_USER], 0, SETTINGS_LOGIN_SIZE);
    memset(&copy[SETTINGS_PASSWORD], 0, SETTINGS_LOGIN_SIZE);
    memset(&copy[SETTINGS_EXTRA], 0, SETTINGS_LOGIN_SIZE);
    int result = 0;
    int folder = listFolder(CurrentListIndex);
    if (folder >= 0) {
        char path[PATH_SIZE];
        slotFilePath(path, folder, SAVE_FILE);
        result = writeScrambledRecord(path, copy);
    }
    storeSlotSettings();
    return result;
}
