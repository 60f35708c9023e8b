/*
 * Runs the item window with its bag grid, its sliding equipment panel, the gold button and the
 * tabs. itemWindowMode decides which handlers the grids have: in normal mode both go through
 * runItemCells, which moves, uses, picks up and draws items, while in the stamp and choice modes
 * the bag offers choosable items and a click sends the answer. updateItemWindow clears the hovered
 * slot, the grid handlers set it and drawItemWindow reads it for the description box, so the
 * handlers have to run between those two. During a picking mode ItemUseSlot names a slot whose
 * busy count is held.
 */
#include "ui/item_window.h"

#include "base/action.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/amount_dialog.h"
#include "ui/bag_grid.h"
#include "ui/drag_drop.h"
#include "ui/digit_text.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/item_popup.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// One of the ITEM_MODE_ values. Set it through enterPickingMode and endItemWindowMode while the
// window is open, because the handlers of the grids must change with it.
uint8_t itemWindowMode;
// How far the panel has slid: 0 when closed, falling to EQUIPMENT_PANEL_OUT.
int equipmentPanelOffset;
// The step of the next frame. It shrinks by one each frame, so the panel slows down on its way
// out.
int equipmentPanelSpeed;

// The gold control's data points at this buffer while the window is open, so rewriting the text is
// enough to change what is shown.
char ItemWindowGoldText[16] = "         0";
// The cell hovered in the previous pass, -1 for none. A new cell sets the description page back to
// 0.
int itemLastBagCell = -1;
int itemLastEquipmentCell = -1;

namespace {

// A bag cell chosen for the server's item choice: its slot, escaped once
// into at most 15 bytes.
const WindowReplyRow ItemChoiceReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_NUMBER};

enum {
    C_CLOSE = 0,
    C_GOLD_BUTTON = 1,
    C_GOLD = 2,
    C_BAG = 3,
    C_TAB = 4,
    C_PANEL_TAB_FIRST = 5,
    C_FIGURE = 8,
    C_PANEL = 9,
    C_PANEL_ALT = 10,
    C_WINDOW_TAB = 11,
    C_WINDOW_TAB_FIRST = 12,
    C_PANEL_COVER = 15,
    C_HANDLE = 16,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    USE_SOUND = 77,
    SOUND_X = 320,
    CELL_SIZE = 48,
    ICON_DX = 24,   // the centre of a cell's icon from the cell's corner
    ICON_DY = 25,
    BUSY_COLOUR = 249,
    DRAG_BOX_COLOUR = 254,
    NOT_CHOOSABLE_GRAPHIC = 23040,
    UNFLAGGED_EQUIPMENT_GRAPHIC = 22739,
    PROMPT_LAYER = 230,
    PROMPT_LINE_BYTES = 32,
    GOLD_BUTTON = 244291,
    GOLD_BUTTON_HELD = 244292,
    GOLD_BUTTON_OVER = 244293,
    TAB_GRAPHIC = 244294,
    STORAGE_FIRST = ITEM_STORAGE_FIRST,
    HALF_TRANSPARENT = (int)0x80FFFFFFu,
    FIGURE_DIRECTION = 5,
    SLOT_STATE_HOVERED = 0,
    SLOT_STATE_PAGE = 1,
    ITEM_KIND_NOT_STAMPABLE = 47,
    PANEL_CLOSED = 0xFF,   // -1 as a signed byte
};

const ImageControlData CloseButton = {243000, 0, 0, 0, 0, -1};
const ImageControlData GoldButton = {GOLD_BUTTON, 0, 0, 0, 0, -1};
const DigitTextControlData GoldDigits = {"         0", 10, 3, DIGIT_RIGHT_ALIGNED};
const ImageControlData BagBackground = {244290, 0, 0, 0, 0, -1};
const ImageControlData Tab = {TAB_GRAPHIC, 0, 0, 0, 0, -1};
const ImageControlData FurtherTab = {244306, 0, 0, 0, 0, -1};
const SpriteControlDef Figure = {0};
const ImageControlData Panel = {244307, 0, 0, 0, 0, -1};
const ImageControlData PanelAlt = {244308, 0, 0, 0, 0, -1};

struct CellCentre {
    int x, y;
};
// Indexed by equipment slot and measured from the panel's corner, so the order must match the slot
// numbers and the hints below.
const CellCentre EquipmentSlotCentres[ITEM_EQUIP_CELLS] = {
    {115, 30}, {51, 130}, {51, 80}, {180, 80}, {180, 130}, {51, 30}, {180, 30}, {180, 180},
};
const char* const EquipmentSlotHints[ITEM_EQUIP_CELLS] = {
    BIG5("裝備頭部防具的位置。"), BIG5("裝備身體防具的位置。"), BIG5("裝備武器跟盾的位置。"),
    BIG5("裝備武器跟盾的位置。"), BIG5("裝備腳部防具的位置。"), BIG5("裝備裝飾品的位置。"),
    BIG5("裝備裝飾品的位置。"),   BIG5("裝備水晶的位置。"),
};

