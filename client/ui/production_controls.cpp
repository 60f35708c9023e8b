// The production window's slot, bag-grid and item-work controls: filling
// and dragging slots, the bag beside them, the item-work start, the
// engraving name with its set button and error boxes.
#include "ui/production_window.h"

#include "base/dbcs_text.h"
#include "base/key_states.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/bag_grid.h"
#include "ui/chat_line.h"
#include "ui/drag_drop.h"
#include "ui/frame_box.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/window_manager.h"
#include "ui/work_state.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Control numbers are positions in the window's control table. The material slots take controls 13
// to 18 and the base follows at 19, so these values must change together with that table.
enum {
    C_NAME_FIELD = 4,
    C_NAME_INPUT = 5,
    C_SET = 6,
    C_SLOT_FIRST = 13,
    C_BASE = 19,
    C_START = 23,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    SOUND_X = 320,
    CELL = 48,
    BUSY_COLOUR = 249,
    DRAG_BOX_COLOUR = 254,
    DRAG_LAYER = 230,
    ERROR_LAYER = 226,
    ERROR_FRAME_SET = 245300,
    ERROR_TEXT_RUN = 4,
    HALF_TRANSPARENT = (int)0x80FFFFFFu,
    LINE3_X = 20,
    LINE3_Y = 57,
};

// The range test comes first, so -1 for "no cell" may be passed. Only a used value of exactly 1
// counts as an item.
int hasOwnItem(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS && ItemRecord[slot].used == 1;
}

// A slot outside the table counts as not busy, so callers still need their own range or ownership
// test.
int isBusy(int slot)
{
    return slot >= 0 && slot < ITEM_SLOT_COUNT && ItemBusyCount[slot] != 0;
}

// Gives -1 when no valid skill is selected, which keeps SkillRecord from being read out of range.
int skillKind(void)
{
    return Production.skill >= 0 && Production.skill < MAX_SKILLS ? SkillRecord[Production.skill].kind : -1;
}

// The right and bottom edges are excluded: with x = 100 and w = 48 the columns 100 to 147 hit and
// 148 does not.
int mouseIn(int x, int y, int w, int h)
{
    return MouseState.x >= x && MouseState.x < x + w && MouseState.y >= y && MouseState.y < y + h;
}

// Items may be put in, dragged out or exchanged only in the three setup states. Once work runs or
// the request is sent, the slots stay as they are.
int acceptsItems(void)
{
    return Production.state == PRODUCTION_CRAFT_SETUP || Production.state == PRODUCTION_ITEM_WORK_SETUP ||
           Production.state == PRODUCTION_DECORATE_SETUP;
}

// The item slot of slot number 0-5 or the base (6); -1 when empty.
int itemOfSlot(int slotNumber)
{
    // The base already holds an item slot number, while a material slot holds a row counted from
    // the start of the bag. Only the latter needs ITEM_BAG_FIRST added.
    if (slotNumber == PRODUCTION_BASE_SLOT)
        return Production.baseSlot;
    if (slotNumber < 0 || slotNumber >= PRODUCTION_MATERIAL_SLOTS || Production.slots[slotNumber].row < 0)
        return -1;
    return Production.slots[slotNumber].row + ITEM_BAG_FIRST;
}

// A negative result means nothing to draw. slotDragProc also relies on it to notice that the
// dragged slot has been emptied.
int iconOfSlot(int slotNumber)
{
    if (slotNumber == PRODUCTION_BASE_SLOT)
        return Production.baseIcon;
    return slotNumber >= 0 && slotNumber < PRODUCTION_MATERIAL_SLOTS ? Production.slots[slotNumber].icon : -1;
}

// Takes the middle point of the icon, as the callers' offset of 24, half a cell, shows. The draw
// parameters start zeroed, so only colour and flags differ between the two looks.
void drawIcon(int x, int y, int layer, int graphic, int translucent)
{
    DrawParams p = {};
    p.colour = translucent ? HALF_TRANSPARENT : -1;
    p.flags = translucent ? DRAW_NO_FADE : 0;
    putSprite(x, y, layer, graphic, 0, &p);
}

