/*
 * Runs the item window of a battle: bag cells, a sliding equipment panel, and the battle commands
 * that clicks and drags in them produce. Each update clears the hovered slot, the bag and
 * equipment handlers set it again while testing the mouse, and the draw procedure reads it for the
 * popup, so the handlers have to run between the two. Both handlers share the drag state, the
 * popup page and the refusal and command helpers. Sending a command requests the window's close
 * and sets commandSent; an item needing a target waits in CommandInput instead.
 */
#include "ui/battle_item_window.h"

#include "base/action.h"
#include "battle/battle_commands.h"
#include "battle/battle_units.h"
#include "battle/target_marks.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/target_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/bag_grid.h"
#include "ui/digit_text.h"
#include "ui/drag_drop.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/item_popup.h"
#include "ui/item_values.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <cstdio>

int battleEquipmentPanelOffset;
// Pixels the panel travels on the next sliding draw; it drops by one with each step, so the slide
// slows down.
int battleEquipmentPanelSpeed;
int battleHoveredItemSlot = -1;
int battleItemPopupPage;

// An int printed with %10d takes at most 11 characters and the terminator, so it fits. The gold
// control is pointed at this buffer, and rewriting it changes the number shown.
char BattleItemGoldText[16] = "         0";
int battleLastHoveredSlot = -1;

