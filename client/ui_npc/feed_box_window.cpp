/*
 * Shows the player's bag beside the contents of a feed box and turns drops and double clicks into
 * requests to move items; the panels themselves change no item. openFeedBoxWindow first runs a
 * growing frame, whose last step opens the window with the sequence and object the server window
 * then has. In each round feedBoxUpdate clears the popup key, the panels set it for the item under
 * the mouse, and feedBoxDraw shows that item. One number names both sides: values below
 * FEED_BOX_ROW_FIRST are own item slots, those from it on are rows of the box. The window closes
 * itself when the player walks away or the server window is no longer a feed box.
 */
#include "ui_npc/feed_box_window.h"

#include "base/action.h"
#include "base/action_handles.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/amount_dialog.h"
#include "ui/bag_grid.h"
#include "ui/chat_line.h"
#include "ui/drag_drop.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/item_popup.h"
#include "ui/text_field_place.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/server_window.h"

#include <cstdio>

// Slot and cell 0 are valid, so no popup and no hovered cell are written as -1.
FeedBoxStateData FeedBoxState = {0, 0, -1, 0, -1, -1};

// Held as a handle and looked up through actionFromHandle, which gives null when no effect runs.
// It is set back to none as soon as the effect is killed.
ActionHandle FeedBoxOpening;