// Follows a drag that began on a production slot. The item stays recorded in its slot during the
// drag, so cancelling needs no undo; only a drop outside or an absorbed one releases it.
int slotDragProc(int event, unsigned mouseBits, int slotNumber)
{
    (void)mouseBits;
    if (event == DRAG_EVENT_OUTSIDE || event == DRAG_EVENT_ABSORBED) {
        // Put down anywhere but another slot: the item goes back to the bag.
        releaseProductionSlot(slotNumber);
        return 0;
    }
    if (event != DRAG_EVENT_MOVE)
        return 0;
    int icon = iconOfSlot(slotNumber);
    // The slot can lose its item while the drag is under way. There is then nothing left to carry.
    if (icon < 0) {
        cancelDrag();
        return 0;
    }
    // The next left press puts the item down. The running drag is cleared first, and the drop is
    // then issued with the kind and slot number passed again, for the control under the mouse to
    // read.
    if (MouseState.events & MOUSE_LEFT_DOWN) {
        clearDrag();
        dropDragAt(DRAG_KIND_PRODUCTION_SLOT, slotNumber, MouseState.x, MouseState.y, slotDragProc);
        return 0;
    }
    if (MouseState.events & MOUSE_RIGHT_DOWN) {
        cancelDrag();
        return 0;
    }
    drawIcon(MouseState.x, MouseState.y, DRAG_LAYER, icon, 1);
    return 0;
}

// A slot drag put down on slot `to`: the two exchange, then the slot the
// drag came from is emptied.
void exchangeSlots(int from, int to)
{
    // A drop on the same slot changes nothing, so the item stays there. The base (6) fails the
    // range test, so it takes no part in exchanges.
    if (from == to || from < 0 || from >= PRODUCTION_MATERIAL_SLOTS || to < 0 || to >= PRODUCTION_MATERIAL_SLOTS)
        return;
    MaterialSlotData t = Production.slots[from];
    Production.slots[from] = Production.slots[to];
    Production.slots[to] = t;
    // After the swap `from` holds what was in `to`, and that is what gets released. With A in slot
    // 1 dropped on B in slot 3, slot 3 ends with A and B is let go. Releasing before the swap
    // would give up the dragged item instead.
    releaseProductionSlot(from);
}

// The position is derived from the window's place on every call, so the text follows when the
// window moves. Without a current window the bare offsets are used.
void placeNameBox(void)
{
    Production.engravingName.x = CurrentWindow != nullptr ? CurrentWindow->x + LINE3_X : LINE3_X;
    Production.engravingName.y = CurrentWindow != nullptr ? CurrentWindow->y + LINE3_Y - 4 : LINE3_Y;
}

// Focus moves only if the engraving box holds it, so another text box that is being typed in keeps
// its focus.
void returnFocusToChat(void)
{
    if (FocusedTextBox == &Production.engravingName)
        focusChatLine();
}

// The 10 FP here must agree with the cost shown and the hint test in handleEngravingSet. The base
// test comes first so that the suitability check never gets an empty slot.
int canEngrave(void)
{
    return Production.baseSlot >= 0 && PlayerRecord.fp >= 10 && itemSuitsSkill(Production.skill, Production.baseSlot);
}

// Unlike engraving, the cost depends on the skill and the item. The empty base is ruled out before
// either is looked up.
int canStartItemWork(void)
{
    return Production.baseSlot >= 0 && PlayerRecord.fp >= itemWorkFpCost(Production.skill, Production.baseSlot) &&
           itemSuitsSkill(Production.skill, Production.baseSlot);
}

// Controls 0 and 1 are switched on for as long as the box is up, and handleEngravingErrorBox
// switches them off again. The typed name is kept, so the player can correct it.
void openErrorBox(int box)
{
    Production.errorBox = box;
    setActiveOf(0, 1);
    setActiveOf(1, 1);
    returnFocusToChat();
    playSe(REFUSAL_SOUND, SOUND_X);
}

} // namespace