namespace {

enum {
    WINDOW_BATTLE_ITEM = 27,
    WINDOW_FIELD_ITEM = 14,
    // The C_ values are row numbers of BattleItemWindowControls and have to follow its order.
    C_CLOSE = 0,
    C_GOLD = 1,
    C_BAG = 2,
    C_FIGURE = 3,
    C_TAB = 4,
    C_PANEL = 5,
    C_HANDLE = 6,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    USE_SOUND = 77,
    SOUND_X = 320,
    CELL = BATTLE_ITEM_CELL,
    BUSY_COLOUR = 249,
    DRAG_BOX_COLOUR = 254,
    TAB_GRAPHIC = 244294,
    TAB_HELD = 244295,
    TAB_HOVERED = 244296,
    HALF_TRANSPARENT = (int)0x80FFFFFFu,
    FIGURE_DIRECTION = 5,
    PANEL_CLOSED = 0xFF,   // -1 as a signed byte
    LAST_OWN_SLOT = 99,    // item drags of a higher value are storage rows
    HAND_LEFT = 2,
    HAND_RIGHT = 3,
    KIND_LAST_WEAPON = 7,
    KIND_FIRST_ITEM = 23,
    KIND_NO_BAG_SLOT = 7,   // needs no bag slot when the weapons come off
    USE_IN_BATTLE = 0x01,
    USE_TWO_HANDED = 0x08,
    REFUSAL_COLOUR = 4,
    REFUSAL_KIND = 3,
    SPIRIT_FIGURE_FIRST = 110350,
    SPIRIT_FIGURE_LAST = 110373,
};

const ImageControlData CloseButton = {243000, 0, 0, 0, 0, -1};
const DigitTextControlData GoldDigits = {"         0", 10, 3, DIGIT_RIGHT_ALIGNED};
const ImageControlData BagBackground = {244290, 0, 0, 0, 0, -1};
const SpriteControlDef Figure = {0};
const ImageControlData Tab = {TAB_GRAPHIC, 0, 0, 0, 0, -1};
const ImageControlData Panel = {244307, 0, 0, 0, 0, -1};

struct CellCentre {
    int x, y;
};
// Indexed by item slot and measured from the panel's top-left corner. The hands, slots 2 and 3,
// lie level at y 80, one on each side.
const CellCentre EquipmentSlotCentres[ITEM_EQUIP_CELLS] = {
    {115, 30}, {51, 130}, {51, 80}, {180, 80}, {180, 130}, {51, 30}, {180, 30}, {180, 180},
};

int handleCloseButton(int controlIndex, unsigned bits);
int handleEquipmentTab(int controlIndex, unsigned bits);

WindowInstance* itemWindow(void)
{
    return findOpenWindow(WINDOW_BATTLE_ITEM);
}

ControlInstance* control(int index)
{
    return windowControl(itemWindow(), index);
}

// A null handler is replaced by ignoreControlEvent, so passing null switches a control's reactions
// off without leaving a null pointer in it. A control that isn't found is skipped.
void setHandler(int index, ControlHandler handler)
{
    if (ControlInstance* c = control(index))
        c->handler = handler != nullptr ? handler : ignoreControlEvent;
}

void placeX(int index, int x)
{
    if (ControlInstance* c = control(index))
        c->x = x;
}

// The range test comes before the table access, so callers may pass -1 for "no cell hovered" and
// get 0.
int hasItem(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS && ItemRecord[slot].used == 1;
}

int isBusy(int slot)
{
    return slot >= 0 && slot < ITEM_SLOT_COUNT && ItemBusyCount[slot] != 0;
}

// Kinds 0 to 7 count as weapons. Kind 7 is included, though it is treated apart when the hands are
// emptied.
int isWeapon(int slot)
{
    return hasItem(slot) && ItemRecord[slot].kind >= 0 && ItemRecord[slot].kind <= KIND_LAST_WEAPON;
}

int useFlags(int slot)
{
    return itemUseFlags(slot);
}

int isUsableInBattle(int slot)
{
    return hasItem(slot) && ItemRecord[slot].kind >= KIND_FIRST_ITEM && (useFlags(slot) & USE_IN_BATTLE);
}

int isAppraised(int slot)
{
    return hasItem(slot) && itemRecordAppraised(ItemRecord[slot]);
}

// Counts bag cells without an item; a busy cell that still holds its item is not free.
int freeBagSlots(void)
{
    int free = 0;
    for (int k = 0; k < ITEM_BAG_CELLS; ++k)
        free += !hasItem(ITEM_BAG_FIRST + k);
    return free;
}

// The right and bottom edges are outside: a 48 wide cell at x 100 covers 100 to 147. With cells 50
// apart, the two pixels between neighbours belong to neither.
int mouseIn(int x, int y, int w, int h)
{
    return MouseState.x >= x && MouseState.x < x + w && MouseState.y >= y && MouseState.y < y + h;
}

int itemDragRuns(void)
{
    return getDragKind() == DRAG_KIND_ITEM;
}

// A null line gives the refusal sound alone, without a chat message.
void refuse(const char* line)
{
    if (line != nullptr)
        addChatLogLine(line, REFUSAL_COLOUR, REFUSAL_KIND, CP_949);
    playSe(REFUSAL_SOUND, SOUND_X);
}

const char* notEnoughRoom(void)
{
    return CP949("아이템란의 빈 곳이 충분하지 않습니다! ");
}

// The turn's command went: the window closes and command input moves on.
void commandGoes(const char* text, int sound)
{
    requestWindowClose(WINDOW_BATTLE_ITEM);
    CommandInput.commandChosen[COMMAND_KIND_ITEM_WINDOW] = 0;
    sendBattleCommand(text);
    CommandInput.commandSent = 1;
    playSe(sound, SOUND_X);
}

// Both hand slots go into the bag: one free bag slot for each hand item
// that needs one.
void takeWeaponsOff(void)
{
    // Ends up as 0, 1 or 2. A kind 7 item in one hand and another weapon in the other give 1.
    int needed = 0;
    for (int hand = HAND_LEFT; hand <= HAND_RIGHT; ++hand)
        needed += hasItem(hand) && ItemRecord[hand].kind != KIND_NO_BAG_SLOT;
    // A free count is never below 0, so with nothing needed this test fails and control reaches
    // the "no weapon" refusal. That also happens when the hands hold nothing but kind 7 items.
    if (freeBagSlots() < needed) {
        refuse(notEnoughRoom());
    } else if (needed == 0) {
        refuse(CP949("무기를 장비 하고 있지 않습니다! "));
    } else {
        char text[16];
        snprintf(text, sizeof text, "Q|%X|", (unsigned)BATTLE_ITEM_TAKE_OFF);
        commandGoes(text, CLOSE_SOUND);
    }
}

// A bag weapon goes into the hands.
void equipWeapon(int slot)
{
    // The weapon leaves one bag cell while two hand items have to come off, so with both hands
    // full a two-handed weapon needs one more free cell. Other weapons pass this test even with a
    // full bag.
    if (hasItem(HAND_LEFT) && hasItem(HAND_RIGHT) && freeBagSlots() == 0 && (useFlags(slot) & USE_TWO_HANDED)) {
        refuse(notEnoughRoom());
    } else if (!isAppraised(slot)) {
        refuse(CP949("감정하고 있지 않는 아이템은 장비 할 수 없다! "));
    } else {
        // The slot goes out in hexadecimal: slot 12 gives "Q|C|". Even eight hex digits need only
        // 12 bytes here.
        char text[16];
        snprintf(text, sizeof text, "Q|%X|", (unsigned)slot);
        commandGoes(text, USE_SOUND);
    }
}

// A usable item: used at once on the own position, or its targets are
// marked and command input picks one.
void useItem(int slot)
{
    // Tested before anything changes, so a refused item leaves the window open and CommandInput
    // untouched.
    if (!isAppraised(slot)) {
        refuse(CP949("감정하고 있지 않는 아이템은 사용할 수 없다! "));
        return;
    }
    requestWindowClose(WINDOW_BATTLE_ITEM);
    CommandInput.chosenItemSlot = slot;
    // A nonzero result means a target still has to be picked: nothing is sent, and chosenItemSlot
    // with itemTargetPending carries the choice on. Zero falls through to immediate use on the own
    // position.
    if (setTargetMarks(OwnBattlePosition, itemTargetFlags(slot))) {
        playSe(USE_SOUND, SOUND_X);
        CommandInput.itemTargetPending = 1;
        return;
    }
    // Slot and position are both hexadecimal: slot 12 used from position 3 gives "I|C|3". Two full
    // eight-digit values need 20 of the 24 bytes.
    char text[24];
    snprintf(text, sizeof text, "I|%X|%X", (unsigned)slot, (unsigned)OwnBattlePosition);
    sendBattleCommand(text);
    clearTargetMarks();
    CommandInput.commandSent = 1;
    playSe(CLOSE_SOUND, SOUND_X);
    playSe(USE_SOUND, SOUND_X);
}

// Reads the record without a range test, so the caller must have checked hasItem first. Kinds 8 to
// 22 are neither weapon nor usable and get the "cannot equip" line.
void setItemHint(int slot)
{
    int kind = ItemRecord[slot].kind;
    if (kind >= KIND_FIRST_ITEM)
        setHintText(isUsableInBattle(slot) && isAppraised(slot) ? BIG5("可使用此物品。") : BIG5("無法使用此物品。"));
    else if (kind >= 0 && kind <= KIND_LAST_WEAPON)
        setHintText(isAppraised(slot) ? BIG5("可裝備此物品。") : BIG5("無法裝備此物品。"));
    else
        setHintText(BIG5("無法裝備此物品。"));
}

// Wraps to the first page: with three pages, page 2 is followed by 0. A page count of 0 or 1 keeps
// the popup on page 0.
void nextPopupPage(int slot)
{
    int next = battleItemPopupPage + 1;
    battleItemPopupPage = next >= ItemRecord[slot].pageCount ? 0 : next;
}

// Losing the hover stores -1 but leaves the page alone. The reset comes with the next slot, even
// if it is the one hovered before, because it then differs from -1.
void noteHovered(int slot)
{
    if (slot >= 0 && slot != battleLastHoveredSlot)
        battleItemPopupPage = 0;
    battleLastHoveredSlot = slot;
}

// The inset moves all four edges inwards: a cell at x 100 with inset 2 is outlined from 102 to
// 146. This keeps the drag box visible inside the hover box, which uses inset 0.
void outline(int x, int y, int inset, int colour)
{
    putBox(x + inset, y + inset, x + CELL - inset, y + CELL - inset, WINDOW_DRAW_LAYER, colour, 0);
}

// Takes the cell's centre, not its corner. A busy item is drawn half transparent inside a box
// reaching 24 pixels each way, which matches the 48 pixel cell.
void drawIcon(int slot, int x, int y)
{
    DrawParams p = {};
    int busy = isBusy(slot);
    p.colour = busy ? HALF_TRANSPARENT : -1;
    p.flags = busy ? DRAW_NO_FADE : 0;
    if (busy)
        putBox(x - 24, y - 24, x + 24, y + 24, WINDOW_DRAW_LAYER, BUSY_COLOUR, 0);
    putSprite(x, y, WINDOW_DRAW_LAYER, ItemRecord[slot].graphic, 0, &p);
}

void mark(int x, int y, int graphic)
{
    putSprite(x + 105, y + 93, WINDOW_DRAW_LAYER, graphic, 0, nullptr);
}

// Works on the current window's controls, unlike the helpers that look the item window up, so it
// belongs in the draw procedure. The kind is checked before the cast because the data layout
// depends on it.
void syncFigure(void)
{
    ControlInstance* c = currentWindowControl(C_FIGURE);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return;
    Action* act = ((SpriteControlData*)c->data)->act;
    if (act == nullptr)
        return;
    int graphic = PlayerRecord.graphic;
    // The player record's graphic is the fallback; a unit standing at the own position replaces
    // it, so the figure follows what that unit looks like in the battle. Positions from
    // BATTLE_WATCHING_POSITION up have no lookup.
    if (OwnBattlePosition >= 0 && OwnBattlePosition < BATTLE_WATCHING_POSITION)
        if (Action* own = getActiveUnit(OwnBattlePosition))
            graphic = own->animId;
    act->animId = graphic;
    act->dir = FIGURE_DIRECTION;
    // The flag is set or cleared on each call, so it does not linger once the figure is hidden or
    // its graphic leaves the range 110350 to 110373.
    if (c->active && graphic >= SPIRIT_FIGURE_FIRST && graphic <= SPIRIT_FIGURE_LAST)
        act->drawParams.flags |= DRAW_NO_FADE;
    else
        act->drawParams.flags &= (uint8_t)~DRAW_NO_FADE;
}

int handleCloseButton(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_PRESS) ? 243001 : (bits & CONTROL_OVER) ? 243002
                                                                                                      : 243000);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    playSe(CLOSE_SOUND, SOUND_X);
    return 1;
}

