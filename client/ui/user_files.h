// The player's files and the resets that go with entering and leaving the
// game: the window layout, album, mail, profile and catalog files.
#pragma once

// What the user files ask of the NPC and social windows above this floor.
// installClientHooks sets them; a null hook does nothing.
struct UserFileHooksData {
    void (*clearMessageBoard)(void);
    void (*resetMailHistoryWindow)(void);
    void (*writeMailFile)(void);
    void (*writeGuildMailFile)(void);
    void (*readCategoryDat)(void);
    void (*writeCategoryDat)(void);
    void (*resetMiniMailContactNumber)(void);
    void (*clearMiniMailContacts)(void);
};
extern UserFileHooksData UserFileHooks;

// Entering the game: the layout file (keeping its reopen marks) and the
// resets of the player's windows.
void loadUserFiles(void);
// Logout and lost connection: every file of the player written.
void saveUserFiles(void);
