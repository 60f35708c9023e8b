/*
 * Moves values between the option globals and a 1024-byte record at fixed byte offsets. The store
 * functions write the globals into the working record, and the load functions read them back,
 * replacing or limiting several values that are out of range. No file is touched here: the save
 * slot code copies whole records in and out of SettingsRecord. A changed global must therefore be
 * stored before writeSaveDat runs, and loaded again after another account's record is copied in.
 */
#include "base/settings.h"

#include "base/dbcs_text.h"
#include "base/little_endian.h"
#include "base/options.h"
#include "base/save_slots.h"

#include <cstring>

// All zero at first, so it carries no magic until a complete record is copied in.
uint8_t SettingsRecord[SETTINGS_RECORD_SIZE];

int chatLineCount = 8;
int ChatSound = 1;
int ChatButtonMode;

enum {
    // A music row asks for note 37 plus its step in the 73-note table.
    PITCH_STEP_MIN = -37,
    // 37 + 35 = 72 is the last index of the 73 notes, as 37 - 37 = 0 is the first.
    PITCH_STEP_MAX = 35,
    VOLUME_MAX = 15,
    CHAT_COLOURS = 10,
    CHAT_RANGE_MAX = 5,
    CHAT_SIZES = 3,
    BGM_ROW_MIN = -2,   // silence
    BGM_ROW_MAX = 42,
};

namespace {

// Guard: values read from save.dat are brought into their ranges, so no damaged file indexes past a table.
int inRange(int value, int low, int high, int otherwise)
{
    // A value outside the range gives the fallback, not the nearest bound: a chat colour of 12
    // becomes 0, not 9.
    return (value >= low && value <= high) ? value : otherwise;
}

// Limits only the top, which is enough for the unsigned bytes passed in: a volume of 200 becomes
// 15.
int atMost(int value, int high)
{
    return value > high ? high : value;
}

// Values by slot lie side by side, so a wrong slot would hit another field: colour at 778 + 2 is
// byte 780, the chat lines of slot 0.
int validSlot(int characterSlot)
{
    return characterSlot >= 0 && characterSlot < SETTINGS_CHARACTER_SLOTS;
}

const uint8_t* recordOrWorking(const uint8_t* record)
{
    return record ? record : SettingsRecord;
}

void setLoginField(int offset, const char* text)
{
    if (text == nullptr)
        return;
    char* field = (char*)&SettingsRecord[offset];
    int n = copyTextField(field, SETTINGS_LOGIN_SIZE, text, SETTINGS_LOGIN_SIZE - 1);
    // Clears the rest of the field, so no tail of a longer earlier text stays in the record. A
    // 5-byte text leaves 46 bytes to zero.
    memset(field + n, 0, (size_t)(SETTINGS_LOGIN_SIZE - n));
}

void getLoginField(int offset, char* buffer)
{
    if (buffer == nullptr)
        return;
    copyTextField(buffer, SETTINGS_LOGIN_SIZE, (const char*)&SettingsRecord[offset], SETTINGS_LOGIN_SIZE);
}

} // namespace

int hasSettingsMagic(const uint8_t* record)
{
    // 28674 is 0x7002, so a valid record begins with the bytes 02 70 00 00.
    return readLeU32(record + SETTINGS_MAGIC_AT) == SETTINGS_MAGIC;
}

void makeDefaultSettingsRecord(uint8_t* record)
{
    // Zeroing first gives every field not set below a defined value, among them blank login texts
    // and chat colour 0.
    memset(record, 0, SETTINGS_RECORD_SIZE);
    writeLe32(record + SETTINGS_MAGIC_AT, SETTINGS_MAGIC);
    record[SETTINGS_STEREO] = (uint8_t)stereoEnabled;
    record[SETTINGS_SE_VOLUME] = (uint8_t)seVolume;
    record[SETTINGS_BGM_VOLUME] = (uint8_t)bgmVolume;
    for (int i = 0; i < BGM_PITCH_ROWS; ++i)
        record[SETTINGS_PITCH_STEPS + i] = (uint8_t)bgmPitchSteps[i];
    record[SETTINGS_SCAN_LINE] = (uint8_t)ScanLineSync;
    // The chat defaults are fixed numbers, not the globals' current values: SpeakingRange starts
    // at 1, but a new record holds 5.
    for (int slot = 0; slot < SETTINGS_CHARACTER_SLOTS; ++slot) {
        record[SETTINGS_CHAT_LINES + slot] = 8;
        record[SETTINGS_CHAT_RANGE + slot] = 5;
        record[SETTINGS_CHAT_SOUND + slot] = 1;
    }
}

void storeSoundSettings(void)
{
    SettingsRecord[SETTINGS_STEREO] = (uint8_t)stereoEnabled;
    SettingsRecord[SETTINGS_SE_VOLUME] = (uint8_t)seVolume;
    SettingsRecord[SETTINGS_BGM_VOLUME] = (uint8_t)bgmVolume;
    for (int i = 0; i < BGM_PITCH_ROWS; ++i)
        SettingsRecord[SETTINGS_PITCH_STEPS + i] = (uint8_t)bgmPitchSteps[i];
}

