// The older item and equipment window (kind 14): the equipment and bag
// cells, use (ID) and moves (MI), dropping (DI), the split request handed
// to the count entry, the stamp handed to its window, the player preview
// and the item popup.
#include "ui_legacy/legacy_windows.h"

#include "base/key_states.h"
#include "base/options.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/handler_handover.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/work_state.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

// Lets the player carry, use, split and drop items by mouse, with each action sent to the server
// rather than applied to ItemRecord here. itemWindowProc finds the cell under the mouse, settles
// at most one action for the frame and then draws. LegacyItemWindow carries the selection from one
// click to the next, and pressOnCell decides what the second click means. Splits, stamps and gold
// go on in other windows; for the first two, the shared request is filled before the window opens.
// The cell geometry comes from legacyItemCellOrigin for both hit tests and drawing, so the two
// agree.
LegacyFrame ItemWindowFrame = {368, 0, 272, 436, 14, {22540}, {}, 0, LEGACY_NO_TAB, {}};
// Mode 0 means no selection, 1 that the selected item is being carried, and 2 that it will be used
// on the next filled cell. The value -1 stands for no cell.
LegacyItemWindowState LegacyItemWindow = {-1, 0, -1, 0, -1, ACTION_HANDLE_NONE};
SplitRequestData SplitRequest;
StampChoiceData StampChoice;

namespace {

// USABLE_FLAG is tested against value4, the other flags against the item's flags field, so they
// must not be mixed. CELL is smaller than the bag's 52 by 53 spacing, which leaves gaps that
// belong to no cell.
enum {
    CELL = 47,
    EQUIPMENT_SLOTS = 8,
    CRYSTAL_SLOT = 7,
    STAMP_ICON = 26569,
    STAMP_KIND = 79,
    SPLIT_KIND = 16,
    GOLD_KIND = 15,
    USE_SOUND = 77,
    ICON_LAYER = 213,
    CARRIED_LAYER = 221,
    BOX_LAYER = 212,
    BUTTON_LAYER = 218,
    SELECTED_COLOUR = 254,
    USABLE_FLAG = 0x01,
    UNMARKED_FLAG = 0x80,
    SECOND_NAME_FLAG = 0x100,
    HIGHLIGHT_NAME_FLAG = 0x200,
    EQUIPMENT_MARK = 22739,
};

// Corners relative to the frame, indexed by equipment slot; the order of the entries is therefore
// fixed by ItemRecord.
const int EquipmentCells[EQUIPMENT_SLOTS][2] = {{69, 39},  {11, 149}, {11, 94},  {127, 94},
                                                {127, 149}, {11, 39},  {127, 39}, {202, 144}};

// The default serves slot 7, the crystal, because cellHint passes equipment slots only.
const char* slotHint(int slot)
{
    switch (slot) {
    case 0:
        return CP949("머리 부분 방어용 기구 장비 위치입니다. ");
    case 1:
        return CP949("동부 방어용 기구 장비 위치입니다. ");
    case 2:
    case 3:
        return CP949("무기 및 방패의 장비 위치입니다. ");
    case 4:
        return CP949("족부 방어용 기구 장비 위치입니다. ");
    case 5:
    case 6:
        return CP949("장식품의 장비 위치입니다. ");
    default:
        return CP949("크리스탈의 장비 위치입니다. ");
    }
}

int isBag(int slot)
{
    return slot >= EQUIPMENT_SLOTS && slot < MAX_ITEMS;
}

// The range is tested before the record is read, so -1 can be passed and counts as unused.
int used(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS && ItemRecord[slot].used;
}

void clearSelection(void)
{
    LegacyItemWindow.selected = -1;
    LegacyItemWindow.mode = 0;
}

// ItemMoveSetting swaps the meaning of Ctrl. When it is on, Ctrl with the click splits a stack;
// when it is off, a plain click splits and Ctrl moves the whole stack.
int bagCtrlSplits(void)
{
    int ctrl = (KeyStateTable[VK_CONTROL] & KEY_HELD) != 0;
    return ItemMoveSetting ? ctrl : !ctrl;
}

void runPreview(const LegacyFrame& f)
{
    Action* preview = heldFigure(&LegacyItemWindow.preview);
    if (spiritTransformed) {
        // Either a cleared work flag or time run out ends the transformation. The figure is
        // dropped too, and the test at the end builds a new one in the same frame.
        if (PlayerRecord.workFlag == 0 || PlayerRecord.timeLeft <= 0) {
            endSpiritTransformation();
            dropFigure(&LegacyItemWindow.preview);
            preview = nullptr;
        } else if (preview != nullptr && (preview->animId - 110350) / 6 != (PlayerRecord.graphic - 110350) / 6) {
            dropFigure(&LegacyItemWindow.preview);
            preview = nullptr;
        }
    }
    if (preview == nullptr)
        LegacyItemWindow.preview = actionHandleOf(createPlayerPreview(PlayerRecord.graphic, f.x + 94, f.y + 182));
}

// The first matching mark wins. A bag item without a mark sets no hint here, while an equipment
// cell falls back to the purpose of its slot, even when empty.
void cellHint(int slot)
{
    const ItemRecordData& item = ItemRecord[slot];
    char text[64];
    if (item.used && item.secondName[0] && (item.flags & SECOND_NAME_FLAG)) {
        snprintf(text, sizeof text, "%s[kok]", item.name);
        setHintText(text);
    } else if (item.used && (item.flags & HIGHLIGHT_NAME_FLAG)) {
        snprintf(text, sizeof text, "%s[han]", item.secondName);
        setHintText(text);
    } else if (slot < EQUIPMENT_SLOTS) {
        setHintText(slotHint(slot), CP_949);
    }
}

void useItem(int slot)
{
    const ItemRecordData& item = ItemRecord[slot];
    if (!item.used || !(item.value4 & USABLE_FLAG)) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        clearItemUseSelection();
        return;
    }
    if (item.graphic == STAMP_ICON) {
        // The stamp is not used at once; its slot, column and row go to the stamp window. Slot 15
        // gives column 2 and row 1, since the bag starts at slot 8 and is five cells wide.
        StampChoice = {slot, (slot - EQUIPMENT_SLOTS) % 5, (slot - EQUIPMENT_SLOTS) / 5};
        openWindowKind(STAMP_KIND);
        return;
    }
    sendID(Connection.socket, WalkState.playerX, WalkState.playerY, slot, 0);
    playLegacySe(USE_SOUND);
    clearItemUseSelection();
    LegacyItemWindow.lastUsed = slot;
}