// The prompts of the picking modes: four lines of 31 bytes each.
const char* const StampPrompt[4] = {
    BIG5("　選好想要蓋印的物品。      "),
    BIG5("     單擊鼠標左鍵可蓋下印記。  "),
    "",
    BIG5("     單擊鼠標右鍵取消。"),
};
const char* const ChoicePrompt[4] = {
    BIG5("﹛選擇需要掩埋的物品﹝﹛﹛﹛﹛"),
    BIG5("  單擊鼠標左鍵進行掩埋物品。   "),
    BIG5("     ﹛﹛﹛﹛"),
    BIG5(" ﹛單擊右鍵取消。"),
};

WindowInstance* itemWindow(void)
{
    return findOpenWindow(WINDOW_ITEM_WINDOW);
}

ControlInstance* itemControl(int index)
{
    WindowInstance* w = itemWindow();
    // With the window closed or the index out of range the result is null, which turns the setters
    // below into calls that do nothing.
    if (w == nullptr || index < 0 || index >= w->controlCount)
        return nullptr;
    return &w->controls[index];
}

void setHandler(int index, ControlHandler handler)
{
    // Null stands for the handler that ignores events, so no null pointer is stored in the
    // control.
    if (ControlInstance* c = itemControl(index))
        c->handler = handler != nullptr ? handler : ignoreControlEvent;
}

void setActive(int index, int on)
{
    if (ControlInstance* c = itemControl(index))
        c->active = on ? 1 : 0;
}

void placeX(int index, int x)
{
    if (ControlInstance* c = itemControl(index))
        c->x = x;
}

void setImage(int index, int graphic)
{
    // Works on the window being processed, unlike the setters above, which look the item window
    // up. The kind is checked before the cast, as data has a different type for other kinds.
    ControlInstance* c = currentWindowControl(index);
    if (c != nullptr && c->kind == CONTROL_IMAGE && c->data != nullptr)
        ((ImageControlData*)c->data)->graphic = graphic;
}

// Returns a reference, so that callers can assign through it. Entry 0 holds the hovered slot and
// entry 1 the description page.
int& slotState(int k)
{
    return WindowSlot[WINDOW_ITEM_WINDOW].state[k];
}

int ownX(void)
{
    return WalkState.playerX;
}

int ownY(void)
{
    return WalkState.playerY;
}

int isBusy(int slot)
{
    // A slot outside the table counts as not busy, which also guards the index.
    return slot >= 0 && slot < ITEM_SLOT_COUNT && ItemBusyCount[slot] != 0;
}

int hasItem(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS && ItemRecord[slot].used == 1;
}

int mouseIn(int x, int y, int w, int h)
{
    return MouseState.x >= x && MouseState.x < x + w && MouseState.y >= y && MouseState.y < y + h;
}

int pointIn(int px, int py, int x, int y, int w, int h)
{
    return px >= x && px < x + w && py >= y && py < y + h;
}

// Cell corners on the screen.
void bagCellCorner(int cell, int* x, int* y)
{
    *x = CurrentWindow->x + 23 + 50 * (cell % 5);
    *y = CurrentWindow->y + 48 + 50 * (cell / 5);
}

void equipmentCellCorner(int index, int cell, int* x, int* y)
{
    // The panel's own x is part of the sum, so the cells move with the panel. Cell 0 has its
    // centre at (115, 30) and so its corner at (91, 6) from the panel.
    const ControlInstance& c = CurrentWindow->controls[index];
    *x = CurrentWindow->x + c.x + EquipmentSlotCentres[cell].x - CELL_SIZE / 2;
    *y = CurrentWindow->y + c.y + EquipmentSlotCentres[cell].y - CELL_SIZE / 2;
}

// Picks the own item up; it may be put on the ground.
void pickUpItem(int slot)
{
    startItemDrag(slot, 1);
}

void setItemHint(int slot)
{
    const ItemRecordData& item = ItemRecord[slot];
    char text[HINT_TEXT_SIZE];
    // "[kok]" first: an item with both 0x100 (and a second name) and 0x200
    // hints its name with "[kok]" (that rule comes first).
    if (item.secondName[0] != '\0' && (item.flags & ITEM_SECOND_NAME_SHOWN) != 0) {
        snprintf(text, sizeof text, "%s[kok]", item.name);
        setHintText(text);
    } else if ((item.flags & ITEM_NAME_COLOURED) != 0) {
        snprintf(text, sizeof text, "%s[han]", item.secondName);
        setHintText(text);
    } else {
        setHintText(item.name);
    }
}

void drawIcon(int x, int y, int graphic, int translucent)
{
    // A colour of -1 has every bit set and draws the icon opaque; HALF_TRANSPARENT halves the
    // alpha and needs the no-fade flag with it.
    DrawParams p = {};
    p.colour = translucent ? HALF_TRANSPARENT : -1;
    p.flags = translucent ? DRAW_NO_FADE : 0;
    putSprite(x, y, WINDOW_DRAW_LAYER, graphic, 0, &p);
}

// One cell's item: the busy box and half-transparent icon, else the icon.
void drawCellItem(int slot, int cornerX, int cornerY, int notChoosable)
{
    const ItemRecordData& item = ItemRecord[slot];
    int cx = cornerX + ICON_DX, cy = cornerY + ICON_DY;
    // Of two entries on one layer the one queued first shows on top.
    if (notChoosable)
        putSprite(cx, cy, WINDOW_DRAW_LAYER, NOT_CHOOSABLE_GRAPHIC, 0, nullptr);
    if (isBusy(slot)) {
        putBox(cornerX, cornerY, cornerX + CELL_SIZE, cornerY + CELL_SIZE, WINDOW_DRAW_LAYER, BUSY_COLOUR, 0);
        drawIcon(cx, cy, item.graphic, 1);
    } else {
        drawIcon(cx, cy, item.graphic, 0);
    }
}

