/*
 * Keeps the counts that lock item slots while windows hold them, and clears the requests left from
 * an earlier game or battle. Entering the game uses the reset functions, and anyLevelUp reads the
 * stored battle result.
 */
#include "ui/window_requests.h"

#include "battle/battle_result.h"
#include "field/field_mode.h"
#include "input/chat_history.h"
#include "model/game_model.h"

#include <cstring>

uint8_t ItemBusyCount[ITEM_SLOT_COUNT];
int windowRequestFlags[WINDOW_REQUEST_FLAGS];

void raiseItemBusyCount(int slot)
{
    // Stops at 255, because one more would wrap the byte to 0 and unlock a slot that windows still
    // hold.
    if (slot >= 0 && slot < ITEM_SLOT_COUNT && ItemBusyCount[slot] < UINT8_MAX)
        ++ItemBusyCount[slot];
}

void (*ItemBusyClearedHook)(void);

void clearItemBusyCounts(void)
{
    memset(ItemBusyCount, 0, sizeof ItemBusyCount);
    // Called after the zeroing, so the hook already sees every count at 0.
    if (ItemBusyClearedHook != nullptr)
        ItemBusyClearedHook();
}

void lowerItemBusyCount(int slot)
{
    if (slot >= 0 && slot < ITEM_SLOT_COUNT && ItemBusyCount[slot] > 0)
        --ItemBusyCount[slot];
}

void resetWindowRequests(void)
{
    MapBannerRequestTime = 0;
    memset(windowRequestFlags, 0, sizeof windowRequestFlags);
}

void clearPendingWindowFlags(void)
{
    unspentStatPoints = 0;
    AfterBattleRequest = 0;
}

void loadChatHistoryAndClearResults(void)
{
    loadChatHistory();
    unspentStatPoints = 0;
    AfterBattleRequest = 0;
}

// Every level-up flag of the stored result is looked at; a flag counts only
// when it is 1.
int anyLevelUp(void)
{
    int found = 0;
    for (const auto& row : BattleResult.participants)
        if (row.levelUp == 1)
            found = 1;
    for (const auto& skill : BattleResult.skills)
        if (skill.levelUp == 1)
            found = 1;
    return found;
}
