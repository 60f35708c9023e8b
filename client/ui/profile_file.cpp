#include "ui/profile_file.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/character_profile.h"
#include "ui/user_files.h"

#include <cstdio>
#include <cstring>

ProfileRecord ProfileStore[PROFILE_SLOTS];
ProfileRecord ProfileWorkCopy;

static const char PROFILE_FILE[] = "profile.dat";

namespace {

// The path of profile.dat in the account's folder, resolved; 0 when no
// account folder is in use.
int profilePath(char* out, int outSize)
{
    if (CurrentListIndex < 0 || CurrentListIndex >= SAVE_SLOTS)
        return 0;
    int folder = SlotList[CurrentListIndex];
    if (folder < 0 || folder >= SAVE_SLOTS || SlotFolder[folder][0] == 0)
        return 0;
    char joined[SAVE_FOLDER_SIZE + sizeof PROFILE_FILE + 1];
    snprintf(joined, sizeof joined, "%s\\%s", SlotFolder[folder], PROFILE_FILE);
    return platResolvePath(joined, out, outSize);
}

// A whole text field: the text and zeros after it, so a reset record has
// the same bytes whatever the field held.
void setText(char* field, const char* text)
{
    memset(field, 0, PROFILE_TEXT_SIZE);
    snprintf(field, PROFILE_TEXT_SIZE, "%s", text);
}

// The default record; the catalog number and the second reserved number
// keep their values.
void setDefaultProfile(ProfileRecord* record)
{
    record->publicFlag = 0;
    setText(record->reservedText, "");
    record->reserved1 = -1;
    setText(record->reservedText2, "");
    setText(record->reservedText3, "");
    setText(record->reservedText4, "");
    for (ProfileEntry& entry : record->entries) {
        entry.key = 0;
        entry.icon = PROFILE_DEFAULT_ICON;
        setText(entry.text, BIG5("未設定"));
    }
    setText(record->freeText, BIG5("未設定"));
}

void terminateTexts(ProfileRecord* record)
{
    char* texts[] = {record->reservedText, record->reservedText2, record->reservedText3, record->reservedText4,
                     record->entries[0].text, record->entries[1].text, record->entries[2].text, record->freeText};
    for (char* text : texts)
        text[PROFILE_TEXT_SIZE - 1] = 0;
}

void copyCurrentToWork(void)
{
    const ProfileRecord* stored = currentStoredProfile();
    if (stored != nullptr)
        ProfileWorkCopy = *stored;
}

}  // namespace

ProfileRecord* currentStoredProfile(void)
{
    if (CurrentCharacterSlot < 0 || CurrentCharacterSlot >= PROFILE_SLOTS)
        return nullptr;
    return &ProfileStore[CurrentCharacterSlot];
}

void loadProfileBytes(const uint8_t* data, size_t size)
{
    size_t length = size < (size_t)PROFILE_FILE_SIZE ? size : (size_t)PROFILE_FILE_SIZE;
    memcpy(ProfileStore, data, length);
    // The file is not checked: a field without its NUL must not let showing
    // or sending read into the next field.
    for (ProfileRecord& record : ProfileStore)
        terminateTexts(&record);
    copyCurrentToWork();
}

int readProfileDat(void)
{
    char path[1024];
    if (!profilePath(path, sizeof path))
        return 0;
    FILE* f = platOpenFile(path, "rb+");
    if (f == nullptr)
        return 0;
    static uint8_t bytes[PROFILE_FILE_SIZE];
    size_t got = fread(bytes, 1, sizeof bytes, f);
    fclose(f);
    loadProfileBytes(bytes, got);
    return 1;
}

int writeProfileDat(void)
{
    char path[1024];
    if (!profilePath(path, sizeof path))
        return 0;
    FILE* f = platOpenFile(path, "wb+");
    if (f == nullptr)
        return 0;
    size_t put = fwrite(ProfileStore, 1, sizeof ProfileStore, f);
    int closed = fclose(f);
    return put == sizeof ProfileStore && closed == 0 ? 1 : 0;
}

void makeDefaultProfiles(void)
{
    setDefaultProfile(&ProfileStore[0]);
    ProfileStore[1] = ProfileStore[0];
    copyCurrentToWork();
}

void resetProfileSlot(int slot)
{
    if (slot < 0 || slot >= PROFILE_SLOTS)
        return;
    // Character creation comes before any game entry of the account: the
    // store may be empty or hold another account's profiles, which the
    // following write would put over the other slot. The account's own file
    // is read first.
    memset(ProfileStore, 0, sizeof ProfileStore);
    if (!readProfileDat())
        makeDefaultProfiles();
    setDefaultProfile(&ProfileStore[slot]);
    copyCurrentToWork();
}

void clearProfileData(void)
{
    memset(ProfileStore, 0, sizeof ProfileStore);
    memset(&ProfileWorkCopy, 0, sizeof ProfileWorkCopy);
    // The mini-mail contacts of the previous game go with the profiles.
    if (UserFileHooks.clearMiniMailContacts != nullptr)
        UserFileHooks.clearMiniMailContacts();
}
