/*
 * Carries an item or a pet with the mouse. A start function stores how the drag may end and passes
 * on a callback; on each move event the callback checks that the thing still exists, then puts it
 * down, cancels the drag or draws what is carried. Numbers from 100 up stand for storage rows,
 * which are read through ItemDragHooks, so the pet request and the classifiers tell own from
 * stored by the number alone.
 */
#include "ui/item_drag.h"

#include "base/draw_params.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "ui/drag_drop.h"
#include "ui/item_moves.h"

#include <cstring>

int itemDropAllowed;
int petDragMode;
ItemDragHooksData ItemDragHooks;

namespace {

enum {
    DRAG_LAYER = 230,
    DRAG_TEXT_RUN = 5,
    DRAG_CURSOR = 1,
    STORAGE_FIRST = 100,
    STORAGE_ROWS = 20,
    PET_STORAGE_FIRST = 100,
};

// The icon of the thing being dragged: 0 when it has gone.
int itemDragGraphic(int slot)
{
    if (slot >= 0 && slot < MAX_ITEMS)
        return ItemRecord[slot].used ? ItemRecord[slot].graphic : 0;
    int graphic = 0;
    // Slot 105 asks for storage row 5. A used row without an icon gives -1 instead of 0: the drag
    // goes on with nothing drawn, where 0 would end it.
    if (slot >= STORAGE_FIRST && slot < STORAGE_FIRST + STORAGE_ROWS && ItemDragHooks.storageRow != nullptr &&
        ItemDragHooks.storageRow(slot - STORAGE_FIRST, &graphic))
        return graphic != 0 ? graphic : -1;
    return 0;
}

int petPresent(int pet)
{
    if (pet >= 0 && pet < MAX_PETS)
        return PetRecord[pet].present != 0;
    // Pet 103 asks for stored row 3. Without the hook the pet counts as gone, which ends the drag.
    if (pet >= PET_STORAGE_FIRST && ItemDragHooks.storedPet != nullptr)
        return ItemDragHooks.storedPet(pet - PET_STORAGE_FIRST);
    return 0;
}

// Half-transparent at the mouse, as everything the mouse carries.
void drawCarried(int graphic)
{
    DrawParams p;
    memset(&p, 0, sizeof p);
    p.colour = DRAG_ICON_COLOUR;
    p.flags = DRAW_NO_FADE;
    putSprite(MouseState.x, MouseState.y, DRAG_LAYER, graphic, 0, &p);
}

} // namespace

void startItemDrag(int slot, int dropAllowed)
{
    // Kept until the drag ends, because the ground drop is decided in itemDragProc.
    itemDropAllowed = dropAllowed;
    startDrag(DRAG_KIND_ITEM, slot, itemDragProc);
}

int itemDragProc(int event, unsigned mouseBits, int slot)
{
    (void)mouseBits;
    if (event == DRAG_EVENT_OUTSIDE) {
        // Put down where no window took it: onto the ground, when allowed.
        if (itemDropAllowed && !(PlayerRecord.actionBits & OWN_ACTION_LOCKED) && !isInFlightScene())
            sendDI(Connection.socket, WalkState.playerX, WalkState.playerY, slot);
        return 0;
    }
    if (event != DRAG_EVENT_MOVE)
        return 0;
    // Looked up again on every move, since the record can change while the item is carried.
    int graphic = itemDragGraphic(slot);
    if (graphic == 0) {
        clearDrag();
        return 0;
    }
    // The left button is tested first, so when both go down together the item is put down, not
    // cancelled.
    if (MouseState.events & MOUSE_LEFT_DOWN) {
        clearDrag();
        dropDragAt(DRAG_KIND_ITEM, slot, MouseState.x, MouseState.y, itemDragProc);
        return 0;
    }
    if (MouseState.events & MOUSE_RIGHT_DOWN) {
        cancelDrag();
        return 0;
    }
    requestCursor(DRAG_CURSOR, 0);
    if (graphic > 0)
        drawCarried(graphic);
    return 0;
}