int isStampChoosable(int slot)
{
    const ItemRecordData& item = ItemRecord[slot];
    if (!hasItem(slot) || isBusy(slot) || item.kind == ITEM_KIND_NOT_STAMPABLE)
        return 0;
    // An item that already shows a second name cannot be stamped, nor can one with a count, such
    // as a stack.
    if ((item.flags & ITEM_SECOND_NAME_SHOWN) || item.count > 0)
        return 0;
    // A coloured name rules an item out unless the stamp-rules flag is set as well: flags 0x200
    // fail, 0x600 pass.
    return !(item.flags & ITEM_NAME_COLOURED) || (item.flags & ITEM_STAMP_RULES);
}

int isChoosable(int slot)
{
    // A choice takes any free item without the not-storable bits; every other mode uses the stamp
    // rules.
    if (itemWindowMode == ITEM_MODE_CHOICE)
        return hasItem(slot) && !isBusy(slot) && !(ItemRecord[slot].flags & ITEM_NOT_STORABLE);
    return isStampChoosable(slot);
}

int serverWindowType(void)
{
    return ItemMoveHooks.serverWindowType != nullptr ? ItemMoveHooks.serverWindowType() : -1;
}

void forgetServerWindow(void)
{
    if (ItemMoveHooks.resetServerWindowType != nullptr)
        ItemMoveHooks.resetServerWindowType();
}

// The picking modes' handlers on the bag and the panel.
void enterPickingMode(int mode)
{
    // Sets the mode and handlers only. The slot and its busy count belong to the callers, because
    // layoutEquipmentPanel runs this again in the middle of a mode and would otherwise raise the
    // count twice.
    itemWindowMode = (uint8_t)mode;
    setHandler(C_BAG, handleBagGridChoice);
    setHandler(C_PANEL, handleEquipmentPanelChoice);
    setHandler(C_PANEL_ALT, nullptr);
}

// A double click on an item cell: starts the stamp mode or uses the item.
void useItemAt(int slot)
{
    if (!hasItem(slot) || !(itemUseFlags(slot) & ITEM_USABLE)) {
        playSe(REFUSAL_SOUND, SOUND_X);
        clearDrag();
        return;
    }
    if (ItemRecord[slot].graphic == ITEM_STAMP_ICON) {
        enterPickingMode(ITEM_MODE_STAMP);
        playSe(USE_SOUND, SOUND_X);
        ItemUseSlot = slot;
        // The stamping item stays in its cell but is held busy, so it cannot be moved or chosen.
        // endItemWindowMode gives this count back through ItemUseSlot.
        raiseItemBusyCount(slot);
        clearDrag();
        // Replaces the item drag that the first click of the double click may have started.
        // handleBagGridChoice looks for a drag of this kind 1.
        startDrag(1, 0, nullptr);
        return;
    }
    // While actions are locked or the flight scene runs nothing is sent, but the drag is still
    // cleared below.
    if (!(PlayerRecord.actionBits & OWN_ACTION_LOCKED) && !isInFlightScene()) {
        ItemUseSlot = slot;
        sendID(Connection.socket, ownX(), ownY(), slot, 0);
        playSe(USE_SOUND, SOUND_X);
    }
    clearDrag();
}