int handleEquipmentTab(int controlIndex, unsigned bits)
{
    ControlInstance* panel = currentWindowControl(C_PANEL);
    // Read before the toggle below, since both the hint and the direction of the switch depend on
    // the old state.
    int open = panel != nullptr && panel->active;
    if (bits & CONTROL_OVER)
        setHintText(open ? BIG5("關閉裝備窗口。") : BIG5("開啟裝備窗口。"));
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_HELD) ? TAB_HELD : (bits & CONTROL_OVER) ? TAB_HOVERED
                                                                                                      : TAB_GRAPHIC);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    CurrentWindow->flags |= WINDOW_RAISE;
    playSe(CLICK_SOUND, SOUND_X);
    setControlActive(panel, !open);
    // Both directions first pass through the closed state: figure hidden, offset 0, panel without
    // a handler. Opening then only adds state 0 and a starting speed, and the draw procedure does
    // the sliding.
    setControlActive(currentWindowControl(C_FIGURE), 0);
    BattleItemPanelState = PANEL_CLOSED;
    battleEquipmentPanelOffset = 0;
    placeX(C_TAB, 0);
    setHandler(C_PANEL, nullptr);
    if (!open) {
        BattleItemPanelState = 0;
        battleEquipmentPanelSpeed = BATTLE_ITEM_PANEL_SPEED;
    }
    return 1;
}

} // namespace