// Handles the second click of a carry or a targeted use. Clicking the carried item's own cell just
// puts it down.
void pressOnCell(int slot)
{
    int from = LegacyItemWindow.selected;
    if (LegacyItemWindow.mode == 1 && slot != from) {
        // A split needs two bag cells, a source with a count and an empty destination. Failing any
        // of these, the click becomes an ordinary move.
        if (isBag(from) && isBag(slot) && ItemRecord[from].count > 0 && !ItemRecord[slot].used && bagCtrlSplits()) {
            SplitRequest = {from, slot, 0};
            if (!isChatLineFocused())
                clearOtherExclusiveKind(SPLIT_KIND);
            // The selection is cleared further down while this window is still to do its work, so
            // it depends on the cells saved in SplitRequest.
            openWindowKind(SPLIT_KIND);
        } else if (!(spiritTransformed && (from == CRYSTAL_SLOT || slot == CRYSTAL_SLOT))) {
            // Reached only if the crystal slot is not involved or no transformation is running;
            // otherwise the move is silently dropped.
            sendMI(Connection.socket, from, slot, 0);
            playLegacySe(LEGACY_STEP_SOUND);
        }
    } else if (LegacyItemWindow.mode == 2 && used(slot)) {
        // Unlike the call in useItem, this one names the target cell as its last argument.
        sendID(Connection.socket, WalkState.playerX, WalkState.playerY, from, slot);
        playLegacySe(USE_SOUND);
    }
    clearSelection();
}

} // namespace

int legacyItemCellAt(int x, int y)
{
    const LegacyFrame& f = ItemWindowFrame;
    for (int slot = 0; slot < MAX_ITEMS; ++slot) {
        int cx, cy;
        legacyItemCellOrigin(slot, &cx, &cy);
        // The right and lower edges are excluded, so a cell covers exactly 47 pixels each way.
        if (x >= f.x + cx && x < f.x + cx + CELL && y >= f.y + cy && y < f.y + cy + CELL)
            return slot;
    }
    return -1;
}

// Slot 8 lies at 9, 215 and slot 15, in column 2 of row 1, at 113, 268. A slot outside the records
// gets -1000, far off the window.
void legacyItemCellOrigin(int slot, int* x, int* y)
{
    if (slot >= 0 && slot < EQUIPMENT_SLOTS) {
        *x = EquipmentCells[slot][0];
        *y = EquipmentCells[slot][1];
    } else if (isBag(slot)) {
        *x = 9 + 52 * ((slot - EQUIPMENT_SLOTS) % 5);
        *y = 215 + 53 * ((slot - EQUIPMENT_SLOTS) / 5);
    } else {
        *x = *y = -1000;
    }
}

void onItemWindowOpen(void)
{
    clearItemUseSelection();
    clearSelection();
    LegacyItemWindow.page = 0;
    LegacyItemWindow.hovered = -1;
}