// The steps the bag grid and the equipment panel share in the normal mode.
// cellCount cells; slotOf gives a cell's slot and corner.
int runItemCells(int controlIndex, unsigned bits, int equipment)
{
    int cellCount = equipment ? ITEM_EQUIP_CELLS : ITEM_BAG_CELLS;
    int taken = 0;
    // Filters out drags with no business here, such as a pet, or a storage item over the
    // equipment. Their bits are removed so that the code below sees neither hover nor drop, yet
    // the event is reported as taken.
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) &&
        (getDragKind() != DRAG_KIND_ITEM || (equipment && getDragValue() >= STORAGE_FIRST))) {
        taken = 1;
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
    }
    auto corner = [&](int cell, int* x, int* y) {
        if (equipment)
            equipmentCellCorner(controlIndex, cell, x, y);
        else
            bagCellCorner(cell, x, y);
    };
    // Equipment cells are the slots themselves, while the bag starts at slot 8: cell 0 is slot 8
    // and cell 19 is slot 27.
    auto slotOf = [&](int cell) { return equipment ? cell : cell + ITEM_BAG_FIRST; };
    if (bits & CONTROL_DROP) {
        // The place of the drop comes from the drag's own record, not from where the mouse is now.
        int dropX = getDropX(), dropY = getDropY();
        for (int cell = 0; cell < cellCount; ++cell) {
            int x, y;
            corner(cell, &x, &y);
            // A busy cell matches nothing, so a drop on it ends the drag without a move.
            if (!isBusy(slotOf(cell)) && pointIn(dropX, dropY, x, y, CELL_SIZE, CELL_SIZE)) {
                if (getDragValue() != slotOf(cell))
                    requestItemMove(WINDOW_ITEM_WINDOW, controlIndex, getDragValue(), slotOf(cell));
                break;
            }
        }
        // Reached even when no cell was hit, for example in the 2-pixel gap between bag cells, so
        // that no drop leaves the drag running.
        endDrag();
        taken = 1;
    }
    int hovered = -1;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) {
        // The loop stops at the first cell under the mouse. A busy cell is skipped and so gets no
        // highlight, hint or description.
        for (int cell = 0; cell < cellCount && hovered < 0; ++cell) {
            int x, y;
            corner(cell, &x, &y);
            if (!isBusy(slotOf(cell)) && mouseIn(x, y, CELL_SIZE, CELL_SIZE))
                hovered = cell;
        }
        // A storage item that cannot be stored back has no place here.
        if (hovered >= 0 && (bits & CONTROL_DRAG_OVER) && getDragKind() == DRAG_KIND_ITEM &&
            getDragValue() >= STORAGE_FIRST && (ItemRecord[slotOf(hovered)].flags & ITEM_NOT_STORABLE))
            hovered = -1;
    }
    if (bits & CONTROL_LEFT_PRESS)
        CurrentWindow->flags |= WINDOW_RAISE;
    // Each grid remembers its own last cell, but both share the one page number.
    int& last = equipment ? itemLastEquipmentCell : itemLastBagCell;
    // Leaving a cell stores -1, so coming back to the same cell also starts at the first page.
    if (hovered >= 0 && hovered != last)
        slotState(SLOT_STATE_PAGE) = 0;
    last = hovered;
    int hoveredSlot = hovered >= 0 ? slotOf(hovered) : -1;

    // The first click of a double click may already have picked the item up. The second is
    // therefore accepted during a drag too, provided the drag came from this window or has no
    // source window.
    int source = getDragSourceWindow();
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOUBLE) && TargetListOpenCount == 0 &&
        (source == WINDOW_ITEM_WINDOW || source == 0)) {
        useItemAt(hoveredSlot);
        taken = 1;
    } else if (bits & CONTROL_OVER) {
        if (hovered >= 0 && hasItem(hoveredSlot) && (bits & CONTROL_LEFT_PRESS)) {
            pickUpItem(hoveredSlot);
            playSe(CLICK_SOUND, SOUND_X);
            taken = 1;
        }
        if (MouseState.events & MOUSE_RIGHT_DOWN) {
            if (hovered >= 0 && hasItem(hoveredSlot)) {
                // The right button turns the page and wraps: with 3 pages it goes 0, 1, 2, 0, and
                // with one page or none it stays at 0.
                int next = slotState(SLOT_STATE_PAGE) + 1;
                slotState(SLOT_STATE_PAGE) = next >= ItemRecord[hoveredSlot].pageCount ? 0 : next;
            }
            taken = 1;
        }
    }

    // Drawing.
    if (getDragKind() == DRAG_KIND_ITEM && getDragSourceWindow() == WINDOW_ITEM_WINDOW) {
        // Marks the cell the carried item came from with a box 2 pixels inside its edges. The loop
        // runs over this grid's cells only, so the other grid draws no mark.
        int dragged = getDragValue();
        for (int cell = 0; cell < cellCount; ++cell)
            if (slotOf(cell) == dragged) {
                int x, y;
                corner(cell, &x, &y);
                putBox(x + 2, y + 2, x + CELL_SIZE - 2, y + CELL_SIZE - 2, WINDOW_DRAW_LAYER, DRAG_BOX_COLOUR, 0);
            }
    }
    if (hovered >= 0) {
        int x, y;
        corner(hovered, &x, &y);
        putBox(x, y, x + CELL_SIZE, y + CELL_SIZE, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        if (equipment)
            setHintText(EquipmentSlotHints[hovered]);
        // Comes after the cell's own hint, so an occupied equipment cell hints its item and an
        // empty one its purpose.
        if (hasItem(hoveredSlot)) {
            // This is what makes drawItemWindow show the description box; an empty cell leaves it
            // at -1.
            slotState(SLOT_STATE_HOVERED) = hoveredSlot;
            setItemHint(hoveredSlot);
        }
    }
    // Only the bag clears the run. If the panel did so too, it could wipe the counts the bag has
    // just queued.
    if (!equipment)
        clearTextRun(CONTROL_TEXT_RUN);
    // The equipment panel shows no counts.
    drawBagGrid(
        cellCount,
        [&](int cell, int* x, int* y, int* count) {
            // A result of 0 leaves the cell out; otherwise the position handed over is the icon's
            // centre.
            if (!hasItem(slotOf(cell)))
                return 0;
            corner(cell, x, y);
            *x += ICON_DX;
            *y += ICON_DY;
            *count = equipment ? 0 : ItemRecord[slotOf(cell)].count;
            return 1;
        },
        [&](int cell, int x, int y) {
            // Takes the icon offset off again to get back to the cell's corner.
            int slot = slotOf(cell), cornerX = x - ICON_DX, cornerY = y - ICON_DY;
            // Queued before the icon so that the mark shows on top of it.
            if (equipment && !(ItemRecord[slot].flags & ITEM_FLAG_EQUIPPED))
                putSprite(cornerX + 24 + 105, cornerY + 24 + 93, WINDOW_DRAW_LAYER, UNFLAGGED_EQUIPMENT_GRAPHIC, 0,
                          nullptr);
            drawCellItem(slot, cornerX, cornerY, 0);
        });
    return taken;
}