// The rows stand in the order of the C_ values. Figure and panel start inactive, and their x
// values are those of the fully opened panel: -213 + 16 = -197, and -197 + 116 = -81.
const ControlDef BattleItemWindowControls[BATTLE_ITEM_WINDOW_CONTROLS] = {
    {CONTROL_IMAGE, 258, 8, 11, 11, 1, &CloseButton, handleCloseButton},
    {CONTROL_DIGIT_TEXT, 249, 31, 0, 0, 1, &GoldDigits, nullptr},
    {CONTROL_IMAGE, 8, 0, 276, 253, 1, &BagBackground, handleBattleBag},
    {CONTROL_SPRITE, -81, 163, 0, 0, 0, &Figure, nullptr},
    {CONTROL_IMAGE, 2, 17, 19, 46, 1, &Tab, handleEquipmentTab},
    {CONTROL_IMAGE, -197, 17, 212, 210, 0, &Panel, nullptr},
    {CONTROL_AREA, 320, 7, 18, 78, 1, nullptr, raiseOnClick},
};

// Five cells to a row, 50 pixels apart. Slot 7 is column 2 of row 1, which gives x = 8 + 15 + 100
// = 123 and y = 0 + 48 + 50 = 98.
void battleBagCellCorner(int bagSlot, int* x, int* y)
{
    *x = 0;
    *y = 0;
    if (bagSlot < 0 || bagSlot >= ITEM_BAG_CELLS)
        return;
    *x = BattleItemWindowControls[C_BAG].x + 15 + 50 * (bagSlot % 5);
    *y = BattleItemWindowControls[C_BAG].y + 48 + 50 * (bagSlot / 5);
}

