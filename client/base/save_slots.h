// The account folders data\0 .. data\9, each with its "save.dat" (the
// settings record scrambled with key 0, 1025 bytes) and the account's mail
// files, and the slot store read from them at start.
#pragma once

#include "base/settings.h"

enum {
    SAVE_SLOTS = 10,
    SAVE_FOLDER_SIZE = 256,
    SAVE_DAT_SIZE = SETTINGS_RECORD_SIZE + 1,
};

// Save layouts found at start.
enum {
    SAVE_LAYOUT_SLOTS = 0,   // some data\n\save.dat exists
    SAVE_LAYOUT_OLD = 1,     // only the old single-account data\save.dat
    SAVE_LAYOUT_NONE = 2,    // first start
};

extern char SlotFolder[SAVE_SLOTS][SAVE_FOLDER_SIZE];
extern uint8_t SlotStore[SAVE_SLOTS][SETTINGS_RECORD_SIZE];
// 1 when the folder's record is valid or was claimed for a new account.
extern int SlotValid[SAVE_SLOTS];
// Folder numbers of the listed accounts in order (-1 where no entry is).
extern int SlotList[SAVE_SLOTS];
extern int SlotCount;
// The folder claimed for a new account at start, -1 none.
extern int NewSlot;
// The list entry of the account in use (0: the first listed folder).
extern int CurrentListIndex;

// Creates the folder "data" when missing and data\0 .. data\9 in it.
void makeSaveFolders(void);
// The start sequence: reset, detect the layout, move an old layout into
// data\0 or write a first default, read every folder, claim a free one, and
// copy the first listed account's record into the working record.
void initSaveSlots(void);

void resetSaveSlots(void);
int detectSaveLayout(void);
// Copies data\save.dat, data\mail.dat and data\guildmail.dat into data\0.
void migrateOldSaveData(void);
void loadSaveSlots(void);
// The lowest folder that is not valid, -1 when all are.
int findFreeSaveSlot(void);

// 1 when data\n\save.dat is valid (1025 bytes that unscramble into a
// record with the magic); only then does the record land in the store.
int readSaveDat(int folder);
// Writes a default record, scrambled, to the path; 1 on success.
int writeDefaultSaveDat(const char* path);
// Puts a default record into the store record of folder n.
void makeDefaultSettings(int folder);

// Copy a login text into the store record of that list entry's folder.
void setSlotUser(const char* text, int listIndex);
void setSlotPassword(const char* text, int listIndex);
void setSlotExtra(const char* text, int listIndex);

// The store record of the account in use to the working record, and back.
void loadSlotSettings(void);
void storeSlotSettings(void);

// Deletes save.dat, mail.dat and guildmail.dat of data\n.
void deleteSaveSlotFiles(int folder);
// Writes the working record (login fields blanked) to the account's
// save.dat and stores it in the slot store; 1 on success, 0 otherwise.
int writeSaveDat(void);