void drawPrompt(const char* const lines[4])
{
    char block[4 * PROMPT_LINE_BYTES];
    memset(block, 0, sizeof block);
    // The popup reads lines a fixed stride apart, so the strings are copied into 32-byte rows; a
    // longer one is cut at 31 bytes.
    for (int k = 0; k < 4; ++k)
        snprintf(block + k * PROMPT_LINE_BYTES, PROMPT_LINE_BYTES, "%s", lines[k]);
    // Uses the same offsets as the item box but works them out on every draw, so the prompt
    // follows the mouse.
    int x = MouseState.x < 320 ? MouseState.x + 60 : MouseState.x - 257;
    int y = MouseState.y < 240 ? MouseState.y + 60 : MouseState.y - 174;
    drawItemInfoPopup(x, y, "", 0, block, PROMPT_LINE_BYTES, 4, nullptr, 0);
}

void syncFigure(void)
{
    ControlInstance* c = currentWindowControl(C_FIGURE);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return;
    Action* act = ((SpriteControlData*)c->data)->act;
    if (act == nullptr)
        return;
    // Copied on every draw, so the figure follows a change of the player's graphic while the
    // window is open.
    act->animId = PlayerRecord.graphic;
    act->dir = FIGURE_DIRECTION;
    // The flag is cleared again for other graphics, because the figure's parameters outlast the
    // frame and would keep the old setting.
    if (PlayerRecord.graphic >= 110350 && PlayerRecord.graphic <= 110373)
        act->drawParams.flags |= DRAW_NO_FADE;
    else
        act->drawParams.flags &= (uint8_t)~DRAW_NO_FADE;
}

} // namespace

// A row's position is its C_ index, from C_CLOSE at 0 to C_HANDLE at 16. The handlers find
// controls by these numbers, so a row added or moved here must be matched there.
const ControlDef ItemWindowControls[ITEM_WINDOW_CONTROLS] = {
    {CONTROL_IMAGE, 258, 8, 11, 11, 1, &CloseButton, handleItemWindowClose},
    {CONTROL_IMAGE, 23, 28, 80, 17, 1, &GoldButton, handleDropGoldButton},
    {CONTROL_DIGIT_TEXT, 249, 31, 0, 0, 1, &GoldDigits, nullptr},
    {CONTROL_IMAGE, 8, 0, 278, 259, 1, &BagBackground, handleBagGrid},
    {CONTROL_IMAGE, 2, 17, 19, 46, 0, &Tab, handleEquipmentTab},
    {CONTROL_IMAGE, 2, 63, 19, 46, 0, &FurtherTab, handleFurtherTab},
    {CONTROL_IMAGE, 2, 108, 19, 46, 0, &FurtherTab, handleFurtherTab},
    {CONTROL_IMAGE, 2, 153, 19, 46, 0, &FurtherTab, handleFurtherTab},
    {CONTROL_SPRITE, 132, 163, 0, 0, 0, &Figure, nullptr},
    {CONTROL_IMAGE, 16, 17, 293, 222, 0, &Panel, nullptr},
    {CONTROL_IMAGE, -268, 17, 293, 222, 0, &PanelAlt, nullptr},
    {CONTROL_IMAGE, 2, 17, 19, 46, 1, &Tab, handleEquipmentTab},
    {CONTROL_IMAGE, 2, 63, 19, 46, 1, &FurtherTab, handleFurtherTab},
    {CONTROL_IMAGE, 2, 108, 19, 46, 1, &FurtherTab, handleFurtherTab},
    {CONTROL_IMAGE, 2, 153, 19, 46, 1, &FurtherTab, handleFurtherTab},
    {CONTROL_IMAGE, 16, 17, 0, 222, 0, &Panel, raiseOnClick},
    {CONTROL_AREA, 282, 7, 18, 78, 1, nullptr, raiseOnClick},
};

int itemWindowHoveredSlot(void)
{
    // -1 when no item is under the mouse.
    return slotState(SLOT_STATE_HOVERED);
}

int itemWindowPopupPage(void)
{
    return slotState(SLOT_STATE_PAGE);
}

void resetItemWindowTabs(void)
{
    // The layout with the panel closed: the figure and the panel's four tabs are off, and the
    // window's four tabs stand in the same places.
    setActive(C_FIGURE, 0);
    for (int k = 0; k < 4; ++k) {
        setActive(C_TAB + k, 0);
        placeX(C_TAB + k, 2);
        setActive(C_WINDOW_TAB + k, 1);
        placeX(C_WINDOW_TAB + k, 2);
    }
}

void layoutEquipmentPanel(int offset)
{
    // An offset of -100 puts the panel at x = -84 and, below, makes the cover 100 wide, so the
    // cover grows as the panel comes out.
    int panelX = offset + 16;
    placeX(C_PANEL, panelX);
    // The panel takes no clicks while it slides; its handler comes back below once it is fully
    // out.
    setHandler(C_PANEL, nullptr);
    placeX(C_PANEL_COVER, panelX);
    setActive(C_PANEL_COVER, 1);
    if (ControlInstance* c = itemControl(C_PANEL_COVER))
        c->width = -offset;
    for (int k = 0; k < 4; ++k) {
        // Only the first tab is swapped for the panel's own, which hints at closing; the other
        // three stay the window's tabs.
        setActive(C_TAB + k, k == 0);
        placeX(C_TAB + k, panelX);
        setActive(C_WINDOW_TAB + k, k != 0);
        placeX(C_WINDOW_TAB + k, panelX);
    }
    setActive(C_FIGURE, 0);
    if (offset <= EQUIPMENT_PANEL_OUT) {
        setActive(C_FIGURE, 1);
        placeX(C_FIGURE, panelX + 116);
        setHandler(C_PANEL, handleEquipmentPanel);
        // The line above installed the normal handler, so a picking mode that is still running has
        // to put its own back.
        if (itemWindowMode == ITEM_MODE_STAMP || itemWindowMode == ITEM_MODE_CHOICE)
            enterPickingMode(itemWindowMode);
    }
}