// The panel position is a parameter, so the same table serves window-relative and screen
// coordinates. Slot 2 with the panel at (-197, 17) gives (-146, 97).
void battleEquipmentCellCentre(int slot, int panelX, int panelY, int* x, int* y)
{
    *x = 0;
    *y = 0;
    if (slot < 0 || slot >= ITEM_EQUIP_CELLS)
        return;
    *x = panelX + EquipmentSlotCentres[slot].x;
    *y = panelY + EquipmentSlotCentres[slot].y;
}

// Moves panel and tab together for one step of the slide. The handler is taken away each time and
// given back at the final offset, so the equipment cannot be clicked, nor its items drawn, while
// the panel still moves.
void placeBattleEquipmentPanel(int offset)
{
    int x = offset + 16;
    placeX(C_PANEL, x);
    setHandler(C_PANEL, nullptr);
    placeX(C_TAB, x);
    setControlActive(control(C_FIGURE), 0);
    if (offset <= BATTLE_ITEM_PANEL_OUT) {
        setControlActive(control(C_FIGURE), 1);
        placeX(C_FIGURE, x + 116);
        setHandler(C_PANEL, handleBattleEquipment);
    }
}

int updateBattleItemWindow(int arg)
{
    // An argument of -1 sets the window up; other values run just the two refresh lines at the
    // end.
    if (arg == -1) {
        battleItemPopupPage = 0;
        battleLastHoveredSlot = -1;
        setControlActive(control(C_FIGURE), 0);
        setControlActive(control(C_PANEL), 0);
        if (ControlInstance* c = control(C_GOLD))
            if (c->kind == CONTROL_DIGIT_TEXT && c->data != nullptr)
                ((DigitTextControlData*)c->data)->text = BattleItemGoldText;
        // Only -1 and 0 are states; anything else read from the layout
        // file counts as closed.
        if ((int8_t)BattleItemPanelState != 0) {
            BattleItemPanelState = PANEL_CLOSED;
            battleHoveredItemSlot = -1;
            battleEquipmentPanelOffset = 0;
        } else {
            // A panel remembered as open appears fully out at once, with no slide. Placing it also
            // shows the figure and attaches the equipment handler.
            setControlActive(control(C_PANEL), 1);
            battleEquipmentPanelOffset = BATTLE_ITEM_PANEL_OUT;
            placeBattleEquipmentPanel(BATTLE_ITEM_PANEL_OUT);
        }
    }
    // Cleared on each update so that the popup vanishes once no handler reports a hovered item.
    battleHoveredItemSlot = -1;
    snprintf(BattleItemGoldText, sizeof BattleItemGoldText, "%10d", PlayerRecord.gold);
    return 1;
}

