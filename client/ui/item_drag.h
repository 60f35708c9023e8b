// Picking up and putting down an own item, a storage row or a pet with the
// mouse (drag kinds 2 and 3), dropping an item on the ground, the pet move
// request and the small slot classifiers the item, bank and trade windows
// share.
#pragma once

enum {
    DRAG_KIND_ITEM = 2,
    DRAG_KIND_PET = 3,
    ITEM_SLOT_EQUIPMENT = 1,   // classifyItemSlot: 0-7
    ITEM_SLOT_BAG = 2,         // 8-27
    ITEM_SLOT_STORAGE = 3,     // 100-119
    PET_SLOT_OWN = 1,          // classifyPetSlot: 0-4
    PET_SLOT_STORED = 2,       // 100 + row
    PET_DRAG_FROM_PET_LIST = 0,
    PET_DRAG_FROM_BANK = 1,    // the bank or the trade window
    DRAG_ICON_COLOUR = (int)0x80FFFFFFu,
    PET_DRAG_GRAPHIC = 243141,
};

// What the drags read and draw of the bank and trade windows above this
// floor, set by installClientHooks. A null reader counts as "not in use",
// a null drawer draws nothing.
struct ItemDragHooksData {
    // Storage row 0-19: 1 when in use, its icon graphic into *graphic.
    int (*storageRow)(int row, int* graphic);
    // Stored pet row: 1 when in use.
    int (*storedPet)(int row);
    void (*drawPetRow)(int x, int y, int pet, int textRun);
    void (*drawStoredPetRow)(int x, int y, int row, int textRun);
};
extern ItemDragHooksData ItemDragHooks;

// Whether the item being dragged may be put on the ground; where the pet
// drag started (PET_DRAG_FROM_*).
extern int itemDropAllowed;
extern int petDragMode;

// Picks up own slot 0-27 or storage row 100-119.
void startItemDrag(int slot, int dropAllowed);
int itemDragProc(int event, unsigned mouseBits, int slot);
// Picks up own pet 0-4 or stored pet 100 + row.
void startPetDrag(int pet, int mode);
int petDragProc(int event, unsigned mouseBits, int pet);

// Moves or swaps pets between own slots (MP) or with the bank (WN
// "P|from|to"); nothing when either is negative, both are equal, or the
// bank is needed and closed.
void requestPetMove(int ownerWindow, int ownerControl, int from, int to);

int classifyItemSlot(int slot);
int classifyPetSlot(int pet);
// The pet's position in the pet order table, -1 when absent.
int findPetOrderIndex(int pet);
// An own pet's pet-list row with its top-left corner at (x - 150, y - 24).
void drawPetDragRow(int x, int y, int pet, int textRun, int layer, int colour);
