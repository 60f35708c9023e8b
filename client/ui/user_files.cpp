/*
 * Runs the resets, readers and writers of the player's windows in a fixed sequence, reaching those
 * of higher layers through UserFileHooks, whose null entries callHook skips.
 */
#include "ui/user_files.h"

#include "ui/album.h"
#include "ui/battle_item_window.h"
#include "ui/character_profile.h"
#include "ui/chat_bar.h"
#include "ui/item_window.h"
#include "ui/pet_list_window.h"
#include "ui/window_layout.h"

UserFileHooksData UserFileHooks;

static void callHook(void (*hook)(void))
{
    if (hook != nullptr)
        hook();
}

void loadUserFiles(void)
{
    readWinSaveDate();
    resetPetWindows();
    // The album windows have no other reset on entering the game.
    resetAlbumWindows();
    callHook(UserFileHooks.clearMessageBoard);
    resetChatBarCounters();
    callHook(UserFileHooks.resetMailHistoryWindow);
    resetItemWindowState();
    resetBattleItemWindowState();
    callHook(UserFileHooks.resetMiniMailContactNumber);
    clearProfileData();
    // The profile data was cleared just before, so when the reader returns 0 the defaults are
    // built on empty data, not on top of earlier entries.
    if (!readProfileDat())
        makeDefaultProfiles();
}

void saveUserFiles(void)
{
    writeWinSaveDate();
    writeAlbumFile();
    callHook(UserFileHooks.writeMailFile);
    callHook(UserFileHooks.writeGuildMailFile);
    writeProfileDat();
    callHook(UserFileHooks.writeCategoryDat);
}