void itemWindowProc(int open)
{
    LegacyFrame& f = ItemWindowFrame;
    int result = runLegacyFrame(open, &f, onItemWindowOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // The opening reset serves the close as well, so no carried item survives into the next
        // opening.
        onItemWindowOpen();
        dropFigure(&LegacyItemWindow.preview);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    runPreview(f);
    int cell = legacyItemCellAt(MouseState.x, MouseState.y);
    if (cell != LegacyItemWindow.hovered)
        LegacyItemWindow.page = 0;
    LegacyItemWindow.hovered = cell;
    // Picture and hit area are placed apart: the picture at the middle of the frame, 136, 218, and
    // the 64 by 20 hit area at 194, 93.
    LegacyImageButton gold = {f.x + f.w / 2, f.y + f.h / 2, f.x + 194, f.y + 93, 64, 20, 22545, 22546};
    int goldBits = getLegacyButtonFlags(&gold);
    int events = MouseState.events;
    if (goldBits & BUTTON_LEFT_PRESS) {
        if (!isChatLineFocused())
            clearOtherExclusiveKind(GOLD_KIND);
        openWindowKind(GOLD_KIND);
    } else if (cell >= 0 && (events & MOUSE_LEFT_DOUBLE)) {
        // Tested ahead of the selection, because the first click of the pair may already have
        // picked the item up; otherwise the second would count as a move.
        useItem(cell);
    } else if (LegacyItemWindow.selected < 0) {
        if (cell >= 0 && used(cell) && (events & MOUSE_LEFT_DOWN)) {
            LegacyItemWindow.selected = cell;
            LegacyItemWindow.mode = 1;
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (cell >= 0 && used(cell) && (events & MOUSE_RIGHT_DOWN)) {
            // A page count of 0 is treated as 1, which avoids a division by zero below. With three
            // pages, right clicks go 0, 1, 2 and back to 0.
            int pages = ItemRecord[cell].pageCount > 0 ? ItemRecord[cell].pageCount : 1;
            LegacyItemWindow.page = (LegacyItemWindow.page + 1) % pages;
        }
    } else if (cell >= 0 && (events & MOUSE_LEFT_DOWN)) {
        pressOnCell(cell);
    } else if ((events & MOUSE_LEFT_DOWN) && MouseState.hoverLayer < HOVER_TEXT_LAYER &&
               LegacyItemWindow.mode == 1) {
        // A drop needs a press outside the cells, with nothing at or above HOVER_TEXT_LAYER under
        // the mouse. It applies to a carried item only; in mode 2 such a press leaves the
        // selection as it is.
        sendDI(Connection.socket, WalkState.playerX, WalkState.playerY, LegacyItemWindow.selected);
        clearSelection();
    } else if (events & MOUSE_RIGHT_DOWN) {
        clearSelection();
    }

    DrawParams d{};
    d.colour = -1;
    char text[16];
    for (int slot = MAX_ITEMS - 1; slot >= 0; --slot) {
        if (!used(slot))
            continue;
        const ItemRecordData& item = ItemRecord[slot];
        int cx, cy;
        legacyItemCellOrigin(slot, &cx, &cy);
        // Slots 0 and 7 are left out, so the head and crystal cells do not get this mark.
        if (slot >= 1 && slot <= 6 && !(item.flags & UNMARKED_FLAG))
            putSprite(f.x + cx + 129, f.y + cy + 117, ICON_LAYER, EQUIPMENT_MARK, 0, &d);
        // The selected item follows the mouse on a higher layer instead of sitting in its cell,
        // though its count stays at the cell.
        if (slot == LegacyItemWindow.selected)
            putSprite(MouseState.x, MouseState.y, CARRIED_LAYER, item.graphic, 0, &d);
        else
            putSprite(f.x + cx + 24, f.y + cy + 24, ICON_LAYER, item.graphic, 1, &d);
        if (item.count > 0) {
            snprintf(text, sizeof text, "%3d", item.count);
            putLegacyText(f, cx + 21, cy + 31, 1, 0, text, CP_BIG5);
        }
    }
    if (cell >= 0) {
        int cx, cy;
        legacyItemCellOrigin(cell, &cx, &cy);
        putBox(f.x + cx, f.y + cy, f.x + cx + CELL, f.y + cy + CELL, BOX_LAYER, HoverPulseColour, 0);
        // Equipment cells end above the middle of the frame and the bag begins near it, so the
        // popup is placed from the middle for equipment and from the top for the bag.
        if (cell < EQUIPMENT_SLOTS)
            drawLegacyItemInfo(f.x, f.y + f.h / 2, cell, LegacyItemWindow.page);
        else
            drawLegacyItemInfo(f.x, f.y, cell, LegacyItemWindow.page);
        cellHint(cell);
    }
    if (LegacyItemWindow.selected >= 0) {
        int cx, cy;
        legacyItemCellOrigin(LegacyItemWindow.selected, &cx, &cy);
        // Drawn two pixels inside the cell, so it remains distinct from the hover box around the
        // same cell.
        putBox(f.x + cx + 2, f.y + cy + 2, f.x + cx + CELL - 2, f.y + cy + CELL - 2, BOX_LAYER, SELECTED_COLOUR, 0);
    }
    snprintf(text, sizeof text, "%7d", PlayerRecord.gold);
    putLegacyText(f, 200, 71, 1, 0, text, CP_BIG5);
    drawLegacyImageButton(&gold, BUTTON_LAYER, 0, 0, 0);
    if (goldBits & BUTTON_OVER)
        setHintText(CP949("고르드윈드우를 엽니다. "), CP_949);
    if (LegacyItemWindow.mode == 2)
        setHintText(CP949("아이템을 사용하는 대상을 선택해 주세요. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