// Checks the name, sends it and locks the window by leaving the setup state. Every refusal returns
// before the state changes, so the player can try again.
void sendEngraving(void)
{
    if (Production.baseSlot < 0)
        return;
    const char* name = Production.engravingName.text;
    // The flag decides the order of the tests, which matters for a name that fails both: with the
    // flag the reserved-character box appears, without it the blank box. Without the flag an empty
    // name is also dropped silently, with no box.
    int rules = (ItemRecord[Production.baseSlot].flags & 0x400) != 0;
    if (rules) {
        if (containsReservedChar(name)) {
            openErrorBox(ENGRAVING_BOX_RESERVED);
            return;
        }
        if (isBlankEngravingName(name)) {
            openErrorBox(ENGRAVING_BOX_BLANK);
            return;
        }
    } else {
        if (name[0] == '\0')
            return;
        if (isBlankEngravingName(name)) {
            openErrorBox(ENGRAVING_BOX_BLANK);
            return;
        }
        if (containsReservedChar(name)) {
            openErrorBox(ENGRAVING_BOX_RESERVED);
            return;
        }
    }
    // While spiritTransformed is set the skill number goes out raised by 100, so skill 7 is sent
    // as 107.
    sendTU(Connection.socket, Production.skill + (spiritTransformed ? 100 : 0), Production.row, Production.baseSlot,
           name);
    Production.state = PRODUCTION_ITEM_WORK_SENT;
    returnFocusToChat();
    // `name` points into this box's own text, so the box may be cleared only after the send call
    // has used it.
    clearTextInputBox(&Production.engravingName);
    playSe(CLICK_SOUND, SOUND_X);
}

