// The profiles of both character slots of the account: the records kept in
// memory, the copy the profile page edits, and "profile.dat" in the
// account's folder (slot 0's record, then slot 1's, not scrambled).
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    PROFILE_TEXT_SIZE = 256,
    PROFILE_ENTRIES = 3,               // sale, purchase, description
    PROFILE_SLOTS = 2,
    PROFILE_RECORD_SIZE = 2088,
    PROFILE_FILE_SIZE = PROFILE_RECORD_SIZE * PROFILE_SLOTS,
    PROFILE_DEFAULT_ICON = 246000,
};

// One catalog entry of a profile: the chosen key (0 none), its icon and the
// player's short description.
struct ProfileEntry {
    int32_t key;
    int32_t icon;
    char text[PROFILE_TEXT_SIZE];
};

// One character's profile, the same bytes in memory and in the file
// (integers little-endian).
struct ProfileRecord {
    int32_t catalogNumber;             // arrives with the catalog versions; kept on reset
    int32_t publicFlag;                // 0 private, 1 public
    char reservedText[PROFILE_TEXT_SIZE];
    int32_t reserved1;                 // -1 after a reset
    int32_t reserved2;                 // kept on reset
    char reservedText2[PROFILE_TEXT_SIZE];
    char reservedText3[PROFILE_TEXT_SIZE];
    char reservedText4[PROFILE_TEXT_SIZE];
    ProfileEntry entries[PROFILE_ENTRIES];
    char freeText[PROFILE_TEXT_SIZE];
};
static_assert(sizeof(ProfileRecord) == PROFILE_RECORD_SIZE, "profile record layout");

extern ProfileRecord ProfileStore[PROFILE_SLOTS];
// The current character's profile while it is edited.
extern ProfileRecord ProfileWorkCopy;

// The current character slot's stored record; null when the slot is not 0
// or 1.
ProfileRecord* currentStoredProfile(void);

// Puts the file's bytes into ProfileStore as far as they go (the rest stays
// as it is; bytes past both records are ignored), ends every text field with
// a NUL and copies the current slot into ProfileWorkCopy.
void loadProfileBytes(const uint8_t* data, size_t size);
// Reads profile.dat of the account in use; 0 when it cannot be opened.
int readProfileDat(void);
// The default record into slot 0, slot 0 into slot 1, the current slot into
// ProfileWorkCopy.
void makeDefaultProfiles(void);
// Clears ProfileStore and ProfileWorkCopy at game entry.
void clearProfileData(void);