void loadSoundSettings(const uint8_t* record)
{
    const uint8_t* r = recordOrWorking(record);
    stereoEnabled = r[SETTINGS_STEREO] != 0;
    // Guard: volumes above 15 would read past the 128-entry volume table.
    seVolume = atMost(r[SETTINGS_SE_VOLUME], VOLUME_MAX);
    bgmVolume = atMost(r[SETTINGS_BGM_VOLUME], VOLUME_MAX);
    for (int i = 0; i < BGM_PITCH_ROWS; ++i) {
        // The cast brings back the sign: a step of -3 is stored as 253, which without it would
        // fail the range check and become 0.
        int step = (signed char)r[SETTINGS_PITCH_STEPS + i];
        bgmPitchSteps[i] = (signed char)inRange(step, PITCH_STEP_MIN, PITCH_STEP_MAX, 0);
    }
}

void storeOptionSettings(void)
{
    SettingsRecord[SETTINGS_CURSOR_OPTION] = (uint8_t)CursorKind;
    SettingsRecord[SETTINGS_CHAT_SIZE] = (uint8_t)ChatFontSize;
    SettingsRecord[SETTINGS_ITEM_MOVE] = (uint8_t)ItemMoveSetting;
    SettingsRecord[SETTINGS_NAME_LABEL] = (uint8_t)NameLabelMode;
    SettingsRecord[SETTINGS_SCAN_LINE] = (uint8_t)ScanLineSync;
    SettingsRecord[SETTINGS_CHAT_BUTTON] = (uint8_t)ChatButtonMode;
}

void loadOptionSettings(const uint8_t* record)
{
    const uint8_t* r = recordOrWorking(record);
    CursorKind = r[SETTINGS_CURSOR_OPTION];
    ChatFontSize = inRange(r[SETTINGS_CHAT_SIZE], 0, CHAT_SIZES - 1, 0);
    ItemMoveSetting = r[SETTINGS_ITEM_MOVE];
    NameLabelMode = (int16_t)inRange(r[SETTINGS_NAME_LABEL], 0, NAME_LABEL_MODES - 1, 0);
    ScanLineSync = r[SETTINGS_SCAN_LINE];
    ChatButtonMode = r[SETTINGS_CHAT_BUTTON];
}

void storeAddressSortMode(void)
{
    SettingsRecord[SETTINGS_ADDRESS_SORT] = (uint8_t)savedSortMode;
}

void loadAddressSortMode(const uint8_t* record)
{
    const uint8_t* r = recordOrWorking(record);
    savedSortMode = inRange(r[SETTINGS_ADDRESS_SORT], 0, ADDRESS_SORT_MODES - 1, 0);
}

void storeChatSettings(int characterSlot)
{
    if (!validSlot(characterSlot))
        return;
    SettingsRecord[SETTINGS_CHAT_COLOUR + characterSlot] = (uint8_t)ChatColour;
    SettingsRecord[SETTINGS_CHAT_LINES + characterSlot] = (uint8_t)chatLineCount;
    SettingsRecord[SETTINGS_CHAT_RANGE + characterSlot] = (uint8_t)SpeakingRange;
    SettingsRecord[SETTINGS_CHAT_SOUND + characterSlot] = (uint8_t)ChatSound;
}

void loadChatSettings(int characterSlot)
{
    if (!validSlot(characterSlot))
        return;
    ChatColour = inRange(SettingsRecord[SETTINGS_CHAT_COLOUR + characterSlot], 0, CHAT_COLOURS - 1, 0);
    chatLineCount = SettingsRecord[SETTINGS_CHAT_LINES + characterSlot];
    // A stored range of 0 or above 5 becomes 5, the value a default record holds.
    SpeakingRange = inRange(SettingsRecord[SETTINGS_CHAT_RANGE + characterSlot], 1, CHAT_RANGE_MAX, CHAT_RANGE_MAX);
    ChatSound = SettingsRecord[SETTINGS_CHAT_SOUND + characterSlot];
}

void storeBgmRequest(int characterSlot)
{
    // Each row takes two bytes, slot 0 at 790 and slot 1 at 792, ending just before
    // SETTINGS_SCAN_LINE at 794. Row -2 is stored as FE FF.
    if (validSlot(characterSlot))
        writeLe16(&SettingsRecord[SETTINGS_BGM_REQUEST + 2 * characterSlot], requestedBgmRow);
}

void loadBgmRequest(int characterSlot)
{
    if (!validSlot(characterSlot))
        return;
    // The signed read is needed for the negative rows: FE FF must come back as -2, not 65534.
    int row = readLeS16(&SettingsRecord[SETTINGS_BGM_REQUEST + 2 * characterSlot]);
    // Guard: a music row outside -2..42 becomes row 0 instead of reading past the music table.
    requestedBgmRow = inRange(row, BGM_ROW_MIN, BGM_ROW_MAX, 0);
}

// The login texts last only in memory: writeSaveDat blanks them in the copy it writes to disk,
// while the slot store receives the working record with them intact.
void setLoginUser(const char* text)
{
    setLoginField(SETTINGS_USER, text);
}

void getLoginUser(char* buffer)
{
    getLoginField(SETTINGS_USER, buffer);
}

void setLoginPassword(const char* text)
{
    setLoginField(SETTINGS_PASSWORD, text);
}

void getLoginPassword(char* buffer)
{
    getLoginField(SETTINGS_PASSWORD, buffer);
}

// This field fills bytes 106 to 156, right before SETTINGS_STEREO at 157, so a longer text would
// run into the sound settings.
void setLoginExtra(const char* text)
{
    setLoginField(SETTINGS_EXTRA, text);
}

void getLoginExtra(char* buffer)
{
    getLoginField(SETTINGS_EXTRA, buffer);
}