// Serves the six material slots and the base alike. It handles a drop first, then hovering, and
// draws last, so the picture already shows the result of this call's input.
int handleProductionSlot(int controlIndex, unsigned bits)
{
    int slotNumber = controlIndex == C_BASE ? PRODUCTION_BASE_SLOT : controlIndex - C_SLOT_FIRST;
    int taken = 0;
    if (bits & CONTROL_DROP) {
        if (acceptsItems() && getDragKind() == DRAG_KIND_ITEM) {
            dropItemOnProductionSlot(slotNumber, getDragValue());
            endDrag();
        } else if (acceptsItems() && getDragKind() == DRAG_KIND_PRODUCTION_SLOT) {
            exchangeSlots(getDragValue(), slotNumber);
            endDrag();
        }
        taken = 1;
    }
    // Read after the drop handling, so hovering and dragging work with the slot's new content.
    int item = itemOfSlot(slotNumber);
    if (bits & CONTROL_OVER) {
        int x = CurrentWindow->x + CurrentWindow->controls[controlIndex].x;
        int y = CurrentWindow->y + CurrentWindow->controls[controlIndex].y;
        putBox(x, y, x + CELL, y + CELL, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        setHintText(BIG5("這裡只有給出了正確的物品才能顯示出來。"));
        if (item >= 0) {
            Production.hoveredSlot = item;
            if (MouseState.events & MOUSE_RIGHT_DOWN)
                Production.popupPage = Production.popupPage == 0 ? 1 : 0;
        }
        // The test for no running drag keeps the press that puts an item down from picking one up
        // as well.
        if ((bits & CONTROL_LEFT_PRESS) && item >= 0 && acceptsItems() && getDragKind() == 0) {
            startDrag(DRAG_KIND_PRODUCTION_SLOT, slotNumber, slotDragProc);
            playSe(CLICK_SOUND, SOUND_X);
        }
        taken = 1;
    }
    // Drawing.
    int x = CurrentWindow->x + CurrentWindow->controls[controlIndex].x;
    int y = CurrentWindow->y + CurrentWindow->controls[controlIndex].y;
    if (getDragKind() == DRAG_KIND_PRODUCTION_SLOT && getDragValue() == slotNumber)
        putBox(x + 2, y + 2, x + 46, y + 46, WINDOW_DRAW_LAYER, DRAG_BOX_COLOUR, 0);
    int icon = iconOfSlot(slotNumber);
    if (icon >= 0)
        drawIcon(x + 24, y + 24, WINDOW_DRAW_LAYER, icon, 0);
    return taken;
}

// One control covers the whole bag grid, so the cell is worked out here from coordinates. Cells
// are 48 wide at a pitch of 50, five to a row: cell 7 is column 2, row 1, at left + 100, top + 50.
int handleProductionBag(int controlIndex, unsigned bits)
{
    const ControlInstance& c = CurrentWindow->controls[controlIndex];
    int left = CurrentWindow->x + c.x, top = CurrentWindow->y + c.y;
    auto cornerX = [&](int cell) { return left + (cell % 5) * 50; };
    auto cornerY = [&](int cell) { return top + (cell / 5) * 50; };
    int taken = 0;
    // For a drag of another kind the value is not an item slot. Its bits are removed so that the
    // code below never takes, say, production slot 3 for item 3; an absorbed slot drag returns its
    // item through slotDragProc.
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && getDragKind() != DRAG_KIND_ITEM) {
        if (bits & CONTROL_DROP)
            absorbDrop();
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
        taken = 1;
    }
    if (bits & CONTROL_DROP) {
        // The drop's own coordinates are used, not the present mouse position. A drop in the
        // two-pixel gap between cells or on a busy cell matches nothing, and the drag just ends
        // without a move.
        for (int cell = 0; cell < ITEM_BAG_CELLS; ++cell) {
            int slot = cell + ITEM_BAG_FIRST;
            if (!isBusy(slot) && getDropX() >= cornerX(cell) && getDropX() < cornerX(cell) + CELL &&
                getDropY() >= cornerY(cell) && getDropY() < cornerY(cell) + CELL) {
                // Putting an item back on its own cell sends no move request.
                if (getDragValue() != slot)
                    requestItemMove(WINDOW_PRODUCTION_WINDOW, controlIndex, getDragValue(), slot);
                break;
            }
        }
        endDrag();
        taken = 1;
    }
    int hovered = -1;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) {
        // Busy cells are passed over, so they get no highlight, popup, drag or double click.
        for (int cell = 0; cell < ITEM_BAG_CELLS && hovered < 0; ++cell)
            if (!isBusy(cell + ITEM_BAG_FIRST) && mouseIn(cornerX(cell), cornerY(cell), CELL, CELL))
                hovered = cell;
        // An item dragged from storage does not light a cell whose item may not be stored, since
        // an exchange would have to put that item into storage.
        if (hovered >= 0 && (bits & CONTROL_DRAG_OVER) && getDragValue() >= ITEM_STORAGE_FIRST &&
            (ItemRecord[hovered + ITEM_BAG_FIRST].flags & ITEM_NOT_STORABLE))
            hovered = -1;
        setHintText(BIG5("選擇好需要的物品，以便工作。"));
    }
    int slot = hovered >= 0 ? hovered + ITEM_BAG_FIRST : -1;
    int source = getDragSourceWindow();
    // The first click of a double click has already started an item drag from this window, so that
    // source is accepted and the drag cleared before the item goes into production. The else below
    // keeps the same click from starting a new drag.
    if (slot >= 0 && hasOwnItem(slot) && (MouseState.events & MOUSE_LEFT_DOUBLE) &&
        (source == 0 || source == WINDOW_PRODUCTION_WINDOW) && acceptsItems()) {
        clearDrag();
        putItemIntoProduction(slot, 1);
        taken = 1;
    } else if (bits & CONTROL_OVER) {
        if (slot >= 0 && hasOwnItem(slot) && (bits & CONTROL_LEFT_PRESS)) {
            startItemDrag(slot, 1);
            playSe(CLICK_SOUND, SOUND_X);
            taken = 1;
        }
        if ((MouseState.events & MOUSE_RIGHT_DOWN) && slot >= 0 && hasOwnItem(slot)) {
            // Steps through the item's pages and wraps: with three pages the order is 0, 1, 2, 0.
            // An item with one page or none stays at 0.
            int next = Production.popupPage + 1;
            Production.popupPage = next >= ItemRecord[slot].pageCount ? 0 : next;
            taken = 1;
        }
    }
    // Drawing.
    if (getDragKind() == DRAG_KIND_ITEM) {
        // An item dragged from outside the bag gives an index out of range here, and no source
        // cell is marked.
        int dragged = getDragValue() - ITEM_BAG_FIRST;
        if (dragged >= 0 && dragged < ITEM_BAG_CELLS)
            putBox(cornerX(dragged) + 1, cornerY(dragged) + 2, cornerX(dragged) + 47, cornerY(dragged) + 46,
                   WINDOW_DRAW_LAYER, DRAG_BOX_COLOUR, 0);
    }
    if (hovered >= 0) {
        putBox(cornerX(hovered) + 1, cornerY(hovered), cornerX(hovered) + 49, cornerY(hovered) + CELL,
               WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        if (hasOwnItem(slot))
            Production.hoveredSlot = slot;
    }
    // The first callback tells the grid whether a cell is filled and gives its middle point and
    // count; returning 0 skips an empty cell. The second draws the icon.
    drawBagGrid(
        ITEM_BAG_CELLS,
        [&](int cell, int* x, int* y, int* count) {
            if (!hasOwnItem(cell + ITEM_BAG_FIRST))
                return 0;
            *x = cornerX(cell) + 24;
            *y = cornerY(cell) + 24;
            *count = ItemRecord[cell + ITEM_BAG_FIRST].count;
            return 1;
        },
        [](int cell, int cx, int cy) {
            int s = cell + ITEM_BAG_FIRST;
            if (isBusy(s)) {
                // The entry queued first on a layer ends up on top, so the busy box is queued
                // before its icon in order to cover it.
                putBox(cx - 24, cy - 24, cx + 24, cy + 24, WINDOW_DRAW_LAYER, BUSY_COLOUR, 0);
                drawIcon(cx, cy, WINDOW_DRAW_LAYER, ItemRecord[s].graphic, 1);
            } else {
                drawIcon(cx, cy, WINDOW_DRAW_LAYER, ItemRecord[s].graphic, 0);
            }
        });
    return taken;
}