void endItemWindowMode(void)
{
    itemWindowMode = ITEM_MODE_NORMAL;
    setHandler(C_BAG, handleBagGrid);
    setHandler(C_PANEL, handleEquipmentPanel);
    setHandler(C_PANEL_ALT, nullptr);
    // Must come before ItemUseSlot is reset, as that is the one record of which slot is held. For
    // the same reason this is meant for a running picking mode, whose start raised the count.
    lowerItemBusyCount(ItemUseSlot);
    ItemUseSlot = -1;
    clearDrag();
}

int updateItemWindow(int arg)
{
    // An argument of -1 is the call that sets the window up: everything left from the last time it
    // was open is reset, and only the panel's state is carried over.
    if (arg == -1) {
        slotState(SLOT_STATE_PAGE) = 0;
        slotState(SLOT_STATE_HOVERED) = -1;
        itemLastBagCell = -1;
        itemLastEquipmentCell = -1;
        setActive(C_PANEL, 0);
        setActive(C_PANEL_ALT, 0);
        setActive(C_PANEL_COVER, 0);
        resetItemWindowTabs();
        itemWindowMode = ITEM_MODE_NORMAL;
        setHandler(C_BAG, handleBagGrid);
        setHandler(C_PANEL, handleEquipmentPanel);
        setHandler(C_PANEL_ALT, nullptr);
        ItemUseSlot = -1;
        // Points the control at the buffer that is rewritten below, in place of the fixed text of
        // its definition.
        if (ControlInstance* c = currentWindowControl(C_GOLD))
            if (c->data != nullptr)
                ((DigitTextControlData*)c->data)->text = ItemWindowGoldText;
        // Read as a signed byte: 0 means out, 0xFF becomes -1 and means closed, and a positive
        // value is turned into closed.
        int8_t panelState = (int8_t)ItemPanelState;
        if (panelState > 0) {
            ItemPanelState = PANEL_CLOSED;
            equipmentPanelOffset = 0;
        } else if (panelState < 0) {
            equipmentPanelOffset = 0;
        } else {
            // A panel that was out when the window closed is out at once.
            equipmentPanelOffset = EQUIPMENT_PANEL_OUT;
            // layoutEquipmentPanel places the panel but does not switch it on, so that is done
            // here.
            setActive(C_PANEL, 1);
            layoutEquipmentPanel(EQUIPMENT_PANEL_OUT);
        }
        return 1;
    }
    // A slot emptied by the server keeps its old icon number: an empty slot
    // holds no stamping item either.
    if (itemWindowMode == ITEM_MODE_STAMP &&
        (!hasItem(ItemUseSlot) || ItemRecord[ItemUseSlot].graphic != ITEM_STAMP_ICON)) {
        endItemWindowMode();
        if (serverWindowType() == SERVER_WINDOW_ITEM_CHOICE)
            forgetServerWindow();
    }
    // The choice lasts only as long as the server's window does; once that has changed or been
    // forgotten, the mode ends with nothing sent.
    if (itemWindowMode == ITEM_MODE_CHOICE && serverWindowType() != SERVER_WINDOW_ITEM_CHOICE)
        endItemWindowMode();
    // Set again by a grid handler if the mouse is still on an item; without this reset the
    // description box would stay after the mouse has left.
    slotState(SLOT_STATE_HOVERED) = -1;
    snprintf(ItemWindowGoldText, sizeof ItemWindowGoldText, "%10d", PlayerRecord.gold);
    // The gold can change while its dialog is open, so both limits follow it.
    if (isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, C_GOLD_BUTTON)) {
        AmountDialogState* s = amountDialogState();
        s->maximum = PlayerRecord.gold;
        s->padLimit = PlayerRecord.gold;
    }
    return 1;
}

int drawItemWindow(int arg)
{
    (void)arg;
    // One step of the slide per draw. With a speed of 20 the offsets run 0, -20, -39, -57, and the
    // last step is cut to stop exactly at the end.
    if (ItemPanelState == 0 && equipmentPanelOffset > EQUIPMENT_PANEL_OUT) {
        equipmentPanelOffset -= equipmentPanelSpeed;
        --equipmentPanelSpeed;
        if (equipmentPanelOffset < EQUIPMENT_PANEL_OUT)
            equipmentPanelOffset = EQUIPMENT_PANEL_OUT;
        layoutEquipmentPanel(equipmentPanelOffset);
    }
    if (itemWindowMode == ITEM_MODE_NORMAL) {
        if (slotState(SLOT_STATE_HOVERED) >= 0)
            showItemInfo(slotState(SLOT_STATE_HOVERED), slotState(SLOT_STATE_PAGE));
    } else {
        drawPrompt(itemWindowMode == ITEM_MODE_STAMP ? StampPrompt : ChoicePrompt);
    }
    // Before drawControls, so that the figure is drawn with this frame's graphic.
    syncFigure();
    drawControls();
    return 1;
}

