// What the bank keeps for the player: 20 item rows, 5 pets and gold, as the
// server's bank text last said, and a second item column that mirrors the
// bag slots 8..27. The bank window and the family feed box (which shows the
// feed box's contents in the stored column) read them; the bank text, the
// bag's item updates and swaps change them. Nothing clears them on logout.
#pragma once

#include "ui_npc/legacy_bank_pet_row.h"

enum {
    BANK_COLUMNS = 2,
    BANK_STORED_COLUMN = 0,          // what the server says is stored
    BANK_BAG_COLUMN = 1,             // row r mirrors bag slot 8 + r
    BANK_ITEM_ROWS = 20,
    BANK_PET_ROWS = 5,
    BANK_BAG_FIRST_SLOT = 8,
    BANK_ITEM_NAME_SIZE = 29,        // 28 bytes and the terminator
    BANK_SECOND_NAME_SIZE = 19,      // 18 bytes and the terminator
    BANK_DESCRIPTION_LINES = 16,
    BANK_DESCRIPTION_LINE_SIZE = 96,
    BANK_DESCRIPTION_WIDTH = 32,
    BANK_DESCRIPTION_PAGE_LINES = 8,
    BANK_PET_NAME_SIZE = 17,         // 16 bytes and the terminator
    BANK_SPECIES_NAME_SIZE = 19,     // 18 bytes and the terminator
    BANK_TECHNIQUES = 10,
    BANK_TECHNIQUE_NAME_SIZE = 25,   // 24 bytes and the terminator
    BANK_PET_STATS = 5,
    BANK_PET_VALUES = 5,
    BANK_PET_ELEMENTS = 4,
};

// Item flags: the item cannot be stored.
static const int BANK_NOT_STORABLE_FLAGS = 0x60;

struct StoredItemRecord {
    short used;        // 1 when the row holds an item
    short state;       // -1 when the item cannot be stored, else 0
    int graphic;       // icon graphic
    int count;         // stack count; 0 or less is not shown
    char name[BANK_ITEM_NAME_SIZE];
    char description[BANK_DESCRIPTION_LINES][BANK_DESCRIPTION_LINE_SIZE];
    char secondName[BANK_SECOND_NAME_SIZE];
    int pageCount;     // description pages of 8 lines, 0 when empty
    int flags;         // item flags as the bag's records keep them
};

struct BankColumn {
    StoredItemRecord rows[BANK_ITEM_ROWS];
    LegacyBankPetRow pets[BANK_PET_ROWS];   // the older bank window's pet rows
};

struct StoredPetRecord {
    short used;
    short race;        // 0..9
    int graphic;
    int level;
    int maxLp;
    int maxFp;
    int stats[BANK_PET_STATS];
    int loyalty;
    int extra;
    int values[BANK_PET_VALUES];       // shown in the pet's detail panel
    int elements[BANK_PET_ELEMENTS];   // 0..100, shown as bars
    char techniques[BANK_TECHNIQUES][BANK_TECHNIQUE_NAME_SIZE];
    char name[BANK_PET_NAME_SIZE];
    char speciesName[BANK_SPECIES_NAME_SIZE];
};

extern BankColumn BankColumns[BANK_COLUMNS];
extern StoredPetRecord StoredPets[BANK_PET_ROWS];
extern int storedGold;