// Brings the window to the empty start of single-item work: material slots off, base on, old
// results gone. Slots and lines are cleared before the new prompts are written, or the prompts
// would be lost.
void setUpItemWork(void)
{
    emptyProductionSlots();
    clearProductionLines();
    int kind = skillKind();
    if (kind == SKILL_KIND_APPRAISE)
        setProductionLine(1, BIG5("顯示物品的名稱"), 0);
    else if (kind == SKILL_KIND_ENGRAVE)
        setProductionLine(1, BIG5("準備刻印什麼？"), 0);
    else
        setProductionLine(1, BIG5("準備修理什麼？"), 0);
    setProductionLine(2, BIG5("　請選擇好物品哦。"), 0);
    setImageOf(27, 244281);
    setImageOf(12, 244282);
    for (int k = 0; k < PRODUCTION_MATERIAL_SLOTS; ++k)
        setActiveOf(C_SLOT_FIRST + k, 0);
    // The name controls start switched off even for engraving; runItemWorkFrame turns on the ones
    // that are needed.
    for (int c : {20, 21, 22, 24, 25, (int)C_NAME_FIELD, (int)C_NAME_INPUT, (int)C_SET})
        setActiveOf(c, 0);
    setActiveOf(C_BASE, 1);
    setFigurePose(0, 0);
    // drawEngravingParts draws a result only for an icon above 0, so -1 hides the previous one.
    Production.resultIcon = -1;
    Production.resultShown = -1;
    Production.state = PRODUCTION_ITEM_WORK_SETUP;
}

// Makes no checks of its own: the caller must have passed canStartItemWork, because the base slot
// is used below for the item level.
void startItemWork(void)
{
    returnFocusToChat();
    clearProductionLines();
    setProductionLine(1, skillKind() == SKILL_KIND_APPRAISE ? BIG5("　　　ˇ　鑑定中 ˇ") : BIG5("　　　ˇ　修理中　ˇ"), 0);
    setImageOf(27, 244281);
    setImageOf(12, 244286);
    setActiveOf(21, 1);
    setFigurePose(figureMotion(6, 16), 0);
    Production.resultShown = -1;
    // The duration is drawn once, from the item's level, and stored with the start tick, so it
    // stays fixed for the whole run.
    uint32_t time = randomWorkTime(itemLevel(Production.baseSlot));
    Production.workStart = platTickCount();
    Production.workTime = time;
    Production.state = PRODUCTION_ITEM_WORKING;
}

// Keeps the two forms of the name line in step with the focus. However the box loses focus, the
// next call brings back the clickable field; while it has focus, only its position is refreshed.
void runItemWorkFrame(void)
{
    if (skillKind() != SKILL_KIND_ENGRAVE)
        return;
    if (FocusedTextBox != &Production.engravingName) {
        setActiveOf(C_SET, 1);
        setActiveOf(C_NAME_FIELD, 1);
        setActiveOf(C_NAME_INPUT, 0);
    } else {
        placeNameBox();
    }
}