int drawBattleItemWindow(int arg)
{
    (void)arg;
    if (BattleItemPanelState == 0 && battleEquipmentPanelOffset > BATTLE_ITEM_PANEL_OUT) {
        // From speed 21, fifteen steps cover 210 pixels; the sixteenth, at speed 6, would reach
        // -216 and is held at -213. Reaching the end offset stops the slide, so the speed does not
        // run down to 0.
        battleEquipmentPanelOffset -= battleEquipmentPanelSpeed;
        --battleEquipmentPanelSpeed;
        if (battleEquipmentPanelOffset < BATTLE_ITEM_PANEL_OUT)
            battleEquipmentPanelOffset = BATTLE_ITEM_PANEL_OUT;
        placeBattleEquipmentPanel(battleEquipmentPanelOffset);
    }
    // The popup takes precedence over the right press: over an item that press turns the page in
    // the cell handlers and must not close the window as well.
    if (battleHoveredItemSlot >= 0) {
        showItemInfo(battleHoveredItemSlot, battleItemPopupPage);
    } else if (MouseState.events & MOUSE_RIGHT_DOWN) {
        // The item drag's own step may have cancelled the drag on this
        // press already: only a press with no drag at all closes.
        if (itemDragRuns() && getDragSourceWindow() == WINDOW_BATTLE_ITEM)
            cancelDrag();
        else if (DragDropState.dragState == DRAG_IDLE)
            CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    }
    // Has to precede drawControls so that the figure is drawn with this frame's graphic.
    syncFigure();
    drawControls();
    return 1;
}