namespace {

enum {
    OPEN_SOUND = 56,
    CLOSE_SOUND = 57,
    CLICK_SOUND = 51,
    SOUND_X = 320,
    EFFECT_RUN_PRIORITY = 3,
    EFFECT_DRAW_PRIORITY = 223,
    EFFECT_LAYER = 212,
    EFFECT_FRAMES = 10,
    CELL = 48,
    CELL_COLUMNS = 5,
    DRAG_BOX_COLOUR = 254,
    BUSY_COLOUR = 249,
    DRAG_KIND_OTHER_ITEM = 5,   // the other item drag the feed box takes
    CLOSE_PICTURE = 243000,
    OK_PICTURE = 243048,
    ITEM_KIND_FEED_REFUSED_A = 38,
    ITEM_KIND_FEED_REFUSED_B = 52,
    ITEM_KIND_FEED_MARKED = 54,
    SCREEN_WIDTH = 640,
    ON_SCREEN_X = 20,
};

const ImageControlData ClosePicture = {CLOSE_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData OkPicture = {OK_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData BagPanelPicture = {245222, 0, 0, 0, 0, -1};
const ImageControlData StorePanelPicture = {245220, 0, 0, 0, 0, -1};
const ImageControlData WindowPicture = {245221, 0, 0, 0, 0, -1};

// The position in this table is the controlIndex the panels hand to requestItemMove. feedBoxClose
// asks for amount dialogs by FEED_BOX_C_BAG and FEED_BOX_C_STORE, so those two must keep matching
// the panels' places here.
const ControlDef FeedBoxControls[FEED_BOX_CONTROLS] = {
    {CONTROL_IMAGE, 547, 9, 11, 11, 1, &ClosePicture, feedBoxCloseButton},
    {CONTROL_IMAGE, 476, 308, 66, 17, 1, &OkPicture, feedBoxOkButton},
    {CONTROL_IMAGE, 286, 27, 273, 280, 1, &BagPanelPicture, feedBoxBagPanel},
    {CONTROL_IMAGE, 14, 27, 273, 280, 1, &StorePanelPicture, feedBoxStorePanel},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &WindowPicture, nullptr},
    {CONTROL_AREA, 571, 7, 18, 78, 1, nullptr, raiseOnClick},
};

// The opening effect's work area: 36 bytes.
struct OpeningWork {
    // The frame is described by its centre and half its size; the grow values are added to the
    // halves once a frame.
    int frameCount;
    int centreX, centreY;
    int halfWidth, halfHeight;
    int growWidth, growHeight;
    int spare[2];
};
static_assert(sizeof(OpeningWork) == 36, "the effect's work area");

int hasOwnItem(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS && ItemRecord[slot].used == 1;
}

int isStoredRowUsed(int row)
{
    // The box's contents are kept in the bank's stored column, so a row of the box is a row there.
    return row >= 0 && row < FEED_BOX_ROWS && BankColumns[BANK_STORED_COLUMN].rows[row].used == 1;
}

// The box opens where its slot says; a place that puts it past the
// screen's right edge (the table's own x of 300 does: the bag panel would
// lie wholly off the 640-pixel screen) becomes x 20, the bank's place.
void placeOnScreen(void)
{
    WindowSlotRecord& slot = WindowSlot[WINDOW_FEED_BOX_WINDOW];
    // With x 300 the right edge would be 300 + 567 = 867, past 640; at x 20 it is 587. The slot
    // itself is changed, so the window and its effect use the same place.
    if (slot.x < 0 || slot.x + FeedBoxWindowRow.width > SCREEN_WIDTH)
        slot.x = ON_SCREEN_X;
}

void closeWithSound(void)
{
    requestWindowClose(WINDOW_FEED_BOX_WINDOW);
    playSe(CLOSE_SOUND, SOUND_X);
}

// Draws the frame at its present size, then enlarges it. With a height of 339 the half grows by
// 169 / 10 = 16 a frame, from 0 at the first frame to 160 at the eleventh, which ends the effect.
int runOpening(Action* act)
{
    OpeningWork* w = (OpeningWork*)act->yobi;
    putBox(w->centreX - w->halfWidth, w->centreY - w->halfHeight, w->centreX + w->halfWidth,
           w->centreY + w->halfHeight, EFFECT_LAYER, 0, 0);
    w->halfWidth += w->growWidth;
    w->halfHeight += w->growHeight;
    if (w->frameCount >= EFFECT_FRAMES) {
        // The work area belongs to the action, so nothing is read from it after this call. The
        // handle is cleared before the window opens.
        KillAction(act);
        FeedBoxOpening = ACTION_HANDLE_NONE;
        // The server may have closed or replaced the box meanwhile: then no
        // box opens, and one that replaced it stays.
        if (ServerWindowState.type == FEED_BOX_SERVER_TYPE)
            openFeedBoxWindowNow(ServerWindowState.sequence, ServerWindowState.object);
        return 0;
    }
    ++w->frameCount;
    return 0;
}

// The panel's top-left corner on the screen.
void panelCorner(int controlIndex, int* x, int* y)
{
    // Relies on CurrentWindow being the feed box, so it is meant for use inside the panels'
    // handlers.
    const ControlInstance& c = CurrentWindow->controls[controlIndex];
    *x = CurrentWindow->x + c.x;
    *y = CurrentWindow->y + c.y;
}

// Cells lie 50 pixels apart across and 52 down, five to a row. Cell 7 is column 2 of row 1, at px
// + 112 and py + 91.
void cellCorner(int px, int py, int cell, int* x, int* y)
{
    *x = px + 12 + 50 * (cell % CELL_COLUMNS);
    *y = py + 39 + 52 * (cell / CELL_COLUMNS);
}

// A cell covers 48 by 48 pixels. The strips between cells belong to none, so a drop or hover there
// gives -1.
int cellAt(int px, int py, int mx, int my)
{
    for (int cell = 0; cell < FEED_BOX_ROWS; ++cell) {
        int x, y;
        cellCorner(px, py, cell, &x, &y);
        if (mx >= x && mx < x + CELL && my >= y && my < y + CELL)
            return cell;
    }
    return -1;
}

void nextPage(int pageCount)
{
    int next = FeedBoxState.page + 1;
    // Wraps to the first page: with three pages it goes 0, 1, 2, 0. With a count of 0 or 1 it
    // stays at 0.
    FeedBoxState.page = next >= pageCount ? 0 : next;
}

void showButton(int controlIndex, int base, unsigned bits)
{
    int graphic = base;
    // Held is tested first because a held button usually has the mouse over it too.
    if (bits & CONTROL_LEFT_HELD)
        graphic = base + 1;
    else if (bits & CONTROL_OVER)
        graphic = base + 2;
    setCurrentControlGraphic(controlIndex, graphic);
}

// The close and the OK button share this and do the same; only their pictures differ. Moves are
// requested at the drop, so OK has nothing left to confirm.
int button(int controlIndex, unsigned bits, int base)
{
    showButton(controlIndex, base, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "), CP_BIG5);
    if (bits & CONTROL_LEFT_PRESS)
        closeWithSound();
    return 1;
}

} // namespace

const WindowDef FeedBoxWindowRow = {0,           WINDOW_LAYER_WINDOW, 300,          82,         567, 339,
                                    FEED_BOX_CONTROLS, FeedBoxControls, feedBoxUpdate, feedBoxDraw, feedBoxClose};

// Decides whether an own item may be put into the box. An empty slot or one outside the table
// gives 0, so callers may pass any drag value.
int isFeedBoxStorable(int slot)
{
    if (!hasOwnItem(slot))
        return 0;
    const ItemRecordData& item = ItemRecord[slot];
    return !(item.flags & ITEM_NOT_STORABLE) && item.kind != ITEM_KIND_FEED_REFUSED_A &&
           item.kind != ITEM_KIND_FEED_REFUSED_B;
}

int isFeedBoxMarked(int slot)
{
    if (!hasOwnItem(slot))
        return 0;
    const ItemRecordData& item = ItemRecord[slot];
    // Kind 54 is marked but still taken.
    return (item.flags & ITEM_NOT_STORABLE) || item.kind == ITEM_KIND_FEED_REFUSED_A ||
           item.kind == ITEM_KIND_FEED_REFUSED_B || item.kind == ITEM_KIND_FEED_MARKED;
}

int isFeedBoxOpening(void)
{
    return actionFromHandle(FeedBoxOpening) != nullptr;
}

// The arguments are used directly only when no action is to be had; otherwise runOpening takes
// sequence and object from ServerWindowState at the end.
int openFeedBoxWindow(int sequence, int object)
{
    playSe(OPEN_SOUND, SOUND_X);
    // An effect still running is dropped first, so two openings in quick succession do not open
    // the window twice.
    if (Action* growing = actionFromHandle(FeedBoxOpening))
        KillAction(growing);
    FeedBoxOpening = ACTION_HANDLE_NONE;
    Action* act = GetAction(EFFECT_RUN_PRIORITY, (int)sizeof(OpeningWork));
    if (act == nullptr)
        return openFeedBoxWindowNow(sequence, object);
    act->callback = runOpening;
    act->drawPriority = EFFECT_DRAW_PRIORITY;
    // The effect queues its box itself; the task list does not draw it.
    act->flags |= ACT_FLAG_HIDDEN;
    // Done before the slot is read below, so the frame is centred on the place where the window
    // will appear.
    placeOnScreen();
    const WindowDef& row = FeedBoxWindowRow;
    int x = WindowSlot[WINDOW_FEED_BOX_WINDOW].x, y = WindowSlot[WINDOW_FEED_BOX_WINDOW].y;
    // The frame starts at full width as a flat line and grows in height. frameCount, halfHeight
    // and growWidth are not set here: the effect counts on a work area that starts as zeros.
    OpeningWork* w = (OpeningWork*)act->yobi;
    w->centreX = x + row.width / 2;
    w->centreY = y + row.height / 2;
    w->halfWidth = row.width / 2;
    w->growHeight = (row.height / 2) / EFFECT_FRAMES;
    FeedBoxOpening = actionHandleOf(act);
    return 1;
}

int openFeedBoxWindowNow(int sequence, int object)
{
    FeedBoxState.sequence = sequence;
    FeedBoxState.object = object;
    FeedBoxState.popupKey = -1;
    FeedBoxState.page = 0;
    // Forgets the hovered cells of the last opening, so the first item pointed at starts on its
    // first page.
    FeedBoxState.lastHoverBag = FeedBoxState.lastHoverStore = -1;
    placeOnScreen();
    return openWindow(WINDOW_FEED_BOX_WINDOW) != nullptr;
}

int feedBoxWindowTarget(int* sequence, int* object)
{
    // With the window closed the result is 0 and the two outputs keep their old values.
    if (findOpenWindow(WINDOW_FEED_BOX_WINDOW) == nullptr)
        return 0;
    *sequence = FeedBoxState.sequence;
    *object = FeedBoxState.object;
    return 1;
}

int feedBoxUpdate(int arg)
{
    (void)arg;
    // The type is checked at each update, so a server window that takes the feed box's place also
    // closes this one.
    if (hasWalkedAway(1, 1) || ServerWindowState.type != FEED_BOX_SERVER_TYPE)
        closeWithSound();
    // Cleared in each round; without it the popup would stay after the mouse has left the item.
    FeedBoxState.popupKey = -1;
    return 1;
}

int feedBoxDraw(int arg)
{
    (void)arg;
    int key = FeedBoxState.popupKey;
    // The key tells by its range which side it came from; a box row is brought back to 0 and up
    // before it is shown.
    if (key >= 0 && key < FEED_BOX_ROW_FIRST)
        showItemInfo(key, FeedBoxState.page);
    else if (key >= FEED_BOX_ROW_FIRST)
        showStoredItemInfo(key - FEED_BOX_ROW_FIRST, FeedBoxState.page);
    drawControls();
    return 1;
}

int feedBoxClose(void)
{
    // The type is reset only while it is still the feed box's. If another server window has
    // replaced it, that window's type must remain.
    if (ServerWindowState.type == FEED_BOX_SERVER_TYPE)
        resetServerWindowType();
    // An amount dialog opened from one of the two panels would otherwise outlive the window its
    // answer belongs to.
    if (isAmountDialogOwnedBy(WINDOW_FEED_BOX_WINDOW, FEED_BOX_C_BAG) ||
        isAmountDialogOwnedBy(WINDOW_FEED_BOX_WINDOW, FEED_BOX_C_STORE))
        closeAmountDialog();
    if (isInputFocused(nullptr))
        focusChatLine();
    return 1;
}

int feedBoxCloseButton(int controlIndex, unsigned bits)
{
    return button(controlIndex, bits, CLOSE_PICTURE);
}

int feedBoxOkButton(int controlIndex, unsigned bits)
{
    return button(controlIndex, bits, OK_PICTURE);
}

int feedBoxBagPanel(int controlIndex, unsigned bits)
{
    int taken = 0;
    // Read before a drop below ends the drag: the second press of a double
    // click puts down the item its first press picked up.
    int source = getDragSourceWindow();
    // True for a drag that began in another window. A double click then neither clears that drag
    // nor moves an item.
    int foreignDrag = getDragKind() != 0 && source != 0 && source != WINDOW_FEED_BOX_WINDOW;
    // Something other than an item is kept from the code below by removing its drag bits, yet the
    // event counts as taken.
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && getDragKind() != DRAG_KIND_ITEM) {
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
        taken = 1;
    }
    int px, py;
    panelCorner(controlIndex, &px, &py);
    if (bits & CONTROL_DROP) {
        int dragged = getDragValue();
        // Uses the place of the drop, not the mouse's present position, which the hover code
        // further down reads.
        int cell = cellAt(px, py, getDropX(), getDropY());
        // A feed box row dropped here goes nowhere.
        if (dragged < FEED_BOX_ROW_FIRST && cell >= 0 && cell + ITEM_BAG_FIRST != dragged)
            requestItemMove(WINDOW_FEED_BOX_WINDOW, controlIndex, dragged, cell + ITEM_BAG_FIRST);
        endDrag();
        taken = 1;
    }
    int hovered = -1;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) {
        hovered = cellAt(px, py, MouseState.x, MouseState.y);
        if (hovered >= 0)
            setHintText(BIG5("把身上的物品用鼠標拖放到飼料箱。"), CP_BIG5);
        // A box row dragged over an own item that the box would refuse gets no highlight on that
        // cell.
        if (hovered >= 0 && (bits & CONTROL_DRAG_OVER) && getDragValue() >= FEED_BOX_ROW_FIRST &&
            hasOwnItem(hovered + ITEM_BAG_FIRST) && !isFeedBoxStorable(hovered + ITEM_BAG_FIRST))
            hovered = -1;
        taken = 1;
    }
    // The page belongs to one item, so a newly hovered cell begins at page 0 again.
    if (hovered >= 0 && hovered != FeedBoxState.lastHoverBag)
        FeedBoxState.page = 0;
    FeedBoxState.lastHoverBag = hovered;
    int slot = hovered >= 0 ? hovered + ITEM_BAG_FIRST : -1;

