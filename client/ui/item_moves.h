// Moving items between slots: the own slots (0-7 equipment, 8-27 the bag)
// and the storage rows of the bank window (100-119), the item being used,
// and what the windows hold of the own slots (ItemBusyCount).
#pragma once

#include "net/window_reply.h"
#include "ui/window_requests.h"

enum {
    ITEM_BAG_FIRST = 8,
    ITEM_BAG_CELLS = 20,
    ITEM_EQUIP_CELLS = 8,
    ITEM_STORAGE_FIRST = 100,
    ITEM_STORAGE_ROWS = 20,
    ITEM_STAMP_ICON = 26569,
    ITEM_MOVE_DIALOG_GRAPHIC = 244309,
    ITEM_GOLD_DIALOG_GRAPHIC = 244310,
    ITEM_USABLE = 0x01,            // use flags: usable by double click
    ITEM_NOT_STORABLE = 0x60,      // flags
    ITEM_SECOND_NAME_SHOWN = 0x100,
    ITEM_NAME_COLOURED = 0x200,
    ITEM_STAMP_RULES = 0x400,
};

// The slot of the item being used: by double click, the stamping item, or
// the item the server named; -1 none. The target lists send it with IDF.
extern int ItemUseSlot;
// The move being asked for (the amount dialog's callback sends it).
extern int itemMoveFrom, itemMoveTo;

// What the item moves read of the NPC windows above this floor; a null
// entry counts as "no such window" (installClientHooks sets them).
struct ItemMoveHooksData {
    // A storage row 0-19: 1 when used; its count into *count.
    int (*storageRow)(int row, int* count);
    // 1 while the bank (or feed box) window is open, with the sequence
    // number and object it was opened with.
    int (*bankWindow)(int* sequence, int* object);
    int (*feedBoxWindow)(int* sequence, int* object);
    // The server-opened window: its type (-1 none), its reply address, and
    // forgetting it.
    int (*serverWindowType)(void);
    void (*serverWindowTarget)(int* sequence, int* object);
    void (*resetServerWindowType)(void);
};
extern ItemMoveHooksData ItemMoveHooks;

// The moves with storage, answered to the bank (or feed box) window: an
// item "I|from|to|amount", a pet "P|from|to", each escaped once into at
// most 255 bytes.
extern const WindowReplyRow StorageItemMoveReply;
extern const WindowReplyRow StoragePetMoveReply;

// 1 for an own slot 0-27 or a storage row 100-119.
int isItemMoveSlot(int slot);
// The use flags of an own item (bit 0: usable by double click).
int itemUseFlags(int slot);

// Asks to move the item in slot from to slot to for the window and control
// that asks: at once (MI or the storage WN) with the click sound, or through
// the amount dialog when a bag stack goes to an empty bag cell and the
// item-move setting and Ctrl want it. Nothing for busy, equal or foreign
// slots.
void requestItemMove(int ownerWindow, int ownerControl, int from, int to);
// Sends the move of itemMoveFrom to itemMoveTo; -1 moves the whole stack.
void moveItem(int amount);
// Drops gold on the player's cell unless actions are locked or the flight
// scene runs.
void dropGoldOnGround(int amount);
