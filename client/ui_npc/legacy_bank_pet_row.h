// One pet row of a bank column as the older bank window shows it. Nothing
// in the client fills these rows; the older window only reads them and
// writes its marks into state.
#pragma once

enum {
    LEGACY_BANK_PET_STATS = 5,
    LEGACY_BANK_PET_ELEMENTS = 4,
    LEGACY_BANK_PET_TECHNIQUES = 10,
    LEGACY_BANK_TECHNIQUE_SIZE = 25,
    LEGACY_BANK_PET_NAME_SIZE = 18,
};

struct LegacyBankPetRow {
    short used;        // 1 when the row holds a pet
    short state;       // -1 cannot be stored, 0 unmarked, 1 marked
    short race;        // 0..9; no race name outside
    int graphic;
    int level;
    int lp, maxLp;
    int fp, maxFp;
    int stats[LEGACY_BANK_PET_STATS];
    int elements[LEGACY_BANK_PET_ELEMENTS];   // 0..100, shown as bars
    int extra;
    char techniques[LEGACY_BANK_PET_TECHNIQUES][LEGACY_BANK_TECHNIQUE_SIZE];
    char name[LEGACY_BANK_PET_NAME_SIZE];
};