// Works even without the mouse over the button, since it also keeps the cost line current and
// answers the Return key. With no base item it switches itself off and clears the cost.
int handleItemWorkStart(int controlIndex, unsigned bits)
{
    if (Production.baseSlot < 0) {
        setActiveOf(controlIndex, 0);
        setProductionLine(3, "", 0);
        return 0;
    }
    int cost = itemWorkFpCost(Production.skill, Production.baseSlot);
    char text[48];
    snprintf(text, sizeof text, "                  %s %3d", BIG5("魔力"), cost);
    setProductionLine(3, text, 0);
    int can = canStartItemWork();
    if (bits & CONTROL_OVER) {
        if (can)
            setHintText(BIG5("開始工作。"));
        // This cannot overwrite the start hint, because `can` already requires enough FP. An
        // unsuitable item with enough FP gets neither hint.
        if (PlayerRecord.fp < cost)
            setHintText(CP949("FP가 부족합니다. "), CP_949);
    }
    setImageOf(controlIndex, (!can || (bits & CONTROL_LEFT_HELD)) ? 243052 : (bits & CONTROL_OVER) ? 243053 : 243051);
    if (!(bits & CONTROL_LEFT_PRESS) && !isKeyPressed(VK_RETURN))
        return 0;
    if (can) {
        startItemWork();
        playSe(CLICK_SOUND, SOUND_X);
    } else {
        playSe(REFUSAL_SOUND, SOUND_X);
    }
    // Only a mouse press is reported as taken; a start by the Return key returns 0.
    return (bits & CONTROL_LEFT_PRESS) ? 1 : 0;
}