// Returns 1 when it acted on a drop, click or page turn, otherwise 0. The items are drawn here as
// well, so the code runs on to the end whatever the input did.
int handleBattleBag(int controlIndex, unsigned bits)
{
    int taken = 0;
    // Drags of another kind lose their bits here, so the later steps can take a drag bit to mean
    // an item drag.
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && !itemDragRuns())
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
    const ControlInstance& self = CurrentWindow->controls[controlIndex];
    int left = CurrentWindow->x + self.x, top = CurrentWindow->y + self.y;
    // The grid of battleBagCellCorner in screen coordinates, based on where the control stands
    // now. The spacing must stay equal in both.
    auto corner = [&](int cell, int* x, int* y) {
        *x = left + 15 + 50 * (cell % 5);
        *y = top + 48 + 50 * (cell / 5);
    };

    // 1. A hand slot put down on the bag takes the weapons off.
    if (bits & CONTROL_DROP) {
        int value = getDragValue();
        // Other item drags dropped on the bag just end; items cannot be rearranged here.
        if (value == HAND_LEFT || value == HAND_RIGHT)
            takeWeaponsOff();
        endDrag();
        taken = 1;
    }

    // 2. The hovered cell: busy slots are skipped.
    int hovered = -1;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER))
        for (int cell = 0; cell < ITEM_BAG_CELLS && hovered < 0; ++cell) {
            int x, y;
            corner(cell, &x, &y);
            if (!isBusy(ITEM_BAG_FIRST + cell) && mouseIn(x, y, CELL, CELL))
                hovered = cell;
        }
    int slot = hovered >= 0 ? ITEM_BAG_FIRST + hovered : -1;
    if (hasItem(slot))
        setItemHint(slot);
    noteHovered(slot);

    // 3. A double click uses or equips; 4. a press picks up.
    int source = getDragSourceWindow();
    // The first press of a double click may already have started a drag from this window, so such
    // a drag is allowed and cleared afterwards. A drag from another window blocks the double
    // click.
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOUBLE) &&
        (getDragKind() == 0 || source == WINDOW_BATTLE_ITEM)) {
        if (isWeapon(slot))
            equipWeapon(slot);
        else if (isUsableInBattle(slot))
            useItem(slot);
        else
            refuse(nullptr);
        clearDrag();
        taken = 1;
    } else if (hasItem(slot) && (bits & CONTROL_OVER)) {
        if ((bits & CONTROL_LEFT_PRESS) && (isUsableInBattle(slot) || isWeapon(slot))) {
            startItemDrag(slot, 0);
            playSe(CLICK_SOUND, SOUND_X);
            taken = 1;
        }
        if (MouseState.events & MOUSE_RIGHT_DOWN) {
            nextPopupPage(slot);
            taken = 1;
        }
    }

    // 5. Boxes.
    if (itemDragRuns()) {
        // Turned into a bag cell number, so drags from equipped slots become negative and get no
        // box.
        int dragged = getDragValue() - ITEM_BAG_FIRST;
        if (dragged >= 0 && dragged < ITEM_BAG_CELLS) {
            int x, y;
            corner(dragged, &x, &y);
            outline(x, y, 2, DRAG_BOX_COLOUR);
        }
    }
    if (hovered >= 0) {
        int x, y;
        corner(hovered, &x, &y);
        outline(x, y, 0, HoverPulseColour);
        if (hasItem(slot))
            battleHoveredItemSlot = slot;
    }
    // A drag value below the bag's first slot comes from the equipment, and the whole bag is
    // framed as the place to drop it.
    if ((bits & CONTROL_DRAG_OVER) && getDragValue() >= 0 && getDragValue() < ITEM_BAG_FIRST)
        putBox(left, top, left + self.width, top + self.height, WINDOW_DRAW_LAYER, HoverPulseColour, 0);

    // 6. The items.
    clearTextRun(CONTROL_TEXT_RUN);
    // The first function returns 0 for an empty cell, otherwise the cell's centre and item count;
    // the second draws the icon there with its marks.
    drawBagGrid(
        ITEM_BAG_CELLS,
        [&](int cell, int* x, int* y, int* count) {
            if (!hasItem(ITEM_BAG_FIRST + cell))
                return 0;
            corner(cell, x, y);
            *x += 24;
            *y += 25;
            *count = ItemRecord[ITEM_BAG_FIRST + cell].count;
            return 1;
        },
        [](int cell, int x, int y) {
            int s = ITEM_BAG_FIRST + cell;
            // One mark graphic covers two cases: items that are neither usable in battle nor
            // weapons, and items not yet appraised.
            if (!isUsableInBattle(s) && !isWeapon(s))
                mark(x, y, BATTLE_ITEM_UNAPPRAISED_MARK);
            if (!isAppraised(s))
                mark(x, y, BATTLE_ITEM_UNAPPRAISED_MARK);
            drawIcon(s, x, y);
        });
    return taken;
}