    if (slot >= 0 && (MouseState.events & MOUSE_LEFT_DOUBLE) && hasOwnItem(slot)) {
        if (!foreignDrag) {
            // The first press of the double click has started a drag of this item; it is cleared
            // before the move is requested.
            clearDrag();
            // Looks for the first unused row of the box. If all are used free stays -1 and nothing
            // is requested.
            int free = -1;
            for (int row = 0; row < FEED_BOX_ROWS && free < 0; ++row)
                if (!isStoredRowUsed(row))
                    free = row;
            if (isFeedBoxStorable(slot) && free >= 0)
                requestItemMove(WINDOW_FEED_BOX_WINDOW, controlIndex, slot, free + FEED_BOX_ROW_FIRST);
        }
        taken = 1;
    } else if (slot >= 0 && hasOwnItem(slot) && (bits & CONTROL_LEFT_PRESS)) {
        startItemDrag(slot, 1);
        playSe(CLICK_SOUND, SOUND_X);
    } else if (slot >= 0 && hasOwnItem(slot) && (bits & CONTROL_RIGHT_PRESS)) {
        nextPage(ItemRecord[slot].pageCount);
    }

    // Drawing.
    if (getDragKind() == DRAG_KIND_ITEM) {
        int dragged = getDragValue();
        // An item dragged from a slot outside the bag cells has no cell to outline here.
        if (dragged >= ITEM_BAG_FIRST && dragged < ITEM_BAG_FIRST + ITEM_BAG_CELLS) {
            int x, y;
            cellCorner(px, py, dragged - ITEM_BAG_FIRST, &x, &y);
            putBox(x + 2, y + 2, x + CELL - 2, y + CELL - 2, WINDOW_DRAW_LAYER, DRAG_BOX_COLOUR, 0);
        }
    }
    if (hovered >= 0) {
        int x, y;
        cellCorner(px, py, hovered, &x, &y);
        putBox(x, y, x + CELL, y + CELL, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        if (hasOwnItem(slot))
            FeedBoxState.popupKey = slot;
    }
    // Of two entries on one layer the one queued first shows on top: the
    // marks, then the boxes, then the icons.
    clearTextRun(CONTROL_TEXT_RUN);
    // The first function gives an item's position and count, or 0 for an empty cell; the second
    // draws it there. The offsets of 24 and 25 lead from the cell's corner to about its centre,
    // which is why the busy box reaches 24 pixels to each side.
    drawBagGrid(
        FEED_BOX_ROWS,
        [&](int cell, int* x, int* y, int* count) {
            int s = cell + ITEM_BAG_FIRST;
            if (!hasOwnItem(s))
                return 0;
            cellCorner(px, py, cell, x, y);
            *x += 24;
            *y += 25;
            *count = ItemRecord[s].count;
            return 1;
        },
        [](int cell, int ix, int iy) {
            int s = cell + ITEM_BAG_FIRST;
            if (isFeedBoxMarked(s))
                putSprite(ix, iy, WINDOW_DRAW_LAYER, FEED_BOX_MARK_GRAPHIC, 0, nullptr);
            if (ItemBusyCount[s] != 0)
                putBox(ix - 24, iy - 24, ix + 24, iy + 24, WINDOW_DRAW_LAYER, BUSY_COLOUR, 0);
            putSprite(ix, iy, WINDOW_DRAW_LAYER, ItemRecord[s].graphic, 0, nullptr);
        });
    return taken;
}

int feedBoxStorePanel(int controlIndex, unsigned bits)
{
    int taken = 0;
    int kind = getDragKind();
    int dragged = getDragValue();
    // Slots before the bag's first are turned away, so such an item has to go to the bag before it
    // can go into the box.
    int itemDrag = (kind == DRAG_KIND_ITEM || kind == DRAG_KIND_OTHER_ITEM) && dragged >= ITEM_BAG_FIRST;
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && !itemDrag) {
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
        taken = 1;
    }
    int px, py;
    panelCorner(controlIndex, &px, &py);
    if (bits & CONTROL_DROP) {
        int cell = cellAt(px, py, getDropX(), getDropY());
        // The test applies to own items only. A value from FEED_BOX_ROW_FIRST on is a row of the
        // box being rearranged and needs no check.
        int ownRefused = dragged < FEED_BOX_ROW_FIRST && !isFeedBoxStorable(dragged);
        // Nothing is requested for a drop between the cells or on the row the item came from.
        if (cell >= 0 && dragged != cell + FEED_BOX_ROW_FIRST && !ownRefused)
            requestItemMove(WINDOW_FEED_BOX_WINDOW, controlIndex, dragged, cell + FEED_BOX_ROW_FIRST);
        endDrag();
        taken = 1;
    }
    int hovered = -1;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) {
        hovered = cellAt(px, py, MouseState.x, MouseState.y);
        // An own item the box refuses gets no highlight, in line with the drop above, which would
        // request nothing.
        if ((bits & CONTROL_DRAG_OVER) && dragged < FEED_BOX_ROW_FIRST && !isFeedBoxStorable(dragged))
            hovered = -1;
        taken = 1;
    }
    if (hovered >= 0 && hovered != FeedBoxState.lastHoverStore)
        FeedBoxState.page = 0;
    FeedBoxState.lastHoverStore = hovered;

    if (hovered >= 0 && isStoredRowUsed(hovered) && (bits & CONTROL_LEFT_PRESS)) {
        startItemDrag(hovered + FEED_BOX_ROW_FIRST, 1);
        playSe(CLICK_SOUND, SOUND_X);
    } else if (hovered >= 0 && isStoredRowUsed(hovered) && (bits & CONTROL_RIGHT_PRESS)) {
        nextPage(BankColumns[BANK_STORED_COLUMN].rows[hovered].pageCount);
    }

    // Drawing.
    kind = getDragKind();
    dragged = getDragValue();
    if ((kind == DRAG_KIND_ITEM || kind == DRAG_KIND_OTHER_ITEM) && dragged >= FEED_BOX_ROW_FIRST &&
        dragged < FEED_BOX_ROW_FIRST + FEED_BOX_ROWS) {
        int x, y;
        cellCorner(px, py, dragged - FEED_BOX_ROW_FIRST, &x, &y);
        putBox(x + 2, y + 2, x + CELL - 2, y + CELL - 2, WINDOW_DRAW_LAYER, DRAG_BOX_COLOUR, 0);
    }
    if (hovered >= 0) {
        int x, y;
        cellCorner(px, py, hovered, &x, &y);
        putBox(x, y, x + CELL, y + CELL, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        // The row is stored with the offset added, so that feedBoxDraw can tell it from an own
        // item slot.
        if (isStoredRowUsed(hovered))
            FeedBoxState.popupKey = hovered + FEED_BOX_ROW_FIRST;
    }
    clearTextRun(CONTROL_TEXT_RUN);
    // Draws the box's rows as the bag panel draws its cells, but without marks or busy boxes.
    drawBagGrid(
        FEED_BOX_ROWS,
        [&](int row, int* x, int* y, int* count) {
            if (!isStoredRowUsed(row))
                return 0;
            cellCorner(px, py, row, x, y);
            *x += 24;
            *y += 25;
            *count = BankColumns[BANK_STORED_COLUMN].rows[row].count;
            return 1;
        },
        [](int row, int x, int y) {
            putSprite(x, y, WINDOW_DRAW_LAYER, BankColumns[BANK_STORED_COLUMN].rows[row].graphic, 0, nullptr);
        });
    return taken;
}