int closeItemWindow(void)
{
    // An amount dialog opened from the gold button, the bag or the panel has no owner left once
    // the window is gone.
    if (isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, C_GOLD_BUTTON) ||
        isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, C_BAG) || isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, C_PANEL))
        closeAmountDialog();
    // Gives back the busy count held by the mode; otherwise the slot would stay blocked after
    // closing.
    if (itemWindowMode == ITEM_MODE_STAMP || itemWindowMode == ITEM_MODE_CHOICE)
        endItemWindowMode();
    if (serverWindowType() == SERVER_WINDOW_ITEM_CHOICE)
        forgetServerWindow();
    return 1;
}

int handleItemWindowClose(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    setImage(controlIndex, (bits & CONTROL_LEFT_PRESS) ? 243001 : (bits & CONTROL_OVER) ? 243002 : 243000);
    if (bits & CONTROL_LEFT_PRESS) {
        // Only a request: the window is not taken down inside its own control handler.
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
        return 1;
    }
    return 0;
}

int handleDropGoldButton(int controlIndex, unsigned bits)
{
    // While the dialog this button opened is up, the button shows as held and another press just
    // plays the refusal sound.
    int own = isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, controlIndex);
    if (bits & CONTROL_OVER)
        setHintText(BIG5("把錢扔到地上。"));
    setImage(controlIndex, own ? GOLD_BUTTON_HELD : (bits & CONTROL_OVER) ? GOLD_BUTTON_OVER : GOLD_BUTTON);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (own) {
        playSe(REFUSAL_SOUND, SOUND_X);
    } else {
        // The amount confirmed in the dialog goes to dropGoldOnGround, which checks again whether
        // the player may act.
        openAmountDialogAnimated(WINDOW_ITEM_WINDOW, controlIndex, ITEM_GOLD_DIALOG_GRAPHIC, PlayerRecord.gold,
                                 PlayerRecord.gold, 0, dropGoldOnGround, 1, 0);
    }
    return 1;
}

int handleEquipmentTab(int controlIndex, unsigned bits)
{
    // This handler serves two controls: C_TAB belongs to the open panel and closes it, the
    // window's own first tab opens it.
    if (bits & CONTROL_OVER)
        setHintText(controlIndex == C_TAB ? BIG5("關閉裝備窗口。") : BIG5("開啟裝備窗口。"));
    setImage(controlIndex, (bits & CONTROL_LEFT_HELD) ? TAB_GRAPHIC + 1 : (bits & CONTROL_OVER) ? TAB_GRAPHIC + 2
                                                                                                 : TAB_GRAPHIC);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    CurrentWindow->flags |= WINDOW_RAISE;
    playSe(CLICK_SOUND, SOUND_X);
    setActive(C_PANEL_ALT, 0);
    ControlInstance* panel = currentWindowControl(C_PANEL);
    // Read before anything is reset, as the panel's active flag decides whether this press opens
    // or closes.
    int on = panel != nullptr && !panel->active;
    setActive(C_PANEL, on);
    setActive(C_PANEL_COVER, 0);
    // Both directions start from the closed layout. Opening then only sets the state to 0 and a
    // starting speed, and drawItemWindow does the sliding from offset 0.
    ItemPanelState = PANEL_CLOSED;
    equipmentPanelOffset = 0;
    resetItemWindowTabs();
    setHandler(C_PANEL, nullptr);
    if (on) {
        ItemPanelState = 0;
        equipmentPanelSpeed = EQUIPMENT_PANEL_SPEED;
    }
    return 0;
}

int handleFurtherTab(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    // These tabs open nothing; a press is answered with the refusal sound and taken.
    if (bits & CONTROL_LEFT_PRESS) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 1;
    }
    return 0;
}

int handleBagGrid(int controlIndex, unsigned bits)
{
    return runItemCells(controlIndex, bits, 0);
}

int handleEquipmentPanel(int controlIndex, unsigned bits)
{
    return runItemCells(controlIndex, bits, 1);
}