int handleEngravingNameField(int controlIndex, unsigned bits)
{
    if (Production.baseSlot < 0)
        return 0;
    drawControlHoverFrame(controlIndex, bits, HoverPulseColour);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    // The clickable field gives way to the input control at the same place. The box is positioned
    // before it gets the focus, so it does not show at an old position.
    setActiveOf(controlIndex, 0);
    setActiveOf(C_NAME_INPUT, 1);
    placeNameBox();
    setTextInputFocus(&Production.engravingName);
    // The input control's data is pointed at the engraving box and made the focused field, so that
    // control and box belong together. A control without data is left alone.
    if (ControlInstance* c = currentWindowControl(C_NAME_INPUT))
        if (c->data != nullptr) {
            ((TextFieldControlData*)c->data)->box = &Production.engravingName;
            FocusedTextField = (TextFieldControlData*)c->data;
        }
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

int handleEngravingSet(int controlIndex, unsigned bits)
{
    if (Production.baseSlot < 0) {
        setActiveOf(controlIndex, 0);
        setProductionLine(3, "", 0);
        return 0;
    }
    // The prompt lines are rewritten on each call, so they follow at once when the FP or the base
    // item changes.
    int can = canEngrave();
    if (can) {
        setProductionLine(1, BIG5("確定的話，就點設置吧。"), 0);
        char text[48];
        snprintf(text, sizeof text, "                   %s 10", BIG5("魔力"));
        setProductionLine(2, text, 0);
    } else {
        setProductionLine(1, CP949("현재 이 아이템에"), CP_949);
        setProductionLine(2, CP949("　각인 하는 일은 할 수 없습니다. "), CP_949);
    }
    if (bits & CONTROL_OVER) {
        if (can)
            setHintText(BIG5("開始工作。"));
        if (PlayerRecord.fp < 10)
            setHintText(CP949("FP가 부족합니다. "), CP_949);
    }
    setImageOf(controlIndex, (!can || (bits & CONTROL_LEFT_HELD)) ? 244419 : (bits & CONTROL_OVER) ? 244420 : 244418);
    if (!(bits & CONTROL_LEFT_PRESS) && !isKeyPressed(VK_RETURN))
        return 0;
    // `can` says nothing about the name. sendEngraving tests that itself, so an allowed press may
    // still end in an error box or, for an empty name, do nothing.
    if (can)
        sendEngraving();
    else
        playSe(REFUSAL_SOUND, SOUND_X);
    return (bits & CONTROL_LEFT_PRESS) ? 1 : 0;
}

// Returns 1 as long as the box was open on entry, including the call that closes it, so that click
// is not passed on as unhandled.
int handleEngravingErrorBox(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    (void)bits;
    if (Production.errorBox == ENGRAVING_BOX_NONE)
        return 0;
    // The button is hit by screen coordinates, not by a control. The same rectangle is tested in
    // drawEngravingParts, where the sprite is put at its middle (320, 277), so both must change
    // together.
    int inside = MouseState.x >= 287 && MouseState.x < 353 && MouseState.y >= 268 && MouseState.y < 285;
    if (inside && (MouseState.events & MOUSE_LEFT_DOWN)) {
        Production.errorBox = ENGRAVING_BOX_NONE;
        setActiveOf(0, 0);
        setActiveOf(1, 0);
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

void drawEngravingParts(void)
{
    if (Production.errorBox != ENGRAVING_BOX_NONE) {
        const char* a = Production.errorBox == ENGRAVING_BOX_RESERVED ? BIG5("包含\\或 | 的字符。")
                                                                      : BIG5("沒有包含空白以外的字符。");
        const char* b = Production.errorBox == ENGRAVING_BOX_RESERVED ? BIG5("包含\\ 或| 的字符不可以用來刻印。")
                                                                      : BIG5("刻印名稱不能包含空白。");
        // On one layer the entry queued first is drawn on top: the lines go
        // in a run entry of their own before the frame, which would cover
        // them queued after it.
        clearTextRun(ERROR_TEXT_RUN);
        putTextFont(145, 185, ERROR_TEXT_RUN, 0, 0, a, 0);
        putTextFont(145, 205, ERROR_TEXT_RUN, 0, 0, b, 0);
        clearTextRun(ERROR_TEXT_RUN);
        drawFrameBox(ERROR_FRAME_SET, 115, 155, 410, 150, ERROR_LAYER, -1, HALF_TRANSPARENT, 64, 48);
        int inside = MouseState.x >= 287 && MouseState.x < 353 && MouseState.y >= 268 && MouseState.y < 285;
        int graphic = !inside ? 243048 : (MouseState.events & MOUSE_LEFT_DOWN) ? 243049 : 243050;
        putSprite(320, 277, ERROR_LAYER, graphic, 0, nullptr);
    }
    // The name is drawn here only while its box lacks the focus, limited to the setup state of
    // engraving with a base item in place.
    if (Production.state == PRODUCTION_ITEM_WORK_SETUP && skillKind() == SKILL_KIND_ENGRAVE &&
        Production.baseSlot >= 0 && CurrentWindow != nullptr) {
        placeNameBox();
        if (FocusedTextBox != &Production.engravingName)
            putTextFont(Production.engravingName.x, Production.engravingName.y, CONTROL_TEXT_RUN, 12, 127,
                        Production.engravingName.text, 0);
    }
    if (Production.resultIcon > 0 && CurrentWindow != nullptr) {
        // The icon appears in the frame of control 21 while the request is out and in that of
        // control 20 otherwise, 24 pixels in from the control's corner.
        int frame = Production.state == PRODUCTION_ITEM_WORK_SENT ? 21 : 20;
        const ControlInstance& c = CurrentWindow->controls[frame];
        putSprite(CurrentWindow->x + c.x + 24, CurrentWindow->y + c.y + 24, WINDOW_DRAW_LAYER, Production.resultIcon, 0,
                  nullptr);
    }
}

// Draws one pixel outside the control on each side: a control at x = 10 with width 48 gets a frame
// from 9 to 59. The index is checked against the window's control count before use.
void drawControlHoverFrame(int controlIndex, unsigned bits, int colour)
{
    if (!(bits & CONTROL_OVER) || CurrentWindow == nullptr || controlIndex < 0 ||
        controlIndex >= CurrentWindow->controlCount)
        return;
    const ControlInstance& c = CurrentWindow->controls[controlIndex];
    int x = CurrentWindow->x + c.x, y = CurrentWindow->y + c.y;
    putBox(x - 1, y - 1, x + c.width + 1, y + c.height + 1, WINDOW_DRAW_LAYER, colour, 0);
}