void startPetDrag(int pet, int mode)
{
    // Set before the drag starts: petDragProc reads it to choose the put-down button and what to
    // draw.
    petDragMode = mode;
    startDrag(DRAG_KIND_PET, pet, petDragProc);
}

int petDragProc(int event, unsigned mouseBits, int pet)
{
    (void)mouseBits;
    if (event != DRAG_EVENT_MOVE)
        return 0;
    if (!petPresent(pet)) {
        clearDrag();
        return 0;
    }
    // From the pet list the right button puts the pet down and nothing
    // cancels; from the bank or trade window left puts down, right cancels.
    int putDownBit = petDragMode == PET_DRAG_FROM_PET_LIST ? MOUSE_RIGHT_DOWN : MOUSE_LEFT_DOWN;
    if (MouseState.events & putDownBit) {
        clearDrag();
        dropDragAt(DRAG_KIND_PET, pet, MouseState.x, MouseState.y, petDragProc);
        return 0;
    }
    if (petDragMode != PET_DRAG_FROM_PET_LIST && (MouseState.events & MOUSE_RIGHT_DOWN)) {
        cancelDrag();
        return 0;
    }
    requestCursor(DRAG_CURSOR, 0);
    int own = classifyPetSlot(pet) == PET_SLOT_OWN;
    if (petDragMode == PET_DRAG_FROM_PET_LIST) {
        if (own)
            drawPetDragRow(MouseState.x, MouseState.y, pet, DRAG_TEXT_RUN, DRAG_LAYER, DRAG_ICON_COLOUR);
        return 0;
    }
    // The row is shifted so that the mouse lies inside it: at (320, 240) its corner is (200, 205).
    // Stored pets are passed as a row, 103 as 3.
    if (own && ItemDragHooks.drawPetRow != nullptr)
        ItemDragHooks.drawPetRow(MouseState.x - 120, MouseState.y - 35, pet, DRAG_TEXT_RUN);
    else if (!own && ItemDragHooks.drawStoredPetRow != nullptr)
        ItemDragHooks.drawStoredPetRow(MouseState.x - 120, MouseState.y - 35, pet - PET_STORAGE_FIRST,
                                       DRAG_TEXT_RUN);
    drawCarried(PET_DRAG_GRAPHIC);
    return 0;
}

void requestPetMove(int ownerWindow, int ownerControl, int from, int to)
{
    (void)ownerWindow;
    (void)ownerControl;
    if (from < 0 || to < 0 || from == to)
        return;
    if (from < PET_STORAGE_FIRST && to < PET_STORAGE_FIRST) {
        sendMP(Connection.socket, from, to);
        return;
    }
    // Filled in by the bank window; they address the reply to the window that is open now.
    int sequence = 0, object = 0;
    if (ItemMoveHooks.bankWindow == nullptr || !ItemMoveHooks.bankWindow(&sequence, &object))
        return;   // a move with storage needs the bank window open
    sendWindowReply(WalkState.playerX, WalkState.playerY, sequence, object, 0, StoragePetMoveReply, {from, to}, {});
}

int classifyItemSlot(int slot)
{
    if (slot >= 0 && slot < ITEM_EQUIP_SLOTS)
        return ITEM_SLOT_EQUIPMENT;
    if (slot >= ITEM_EQUIP_SLOTS && slot < MAX_ITEMS)
        return ITEM_SLOT_BAG;
    // Numbers between the bag and the storage rows, such as 50, and those past the storage rows
    // fall through to 0.
    if (slot >= STORAGE_FIRST && slot < STORAGE_FIRST + STORAGE_ROWS)
        return ITEM_SLOT_STORAGE;
    return 0;
}

int classifyPetSlot(int pet)
{
    // Everything outside the own range counts as stored, even a negative number, so petDragProc
    // checks petPresent first.
    return pet >= 0 && pet < MAX_PETS ? PET_SLOT_OWN : PET_SLOT_STORED;
}

int findPetOrderIndex(int pet)
{
    // Only used entries are compared, as an unused one may still hold an old row number.
    for (int i = 0; i < MAX_PETS; ++i)
        if (PetOrderKeys[i].used && PetOrderKeys[i].row == pet)
            return i;
    return -1;
}