// The counterpart of handleBattleBag for the opened panel, with item slots as cell numbers. It is
// attached by placeBattleEquipmentPanel.
int handleBattleEquipment(int controlIndex, unsigned bits)
{
    int taken = 0;
    // Stricter than the bag: item drags with a value above 99 are ignored too.
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && (!itemDragRuns() || getDragValue() > LAST_OWN_SLOT))
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
    const ControlInstance& self = CurrentWindow->controls[controlIndex];
    int left = CurrentWindow->x + self.x, top = CurrentWindow->y + self.y;
    // The table holds centres, so half a cell, 24 pixels, is taken off to get the corner for hit
    // tests and boxes.
    auto corner = [&](int cell, int* x, int* y) {
        battleEquipmentCellCentre(cell, left, top, x, y);
        *x -= CELL / 2;
        *y -= CELL / 2;
    };

    // 1. A bag weapon put down on the panel is equipped.
    if (bits & CONTROL_DROP) {
        int value = getDragValue();
        // Other items, and weapons dragged from the hands themselves, change nothing when dropped
        // here.
        if (value >= ITEM_BAG_FIRST && isWeapon(value))
            equipWeapon(value);
        endDrag();
        taken = 1;
    }

    // 2. The hovered cell.
    int hovered = -1;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER))
        for (int cell = 0; cell < ITEM_EQUIP_CELLS && hovered < 0; ++cell) {
            int x, y;
            corner(cell, &x, &y);
            if (!isBusy(cell) && mouseIn(x, y, CELL, CELL))
                hovered = cell;
        }
    if (bits & CONTROL_LEFT_PRESS)
        CurrentWindow->flags |= WINDOW_RAISE;
    if (hasItem(hovered))
        setItemHint(hovered);
    noteHovered(hovered);

    // 3. A double click on a hand takes the weapons off. As the rule
    // stands, only a drag of the field's item window lets it act besides no
    // drag at all; that window is never open in battle.
    int hand = hovered == HAND_LEFT || hovered == HAND_RIGHT;
    int source = getDragSourceWindow();
    if (hand && hasItem(hovered) && (MouseState.events & MOUSE_LEFT_DOUBLE) &&
        (getDragKind() == 0 || source == WINDOW_FIELD_ITEM)) {
        takeWeaponsOff();
        clearDrag();
        taken = 1;
    } else if (hasItem(hovered) && (bits & CONTROL_OVER)) {
        // 4. A hand weapon is picked up; a right press turns the page.
        if ((bits & CONTROL_LEFT_PRESS) && hand && ItemRecord[hovered].kind != KIND_NO_BAG_SLOT) {
            startItemDrag(hovered, 0);
            playSe(CLICK_SOUND, SOUND_X);
            taken = 1;
        }
        if (MouseState.events & MOUSE_RIGHT_DOWN) {
            nextPopupPage(hovered);
            taken = 1;
        }
    }

    // 5. Boxes.
    if (itemDragRuns()) {
        int dragged = getDragValue();
        if (dragged >= 0 && dragged < ITEM_EQUIP_CELLS) {
            int x, y;
            corner(dragged, &x, &y);
            outline(x, y, 2, DRAG_BOX_COLOUR);
        }
    }
    if (hovered >= 0) {
        int x, y;
        corner(hovered, &x, &y);
        outline(x, y, 0, HoverPulseColour);
        if (hasItem(hovered))
            battleHoveredItemSlot = hovered;
    }
    if ((bits & CONTROL_DRAG_OVER) && getDragValue() >= ITEM_BAG_FIRST && isWeapon(getDragValue()))
        putBox(left, top, left + self.width, top + self.height, WINDOW_DRAW_LAYER, HoverPulseColour, 0);

    // 6. The items.
    for (int cell = 0; cell < ITEM_EQUIP_CELLS; ++cell) {
        if (!hasItem(cell))
            continue;
        int x, y;
        battleEquipmentCellCentre(cell, left, top, &x, &y);
        // Marks what cannot be taken off in this window: anything outside the hands, and kind 7
        // items within them.
        if ((cell != HAND_LEFT && cell != HAND_RIGHT) || ItemRecord[cell].kind == KIND_NO_BAG_SLOT)
            mark(x, y, BATTLE_ITEM_UNAPPRAISED_MARK);
        if (!isAppraised(cell))
            mark(x, y, BATTLE_ITEM_UNAPPRAISED_MARK);
        if (!(ItemRecord[cell].flags & ITEM_FLAG_EQUIPPED))
            mark(x, y, BATTLE_ITEM_UNFLAGGED_MARK);
        drawIcon(cell, x, y);
    }
    return taken;
}

// Leaves BattleItemPanelState alone, since the layout file keeps it between openings. Speed 0 is
// fine as a start value because the tab sets it whenever it opens the panel.
void resetBattleItemWindowState(void)
{
    battleEquipmentPanelOffset = 0;
    battleEquipmentPanelSpeed = 0;
    battleHoveredItemSlot = -1;
    battleItemPopupPage = 0;
    battleLastHoveredSlot = -1;
    snprintf(BattleItemGoldText, sizeof BattleItemGoldText, "%10d", 0);
}
