// The shop window's list: the icon areas of the five rows, the count
// buttons, the chosen-row drag, the bag grid, the list panel and the
// select-all button.
#include "base/draw_params.h"
#include "gfx/display_queue.h"
#include "gfx/surface_blit.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/bag_grid.h"
#include "ui/drag_drop.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/item_values.h"
#include "ui/window_manager.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <cstdio>

namespace {

// The alpha byte 0x80 over white makes HALF_TRANSPARENT; the cast is there because 0x80FFFFFF does
// not fit a signed int as a positive number.
enum {
    DRAG_CURSOR = 1,
    DRAG_LAYER = 230,
    HALF_TRANSPARENT = (int)0x80FFFFFFu,
    EXTRA_BOX_COLOUR = RECT_EXTRA_COLOUR,
    NOT_ELIGIBLE_COLOUR = 6,
};

// The three modes in which the player builds a list out of the bag. Buy, give and trade-in answer
// 0, and the bag grid then only shows items and refuses double clicks.
int isChosenMode(void)
{
    return ShopState.mode == SHOP_SELL || ShopState.mode == SHOP_APPRAISE || ShopState.mode == SHOP_REPAIR;
}

// By mode: sell, appraise, repair (chosen modes) or a per-mode table.
const char* byChosenMode(const char* sell, const char* appraise, const char* repair)
{
    // Every mode other than sell and appraise falls through to the repair text, so the result fits
    // only where isChosenMode holds.
    return ShopState.mode == SHOP_SELL ? sell : ShopState.mode == SHOP_APPRAISE ? appraise : repair;
}

// Controls of one kind are numbered in row order: index first + 2 gives row 2. Callers add
// ShopState.scroll to turn the visible row into a list position.
int rowOf(int controlIndex, int first)
{
    return controlIndex - first;
}

// Control positions are relative to their window, so CurrentWindow must be the shop window when
// this runs.
void controlCorner(int controlIndex, int* x, int* y)
{
    const ControlInstance& c = CurrentWindow->controls[controlIndex];
    *x = CurrentWindow->x + c.x;
    *y = CurrentWindow->y + c.y;
}

// Takes the top left corner of a cell, unlike drawCellBox, which takes the centre.
void hoverFrame(int x, int y)
{
    putBox(x, y, x + SHOP_CELL_SIZE, y + SHOP_CELL_SIZE, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
}

// The popup of a hovered record; its page starts again for a new record.
void hoverRecord(int record)
{
    // SHOP_POPUP_RECORD is added because ShopLastHovered also holds plain bag slot numbers,
    // written by shopBagGrid. The comparison must come before the new key is stored, or the page
    // would never start again.
    if (SHOP_POPUP_RECORD + record != ShopLastHovered)
        ShopState.popupPage = 0;
    ShopLastHovered = SHOP_POPUP_RECORD + record;
    ShopState.popupKey = SHOP_POPUP_RECORD + record;
}

// The second-name flag is tested first and wins when both flags are set. With neither flag no hint
// is set here, so the one the caller gave stays. snprintf cuts a long name to the buffer.
void setItemNameHint(const char* name, const char* secondName, int flags)
{
    char text[HINT_TEXT_SIZE];
    if (flags & SHOP_FLAG_SECOND_NAME) {
        snprintf(text, sizeof text, "%s[kok]", name);
        setHintText(text);
    } else if (flags & SHOP_FLAG_NAME_COLOURED) {
        snprintf(text, sizeof text, "%s[han]", secondName);
        setHintText(text);
    }
}

// ------------------------------------------------------------ count buttons

struct CountHints {
    // The texts for a possible change come in two code pages, so the page travels with the text.
    // The refusal texts are all Big5 and need no such field.
    const char* can;
    int canPage;
    const char* cannot;
};

// The final return serves every mode that is not buy, sell or give.
CountHints countHints(int plus)
{
    int mode = ShopState.mode;
    if (mode == SHOP_BUY)
        return plus ? CountHints{BIG5("增加購買數量。"), CP_BIG5, BIG5("無法增加購買數量。")}
                    : CountHints{BIG5("減少購買數量。"), CP_BIG5, BIG5("無法減少購買數量。")};
    if (mode == SHOP_SELL)
        return plus ? CountHints{CP949("이 아이템의 매각수를 늘립니다."), CP_949, BIG5("無法增加購買數量。")}
                    : CountHints{CP949("이 아이템의 매각수를 줄입니다."), CP_949, BIG5("無法減少購買數量。")};
    if (mode == SHOP_GIVE)
        return plus ? CountHints{CP949("아이템을 건네주는 수를 늘립니다. "), CP_949, BIG5("無法增加交易數量。")}
                    : CountHints{CP949("이 아이템을 건네주는 수를 줄입니다. "), CP_949, BIG5("無法減少交易數量。")};
    return plus ? CountHints{BIG5("增加交易數量。"), CP_BIG5, BIG5("無法增加交易數量。")}
                : CountHints{BIG5("減少交易數量。"), CP_BIG5, BIG5("無法減少交易數量。")};
}

// Shared body of the plus and minus buttons. It shows the button in any case, but sets hints and
// changes counts only while the mouse is over it, and returns 1 exactly then.
int countButton(int controlIndex, unsigned bits, int plus)
{
    int k = rowOf(controlIndex, plus ? SHOP_C_PLUS : SHOP_C_MINUS);
    int pos = ShopState.scroll + k;
    // Give mode has a single item and no list, so neither the row nor the scroll offset may reach
    // the count functions.
    if (ShopState.mode == SHOP_GIVE)
        pos = 0;
    showShopButton(controlIndex, plus ? 243003 : 243006, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    // Asked before the click is handled, so the hint describes the count as it stood before this
    // press.
    int possible = plus ? shopCanPlus(pos) : shopCanMinus(pos);
    CountHints hints = countHints(plus);
    if (possible)
        setHintText(hints.can, hints.canPage);
    else
        setHintText(hints.cannot);
    // The repeat bit is accepted as well as the press, so a held button goes on counting.
    if (bits & (CONTROL_LEFT_PRESS | CONTROL_LEFT_REPEAT)) {
        // The result picks the sound: click for a changed count, refusal for an unchanged one. The
        // cap test that follows widens the gold to 64 bits before adding the total, so the sum
        // itself cannot wrap around and slip under the cap.
        int changed = plus ? shopCountPlus(pos) : shopCountMinus(pos);
        playSe(changed ? SHOP_CLICK_SOUND : SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
        // Sell, appraise, repair: a total that takes the gold over the cap.
        if (plus && isChosenMode() && ShopState.messageState == SHOP_MESSAGE_GROUP2 &&
            (int64_t)shopGold() + ShopState.totalSum > SHOP_GOLD_CAP)
            playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
        // Runs even after a refused change, and after the sounds, which read messageState and
        // totalSum as the count function left them.
        applyShopRows();
    }
    return 1;
}

// Takes the centre of the cell and reaches 22 to each side: a centre of (100, 60) gives a box from
// (78, 38) to (122, 82).
void drawCellBox(int cx, int cy, int colour)
{
    putBox(cx - 22, cy - 22, cx + 22, cy + 22, WINDOW_DRAW_LAYER, colour, 0);
}

} // namespace

// The position is the centre of the icon; callers working from a corner add half a cell first.
// Graphic 0 means no icon and draws nothing.
void drawShopIcon(int x, int y, int graphic)
{
    if (graphic == 0)
        return;
    DrawParams p = {};
    // All bits set, so full white and opaque; the zeroed struct would otherwise leave colour 0.
    p.colour = -1;
    putSprite(x, y, WINDOW_DRAW_LAYER, graphic, 0, &p);
}

int shopCountMinusButton(int controlIndex, unsigned bits)
{
    return countButton(controlIndex, bits, 0);
}

int shopCountPlusButton(int controlIndex, unsigned bits)
{
    return countButton(controlIndex, bits, 1);
}

// ------------------------------------------------------------ icon areas

int shopRecordIcon(int controlIndex, unsigned bits)
{
    int k = rowOf(controlIndex, SHOP_C_ICON);
    // A negative record means the list has no entry at this row. The hover frame is still drawn
    // then, but there is no popup, icon or mark.
    int record = shopEntryAt(ShopState.scroll + k);
    int x, y;
    controlCorner(controlIndex, &x, &y);
    int taken = 0;
    if (bits & CONTROL_OVER) {
        hoverFrame(x, y);
        if (record >= 0) {
            hoverRecord(record);
            if (bits & CONTROL_RIGHT_PRESS) {
                // Flips between pages 0 and 1. It has to follow hoverRecord, which sets the page
                // to 0 for a newly hovered record and would undo the flip if it came later.
                ShopState.popupPage = ShopState.popupPage == 0 ? 1 : 0;
                taken = 1;
            }
        }
    }
    if (record >= 0) {
        // An entry that is not eligible is marked with a cross but keeps its icon and popup.
        if (ShopItemRecord[record].eligible == 0)
            putTextFont(x + 1, y + 31, CONTROL_TEXT_RUN, 8, NOT_ELIGIBLE_COLOUR, BIG5("Ｘ"), 0);
        drawShopIcon(x + SHOP_CELL_SIZE / 2, y + SHOP_CELL_SIZE / 2, ShopItemRecord[record].icon);
    }
    return taken;
}

// The give item has no record, so it uses a fixed popup key and the icon from ShopState.give. It
// leaves ShopLastHovered alone, and entering the cell therefore does not reset the popup page.
int shopGiveIcon(int controlIndex, unsigned bits)
{
    int x, y;
    controlCorner(controlIndex, &x, &y);
    int taken = 0;
    if (bits & CONTROL_OVER) {
        if (bits & CONTROL_RIGHT_PRESS) {
            ShopState.popupPage = ShopState.popupPage == 0 ? 1 : 0;
            taken = 1;
        }
        ShopState.popupKey = SHOP_POPUP_GIVE;
        hoverFrame(x, y);
    }
    drawShopIcon(x + SHOP_CELL_SIZE / 2, y + SHOP_CELL_SIZE / 2, ShopState.give.icon);
    return taken;
}

// A row of the chosen list: it accepts a dragged row, starts row drags, and removes its entry on a
// double click. Dragged bag items are not claimed by the drop code here; shopListPanel handles
// them.
int shopChosenIcon(int controlIndex, unsigned bits)
{
    int k = rowOf(controlIndex, SHOP_C_ICON);
    int pos = ShopState.scroll + k;
    int record = shopEntryAt(pos);
    int x, y;
    controlCorner(controlIndex, &x, &y);
    int kind = getDragKind();
    int dragging = DragDropState.dragState != DRAG_IDLE && kind != 0;
    // Other drags are taken here and go no further.
    int ignored = dragging && kind != SHOP_DRAG_KIND_ROW && kind != DRAG_KIND_ITEM &&
                  (bits & (CONTROL_DRAG_OVER | CONTROL_DROP | CONTROL_OVER));
    // Clearing the bits skips the drop, hover and click handling while the drawing below still
    // runs. The return value still reports the event as taken.
    if (ignored)
        bits = 0;
    // A row put down on another row swaps with it. Put down on its own row
    // the drop is not taken, and the row leaves the list as on a double click.
    if ((bits & CONTROL_DROP) && kind == SHOP_DRAG_KIND_ROW && getDragValue() != pos) {
        // The drag value is the list position the row came from. It is read for the swap before
        // endDrag closes the drag.
        swapShopChosenEntries(getDragValue(), pos);
        endDrag();
        applyShopRows();
        return 1;
    }
    int taken = 0;
    if ((bits & CONTROL_OVER) && record >= 0) {
        const ShopItemRecordData& r = ShopItemRecord[record];
        setHintText(byChosenMode(CP949("Drag&Drop으로, 이 아이템의 선택을 그만둡니다."),
                                 CP949("드러그＆드롭으로, 이 아이템의 선택을 그만둡니다. "),
                                 CP949("드래그＆드롭으로, 이 아이템의 선택을 그만둡니다. ")),
                    CP_949);
        hoverRecord(record);
        setItemNameHint(r.name, r.secondName, r.flags);
        // Tested before the press, so if both are reported together the entry is removed and no
        // new drag starts.
        if (MouseState.events & MOUSE_LEFT_DOUBLE) {
            removeShopChosenEntry(pos);
            applyShopRows();
            taken = 1;
        } else if (bits & CONTROL_LEFT_PRESS) {
            startShopRowDrag(pos);
            playSe(SHOP_CLICK_SOUND, SHOP_SOUND_X);
            taken = 1;
        } else if (bits & CONTROL_RIGHT_PRESS) {
            ShopState.popupPage = ShopState.popupPage == 0 ? 1 : 0;
            taken = 1;
        }
    }
    // Marks the cell the dragged row came from for as long as the drag lasts.
    if (kind == SHOP_DRAG_KIND_ROW && DragDropState.dragState == DRAG_DRAGGING && getDragValue() == pos)
        putBox(x, y, x + SHOP_CELL_SIZE, y + SHOP_CELL_SIZE, WINDOW_DRAW_LAYER, SHOP_DRAG_BOX_COLOUR, 0);
    // Uses the record read at the top, so an entry removed in this call still has its icon drawn
    // this once.
    if (record >= 0)
        drawShopIcon(x + SHOP_CELL_SIZE / 2, y + SHOP_CELL_SIZE / 2, ShopItemRecord[record].icon);
    return taken || ignored;
}

// ------------------------------------------------------------ row drag

void startShopRowDrag(int pos)
{
    // The list position, not the record, travels as the drag value. The callback and
    // shopChosenIcon look the record up from it again.
    startDrag(SHOP_DRAG_KIND_ROW, pos, shopRowDragCallback);
}

// Serves the whole life of a row drag: moves draw the icon at the pointer and watch the buttons,
// while a drop outside or an absorbed one takes the row out of the list. Other events change
// nothing.
int shopRowDragCallback(int event, unsigned mouseBits, int pos)
{
    (void)mouseBits;
    if (event == DRAG_EVENT_MOVE) {
        int record = shopEntryAt(pos);
        // The position may no longer hold an entry by the time the drag moves. The drag is then
        // dropped silently, since ShopItemRecord must not be indexed with a negative number.
        if (record < 0) {
            clearDrag();
            return 0;
        }
        if (MouseState.events & MOUSE_LEFT_DOWN) {
            // The running drag is cleared before the drop is sent, and the kind, position and
            // callback are passed again explicitly, so the drop does not depend on the cleared
            // state.
            clearDrag();
            dropDragAt(SHOP_DRAG_KIND_ROW, pos, MouseState.x, MouseState.y, shopRowDragCallback);
            return 0;
        }
        // A right press gives the drag up without trying a drop.
        if (MouseState.events & MOUSE_RIGHT_DOWN) {
            cancelDrag();
            return 0;
        }
        requestCursor(DRAG_CURSOR, 0);
        DrawParams p = {};
        p.colour = HALF_TRANSPARENT;
        p.flags = DRAW_NO_FADE;
        putSprite(MouseState.x, MouseState.y, DRAG_LAYER, ShopItemRecord[record].icon, 0, &p);
        return 0;
    }
    if (event == DRAG_EVENT_OUTSIDE || event == DRAG_EVENT_ABSORBED) {
        removeShopChosenEntry(pos);
        // The entry is removed even when the shop window is no longer open; only the refresh needs
        // the window.
        if (shopWindow() != nullptr) {
            // The callback can run while another window is current. The refresh needs the shop
            // window there, and the previous one must be put back for whoever is running.
            WindowInstance* saved = CurrentWindow;
            CurrentWindow = shopWindow();
            placeShopThumb();
            applyShopRows();
            CurrentWindow = saved;
        }
    }
    return 0;
}

// ------------------------------------------------------------ bag grid

int shopBagGrid(int controlIndex, unsigned bits)
{
    int x0, y0;
    controlCorner(controlIndex, &x0, &y0);
    int chosenMode = isChosenMode();
    int hovered = -1;
    // Finds the cell under the mouse, five to a row at a pitch of 50. Cell 7 is column 2, row 1,
    // so its corner is x0 + 102, y0 + 52. Without an over or drag-over bit the loop does not run
    // and hovered stays -1.
    for (int i = 0; i < SHOP_BAG_SLOTS && (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)); ++i) {
        int cx = x0 + 2 + 50 * (i % 5), cy = y0 + 2 + 50 * (i / 5);
        if (MouseState.x >= cx && MouseState.x < cx + SHOP_CELL_SIZE && MouseState.y >= cy &&
            MouseState.y < cy + SHOP_CELL_SIZE)
            hovered = i;
    }
    int taken = 0;
    if (hovered >= 0) {
        // Three numberings meet here: the cell index for slotMap and selectionMask, the slot for
        // ItemRecord, and the record for ShopItemRecord.
        int slot = SHOP_BAG_FIRST + hovered;
        const ItemRecordData& item = ItemRecord[slot];
        int cx = x0 + 2 + 50 * (hovered % 5), cy = y0 + 2 + 50 * (hovered / 5);
        hoverFrame(cx, cy);
        // SHOP_SLOT_NOT_OFFERED also counts as offered here, so an item the shop will not take can
        // still show its popup.
        int offered = ShopState.slotMap[hovered] != SHOP_SLOT_NONE;
        if (!chosenMode || offered) {
            if (ShopLastHovered != slot)
                ShopState.popupPage = 0;
            ShopLastHovered = slot;
            if (item.used)
                ShopState.popupKey = slot;
        }
        if (chosenMode)
            setHintText(byChosenMode(BIG5("選擇需要賣的物品。"), BIG5("選擇需要鑑定的物品。"),
                                     BIG5("選擇需要修理的物品。")));
        if (item.used) {
            char text[HINT_TEXT_SIZE];
            if ((item.flags & ITEM_SECOND_NAME_SHOWN) && item.secondName[0] != '\0') {
                snprintf(text, sizeof text, "%s[kok]", item.name);
                setHintText(text);
            } else if (item.flags & ITEM_NAME_COLOURED) {
                snprintf(text, sizeof text, "%s[han]", item.secondName);
                setHintText(text);
            }
        }
        int record = ShopState.slotMap[hovered];
        // Sorts out the marker values, so ShopItemRecord is indexed only with a real record
        // number.
        int chooseable = record >= 0 && record < SHOP_RECORDS;
        if (chosenMode && (MouseState.events & MOUSE_LEFT_DOUBLE) &&
            (getDragSourceWindow() == 0 || getDragSourceWindow() == WINDOW_SHOP_WINDOW)) {
            if (addShopChosenSlot(slot)) {
                placeShopThumb();
                applyShopRows();
            } else {
                playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
            }
            // The first press of a double click may have started an item drag from this cell,
            // which is why the shop window is accepted as drag source above. That drag has to go,
            // whether or not the item was added.
            clearDrag();
            taken = 1;
        } else if (chosenMode && (bits & CONTROL_LEFT_PRESS) && chooseable && item.used &&
                   !(ShopState.selectionMask & (1u << hovered)) && ShopItemRecord[record].eligible != 0) {
            // Reached only for an eligible item that is not in the chosen list yet, so a chosen
            // item cannot be dragged in twice.
            startItemDrag(slot, 0);
            playSe(SHOP_CLICK_SOUND, SHOP_SOUND_X);
            taken = 1;
        } else if (!chosenMode && (MouseState.events & MOUSE_LEFT_DOUBLE)) {
            playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
            taken = 1;
        }
        if ((bits & CONTROL_RIGHT_PRESS) && item.used) {
            // Steps through the item's own pages: with a pageCount of 3 the page goes 0, 1, 2, 0.
            // A count of 0 or 1 keeps it at 0.
            int next = ShopState.popupPage + 1;
            ShopState.popupPage = next >= item.pageCount ? 0 : next;
            taken = 1;
        }
    }
    // Drawing.
    if (getDragKind() == DRAG_KIND_ITEM && getDragValue() >= SHOP_BAG_FIRST &&
        getDragValue() < SHOP_BAG_FIRST + SHOP_BAG_SLOTS) {
        // Marks the cell whose item is being dragged; the range test above keeps out drags from
        // slots outside the bag.
        int i = getDragValue() - SHOP_BAG_FIRST;
        int cx = x0 + 2 + 50 * (i % 5), cy = y0 + 2 + 50 * (i / 5);
        putBox(cx, cy, cx + SHOP_CELL_SIZE, cy + SHOP_CELL_SIZE, WINDOW_DRAW_LAYER, SHOP_DRAG_BOX_COLOUR, 0);
    }
    // The first callback reports whether a cell holds an item, with its centre and count; the
    // second draws at that centre. The second puts boxes and marks down before the icon.
    drawBagGrid(
        SHOP_BAG_SLOTS,
        [&](int i, int* cx, int* cy, int* count) {
            const ItemRecordData& item = ItemRecord[SHOP_BAG_FIRST + i];
            if (!item.used)
                return 0;
            *cx = x0 + 2 + 50 * (i % 5) + SHOP_CELL_SIZE / 2;
            *cy = y0 + 2 + 50 * (i / 5) + SHOP_CELL_SIZE / 2;
            *count = item.count;
            return 1;
        },
        [&](int i, int cx, int cy) {
            const ItemRecordData& item = ItemRecord[SHOP_BAG_FIRST + i];
            int record = ShopState.slotMap[i];
            if (chosenMode && record != SHOP_SLOT_NONE) {
                // The box for a chosen item and the mark for one that cannot be chosen are tested
                // separately.
                if (ShopState.selectionMask & (1u << i))
                    drawCellBox(cx, cy, EXTRA_BOX_COLOUR);
                if (record == SHOP_SLOT_NOT_OFFERED || record < 0 || record >= SHOP_RECORDS ||
                    ShopItemRecord[record].eligible == 0)
                    putSprite(cx, cy, WINDOW_DRAW_LAYER, SHOP_NOT_CHOOSABLE_GRAPHIC, 0, nullptr);
            } else if (!chosenMode && itemRecordId(item) == ShopState.wantedId) {
                // Outside the chosen modes, items whose id equals the wanted id get a box.
                // readTradeIn fills that id.
                drawCellBox(cx, cy, SHOP_DRAG_BOX_COLOUR);
            }
            drawShopIcon(cx, cy, item.graphic);
        });
    // Hovering a cell counts as taken even when nothing was pressed.
    return taken || hovered >= 0;
}

// ------------------------------------------------------------ list panel

int shopListPanel(int controlIndex, unsigned bits)
{
    // Only the chosen modes have a list that bag items can be dropped on.
    if (!isChosenMode())
        return 0;
    int kind = getDragKind();
    if ((bits & CONTROL_DROP) && kind == DRAG_KIND_ITEM) {
        int slot = getDragValue();
        // A drop from a slot outside the bag is left untaken and its drag is not ended here.
        if (slot >= SHOP_BAG_FIRST && slot < SHOP_BAG_FIRST + SHOP_BAG_SLOTS) {
            if (addShopChosenSlot(slot)) {
                placeShopThumb();
                applyShopRows();
            } else {
                playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
            }
            // The drag ends after a refusal too, so the item does not stay on the pointer.
            endDrag();
            return 1;
        }
        return 0;
    }
    if ((bits & CONTROL_DRAG_OVER) && kind == DRAG_KIND_ITEM) {
        int x, y;
        controlCorner(controlIndex, &x, &y);
        const ControlInstance& c = CurrentWindow->controls[controlIndex];
        putBox(x, y, x + c.width, y + c.height, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        return 0;
    }
    // Shown only while nothing is being dragged.
    if ((bits & CONTROL_OVER) && DragDropState.dragState == DRAG_IDLE)
        setHintText(byChosenMode(BIG5("選擇好的需要賣的物品。"), BIG5("選擇好的需要鑑定的物品。"),
                                 BIG5("選擇好的需要修理的物品。")));
    return 0;
}

// ------------------------------------------------------------ select all

int shopSelectAllButton(int controlIndex, unsigned bits)
{
    // Decides the look, the hint and the click together, so a button shown as disabled also
    // refuses the press.
    int possible = anyShopSlotChoosable();
    if (possible)
        showShopButton(controlIndex, 243203, bits);
    else
        setControlGraphic(shopControl(controlIndex), 243204);
    if (!(bits & CONTROL_OVER))
        return 0;
    if (!possible) {
        setHintText(BIG5("沒有可登錄物品。"));
        if (bits & CONTROL_LEFT_PRESS)
            playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
        return 1;
    }
    setHintText(byChosenMode(BIG5("選擇所有可賣物品。"), BIG5("選擇所有可鑑定物品。"), BIG5("選擇所有可修理物品。")));
    if (bits & CONTROL_LEFT_PRESS) {
        for (int i = 0; i < SHOP_BAG_SLOTS; ++i) {
            int slot = SHOP_BAG_FIRST + i;
            // Asked again for each slot right before adding, because entries added earlier in the
            // loop can change the answer.
            if (!canChooseShopSlot(slot))
                continue;
            if (!addShopChosenSlot(slot))
                playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
        }
        // The thumb and rows are brought up to date once, after the whole loop, not for every
        // added slot.
        clearDrag();
        placeShopThumb();
        applyShopRows();
        playSe(SHOP_CLICK_SOUND, SHOP_SOUND_X);
    }
    return 1;
}
