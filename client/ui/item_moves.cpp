/*
 * Checks a requested move between two slots and sends it, at once or after the amount dialog.
 * requestItemMove stores both slots in itemMoveFrom and itemMoveTo, because the dialog later calls
 * moveItem with nothing but an amount. moveItem then picks the message by slot number: a move
 * between own slots goes out directly, one with storage as a reply to the open bank or feed box
 * window.
 */
#include "ui/item_moves.h"

#include "base/key_states.h"
#include "base/options.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_core.h"
#include "sound/sound_effects.h"
#include "ui/amount_dialog.h"
#include "ui/item_values.h"


int ItemUseSlot = -1;
int itemMoveFrom, itemMoveTo;
ItemMoveHooksData ItemMoveHooks;
const WindowReplyRow StorageItemMoveReply = {"I|%d|%d|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED,
                                             REPLY_CAP_255};
const WindowReplyRow StoragePetMoveReply = {"P|%d|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_255};

namespace {

enum {
    CLICK_SOUND = 51,
    SOUND_X = 320,
};

int isOwnSlot(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS;
}

// The count of the item in a slot, and whether the slot holds one.
int slotCount(int slot, int* used)
{
    if (isOwnSlot(slot)) {
        *used = ItemRecord[slot].used == 1;
        return ItemRecord[slot].count;
    }
    // Slot 103 is storage row 3. Without the hook the row reads as empty with a count of 0.
    int count = 0;
    *used = ItemMoveHooks.storageRow != nullptr ? ItemMoveHooks.storageRow(slot - ITEM_STORAGE_FIRST, &count) : 0;
    return count;
}

} // namespace

int isItemMoveSlot(int slot)
{
    return isOwnSlot(slot) || (slot >= ITEM_STORAGE_FIRST && slot < ITEM_STORAGE_FIRST + ITEM_STORAGE_ROWS);
}

int itemUseFlags(int slot)
{
    return isOwnSlot(slot) ? itemRecordUseFlags(ItemRecord[slot]) : 0;
}

void requestItemMove(int ownerWindow, int ownerControl, int from, int to)
{
    // Only own slots and storage rows: any other number would read past the
    // 28 item records.
    if (!isItemMoveSlot(from) || !isItemMoveSlot(to) || from == to)
        return;
    // Storage rows have no busy count, so isOwnSlot also keeps the index inside the array.
    if ((isOwnSlot(from) && ItemBusyCount[from] != 0) || (isOwnSlot(to) && ItemBusyCount[to] != 0))
        return;
    int fromUsed = 0, toUsed = 0;
    int count = slotCount(from, &fromUsed);
    slotCount(to, &toUsed);
    // Ctrl inverts the setting: at 0 the dialog comes without Ctrl, at any other value with it.
    int wantDialog = ItemMoveSetting == 0 ? !isCtrlHeld() : isCtrlHeld();
    itemMoveFrom = from;
    itemMoveTo = to;
    // The test on the slots lets storage rows through as well, so a stack going from the bag to an
    // empty storage row can also ask for an amount.
    if (from >= ITEM_BAG_FIRST && to >= ITEM_BAG_FIRST && count > 0 && !toUsed && wantDialog) {
        openAmountDialogAnimated(ownerWindow, ownerControl, ITEM_MOVE_DIALOG_GRAPHIC, count, count, 0, moveItem, 1, 0);
        return;
    }
    moveItem(-1);
    playSe(CLICK_SOUND, SOUND_X);
}

void moveItem(int amount)
{
    int from = itemMoveFrom, to = itemMoveTo;
    if (from < ITEM_STORAGE_FIRST && to < ITEM_STORAGE_FIRST) {
        sendMI(Connection.socket, from, to, amount);
        return;
    }
    // Storage takes nothing straight from the equipment: a move from slot 3 to row 105 ends here
    // unsent.
    if (from < ITEM_EQUIP_SLOTS)
        return;
    int sequence = 0, object = 0;
    // The bank is asked first; the feed box gets the reply only when the bank is closed.
    int open = ItemMoveHooks.bankWindow != nullptr && ItemMoveHooks.bankWindow(&sequence, &object);
    if (!open)
        open = ItemMoveHooks.feedBoxWindow != nullptr && ItemMoveHooks.feedBoxWindow(&sequence, &object);
    if (!open)
        return;
    sendWindowReply(WalkState.playerX, WalkState.playerY, sequence, object, 0, StorageItemMoveReply,
                    {from, to, amount}, {});
}

void dropGoldOnGround(int amount)
{
    // Checked when the amount is confirmed, since the state may have changed while the dialog was
    // open.
    if ((PlayerRecord.actionBits & OWN_ACTION_LOCKED) || isInFlightScene())
        return;
    sendDG(Connection.socket, WalkState.playerX, WalkState.playerY, amount);
}