int handleBagGridChoice(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    // The drag of kind 1 runs for the whole mode, so the mouse arrives as a drag over the grid. It
    // is turned back into a plain hover and press here, but only for a drag that came from this
    // window.
    if ((bits & CONTROL_DRAG_OVER) && getDragKind() == 1 && getDragSourceWindow() == WINDOW_ITEM_WINDOW) {
        bits |= CONTROL_OVER;
        if (MouseState.events & MOUSE_LEFT_DOWN)
            bits |= CONTROL_LEFT_PRESS;
    }
    int hovered = -1;
    if (bits & CONTROL_OVER)
        for (int cell = 0; cell < ITEM_BAG_CELLS && hovered < 0; ++cell) {
            int x, y;
            bagCellCorner(cell, &x, &y);
            // Cells that cannot be chosen do not count as hovered, so a click on one sends nothing
            // and the mode goes on.
            if (isChoosable(cell + ITEM_BAG_FIRST) && mouseIn(x, y, CELL_SIZE, CELL_SIZE))
                hovered = cell;
        }
    int taken = 0;
    if (bits & CONTROL_LEFT_PRESS)
        CurrentWindow->flags |= WINDOW_RAISE;
    if ((bits & CONTROL_LEFT_PRESS) && hovered >= 0) {
        int slot = hovered + ITEM_BAG_FIRST;
        if (itemWindowMode == ITEM_MODE_STAMP) {
            // The stamp mode stays on after sending, so several items can be stamped in a row. It
            // ends with a right click, with the window, or when updateItemWindow finds the
            // stamping item gone.
            sendIH(Connection.socket, slot, ItemUseSlot);
        } else {
            // The reply address is read before the server window is forgotten below; without the
            // hook both numbers stay 0.
            int sequence = 0, object = 0;
            if (ItemMoveHooks.serverWindowTarget != nullptr)
                ItemMoveHooks.serverWindowTarget(&sequence, &object);
            sendWindowReply(ownX(), ownY(), sequence, object, 0, ItemChoiceReply, {slot}, {});
            // One answer completes a choice, unlike a stamp, so the mode ends and the server
            // window is forgotten at once.
            endItemWindowMode();
            if (serverWindowType() == SERVER_WINDOW_ITEM_CHOICE)
                forgetServerWindow();
        }
        taken = 1;
    } else if (MouseState.events & MOUSE_RIGHT_DOWN) {
        // The right button cancels either mode without sending anything.
        endItemWindowMode();
        if (serverWindowType() == SERVER_WINDOW_ITEM_CHOICE)
            forgetServerWindow();
        taken = 1;
    }
    // Drawing.
    if (ItemUseSlot >= 0 && ItemUseSlot < MAX_ITEMS && hasItem(ItemUseSlot))
        putSprite(MouseState.x, MouseState.y, PROMPT_LAYER, ItemRecord[ItemUseSlot].graphic, 0, nullptr);
    if (hovered >= 0) {
        int x, y;
        bagCellCorner(hovered, &x, &y);
        putBox(x, y, x + CELL_SIZE, y + CELL_SIZE, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
    }
    // This handler stands in for the normal bag handler, so it has to clear and refill the counts
    // itself.
    clearTextRun(CONTROL_TEXT_RUN);
    drawBagGrid(
        ITEM_BAG_CELLS,
        [](int cell, int* x, int* y, int* count) {
            int slot = cell + ITEM_BAG_FIRST;
            if (!hasItem(slot))
                return 0;
            bagCellCorner(cell, x, y);
            *x += ICON_DX;
            *y += ICON_DY;
            *count = ItemRecord[slot].count;
            return 1;
        },
        [](int cell, int x, int y) {
            int slot = cell + ITEM_BAG_FIRST;
            // An item that cannot be chosen now gets the extra mark, by the same test that decides
            // the hover.
            drawCellItem(slot, x - ICON_DX, y - ICON_DY, !isChoosable(slot));
        });
    return taken;
}

int handleEquipmentPanelChoice(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (bits & CONTROL_LEFT_PRESS)
        CurrentWindow->flags |= WINDOW_RAISE;
    // Worn items cannot be picked in these modes: each one is drawn with the not-choosable mark,
    // and a press does no more than raise the window.
    for (int cell = 0; cell < ITEM_EQUIP_CELLS; ++cell) {
        if (!hasItem(cell))
            continue;
        int x, y;
        equipmentCellCorner(controlIndex, cell, &x, &y);
        drawCellItem(cell, x, y, 1);
    }
    return 0;
}

void beginServerItemChoice(const char* text)
{
    // Only an own slot can be chosen; anything else, or a window that
    // cannot open, ends the choice at once with nothing sent.
    char* end = nullptr;
    long slot = text != nullptr ? strtol(text, &end, 10) : -1;
    // The whole text must be a number: "12" passes, while "12a", an empty text and "40" are
    // refused.
    int valid = text != nullptr && end != text && *end == '\0' && slot >= 0 && slot < MAX_ITEMS;
    WindowInstance* w = valid ? itemWindow() : nullptr;
    if (valid && w == nullptr)
        w = openWindow(WINDOW_ITEM_WINDOW);
    if (w == nullptr) {
        forgetServerWindow();
        return;
    }
    // A mode that is already running has to give its busy count back before ItemUseSlot is
    // overwritten.
    if (itemWindowMode != ITEM_MODE_NORMAL)
        endItemWindowMode();
    // Set after the window has been opened, because the set-up call of updateItemWindow resets
    // ItemUseSlot and the mode.
    ItemUseSlot = (int)slot;
    raiseItemBusyCount(ItemUseSlot);
    enterPickingMode(ITEM_MODE_CHOICE);
    startDrag(1, 0, nullptr);
    // The drag starts outside the window's own handlers here, and handleBagGridChoice accepts it
    // only with the item window as its source.
    retargetDrag(WINDOW_ITEM_WINDOW, 0);
}

void resetItemWindowState(void)
{
    // Resets the stored values alone: no handler is changed and no busy count is given back, so
    // this does not replace endItemWindowMode in an open window.
    itemWindowMode = ITEM_MODE_NORMAL;
    equipmentPanelOffset = 0;
    equipmentPanelSpeed = 0;
    ItemUseSlot = -1;
    itemMoveFrom = 0;
    itemMoveTo = 0;
    itemLastBagCell = -1;
    itemLastEquipmentCell = -1;
    snprintf(ItemWindowGoldText, sizeof ItemWindowGoldText, "%10d", 0);
}
