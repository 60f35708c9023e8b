/*
 * Drives the shop window for all six trade modes from one control table. An update with argument
 * -1 fits the controls to the mode in ShopState; later updates watch for a reason to close and
 * follow the thumb, the gold and the wanted pieces. The row functions write into ShopRows, and
 * applyShopRows carries the result to the controls, again on every draw. Scrolling by button,
 * wheel or thumb changes ShopState.scroll and then refills the rows through scrollRows. Closing is
 * requested by a flag on the current window.
 */
#include "ui_npc/shop_window.h"

#include "base/action.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/digit_text.h"
#include "ui/drag_drop.h"
#include "ui/hint_line.h"
#include "ui/item_popup.h"
#include "ui/scroll_bar.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/npc_message_lines.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_state.h"

#include <cstdio>
#include <cstring>

int ShopLastHovered = -1;

// Rewritten on each update. The gold control holds a pointer to this buffer, so the new number
// shows without setting the control again.
char ShopGoldText[16];

namespace {

// Button graphics come in threes: the base at rest, base + 1 while held, base + 2 under the mouse.
// The close button, for example, uses 243000, 243001 and 243002.
enum {
    MESSAGE_X = 298,
    NPC_MOTION = 5,
    WALK_AWAY_CELLS = 2,
    DIGIT_FONT = 3,
    COLOUR_PLAIN = 0,
    COLOUR_REFUSED = 6,
    BUY_PANEL = 244381,
    BUY_PLATE = 244382,
    TRADE_PANEL = 244388,
    TRADE_PLATE = 244389,
    THUMB = 243096,
    ARROW_UP = 243090,
    ARROW_DOWN = 243093,
    PAGE_UP = 243030,
    PAGE_DOWN = 243033,
    MINUS = 243006,
    PLUS = 243003,
    CLOSE = 243000,
};

const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData OkImage = {243048, 0, 0, 0, 0, -1};
const ImageControlData CancelImage = {245320, 0, 0, 0, 0, -1};
const ImageControlData SelectAllImage = {243203, 0, 0, 0, 0, -1};
const TextControlDef NpcNameText = {127, 8, nullptr, 0};
// The "%10d" and "%2d" fields end at their point, as every padded digit
// field of the client does: drawn from it, the total ran over the message
// area, the gold onto the name's band and a row's price into its note.
const DigitTextControlData SideTotalDigits = {nullptr, COLOUR_PLAIN, DIGIT_FONT, DIGIT_RIGHT_ALIGNED};
const DigitTextControlData TotalDigits = {nullptr, COLOUR_PLAIN, DIGIT_FONT, DIGIT_RIGHT_ALIGNED};
const DigitTextControlData GoldDigits = {nullptr, COLOUR_PLAIN, DIGIT_FONT, DIGIT_RIGHT_ALIGNED};
const SpriteControlDef NpcFigure = {0};
const ImageControlData ThumbImage = {THUMB, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData UpImage = {ARROW_UP, 0, 0, 0, 0, -1};
const ImageControlData DownImage = {ARROW_DOWN, 0, 0, 0, 0, -1};
const ImageControlData PageUpImage = {PAGE_UP, 0, 0, 0, 0, -1};
const ImageControlData PageDownImage = {PAGE_DOWN, 0, 0, 0, 0, -1};
const TextControlDef NameText = {0, 8, nullptr, 0};
const DigitTextControlData RowDigits = {nullptr, COLOUR_PLAIN, DIGIT_FONT, DIGIT_RIGHT_ALIGNED};
const ImageControlData MinusImage = {MINUS, 0, 0, 0, 0, -1};
const ImageControlData PlusImage = {PLUS, 0, 0, 0, 0, -1};
// Plate and list start with the buy graphics; openShopRows swaps both for the trade graphics in
// trade-in and give mode.
const ImageControlData PlateImage = {BUY_PLATE, 0, 0, 0, 0, -1};
const ImageControlData ListImage = {BUY_PANEL, 0, 0, 0, 0, -1};
const ImageControlData DecorationImage = {244380, 0, 0, 0, 0, -1};

int shopCloseButton(int controlIndex, unsigned bits);
int shopScrollUp(int controlIndex, unsigned bits);
int shopScrollDown(int controlIndex, unsigned bits);
int shopPageUp(int controlIndex, unsigned bits);
int shopPageDown(int controlIndex, unsigned bits);
int shopWheelArea(int controlIndex, unsigned bits);
int shopWindowUpdate(int arg);
int shopWindowDraw(int arg);
int shopWindowClose(void);

// Five copies of one control, 55 pixels apart, one per visible row: a y of 90 gives 90, 145, 200,
// 255 and 310. A different number of visible rows needs a change here too.
#define ROW5(kind, x, y, w, h, active, data, handler)                                                             \
    {kind, x, (y), w, h, active, data, handler}, {kind, x, (y) + 55, w, h, active, data, handler},               \
        {kind, x, (y) + 110, w, h, active, data, handler}, {kind, x, (y) + 165, w, h, active, data, handler},    \
        {kind, x, (y) + 220, w, h, active, data, handler}

// The position in this table is the control's index, which the SHOP_C_ constants name, so an entry
// added or moved must be matched there. Row controls are reached as the block's first index + k,
// which is why the five entries of a ROW5 stay together.
const ControlDef ShopControls[SHOP_CONTROL_COUNT] = {
    {CONTROL_AREA, 0, 0, 640, 383, 0, nullptr, shopConfirmPanel},
    {CONTROL_IMAGE, 528, 9, 11, 11, 1, &CloseImage, shopCloseButton},
    {CONTROL_IMAGE, 294, 333, 66, 17, 1, &OkImage, shopOkButton},
    {CONTROL_IMAGE, 467, 333, 66, 17, 1, &CancelImage, shopCancelButton},
    {CONTROL_IMAGE, 371, 333, 25, 19, 1, &SelectAllImage, shopSelectAllButton},
    {CONTROL_TEXT, 412, 44, 0, 0, 1, &NpcNameText, nullptr},
    {CONTROL_DIGIT_TEXT, 124, 37, 0, 0, 1, &SideTotalDigits, nullptr},
    {CONTROL_DIGIT_TEXT, 255, 37, 0, 0, 1, &TotalDigits, nullptr},
    {CONTROL_DIGIT_TEXT, 389, 30, 0, 0, 1, &GoldDigits, nullptr},
    {CONTROL_SPRITE, 508, 105, 0, 0, 1, &NpcFigure, nullptr},
    {CONTROL_IMAGE, 267, 85, 11, 20, 0, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 267, 85, 11, 243, 1, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 267, 75, 11, 11, 1, &UpImage, shopScrollUp},
    {CONTROL_IMAGE, 267, 327, 11, 11, 1, &DownImage, shopScrollDown},
    {CONTROL_IMAGE, 226, 55, 18, 18, 1, &PageUpImage, shopPageUp},
    {CONTROL_IMAGE, 246, 55, 18, 18, 1, &PageDownImage, shopPageDown},
    {CONTROL_AREA, 15, 28, 274, 325, 1, nullptr, shopWheelArea},
    ROW5(CONTROL_TEXT, 154, 90, 0, 0, 1, &NameText, nullptr),
    ROW5(CONTROL_TEXT, 154, 102, 0, 0, 1, &NameText, nullptr),
    ROW5(CONTROL_TEXT, 154, 120, 0, 0, 0, &NameText, nullptr),
    ROW5(CONTROL_DIGIT_TEXT, 129, 108, 0, 0, 1, &RowDigits, nullptr),
    ROW5(CONTROL_DIGIT_TEXT, 132, 90, 0, 0, 1, &RowDigits, nullptr),
    ROW5(CONTROL_IMAGE, 80, 90, 11, 11, 1, &MinusImage, shopCountMinusButton),
    ROW5(CONTROL_IMAGE, 95, 90, 11, 11, 1, &PlusImage, shopCountPlusButton),
    ROW5(CONTROL_AREA, 27, 73, 48, 48, 1, nullptr, shopRecordIcon),
    ROW5(CONTROL_IMAGE, 27, 70, 40, 11, 1, &PlateImage, nullptr),
    {CONTROL_AREA, 290, 125, 252, 202, 1, nullptr, shopBagGrid},
    {CONTROL_IMAGE, 15, 28, 274, 325, 1, &ListImage, shopListPanel},
    {CONTROL_IMAGE, 0, 0, 40, 11, 1, &DecorationImage, nullptr},
    {CONTROL_AREA, 552, 5, 18, 80, 1, nullptr, raiseOnClick},
};

#undef ROW5

// The modes whose rows come through chosenList instead of straight from the records; only they
// show the select-all button.
int isChosenMode(void)
{
    return ShopState.mode == SHOP_SELL || ShopState.mode == SHOP_APPRAISE || ShopState.mode == SHOP_REPAIR;
}

void setActive(int index, int on)
{
    setControlActive(shopControl(index), on);
}

void setImage(int index, int graphic)
{
    setControlGraphic(shopControl(index), graphic);
}

void setHandler(int index, ControlHandler handler)
{
    if (ControlInstance* c = shopControl(index))
        c->handler = handler;
}

// Stores the pointer and not the characters, so text must outlive the window. The callers pass
// static buffers such as ShopTotalText. The kind is checked first because data is cast to the
// digit layout.
void setDigits(int index, const char* text, int colour)
{
    ControlInstance* c = shopControl(index);
    if (c == nullptr || c->kind != CONTROL_DIGIT_TEXT || c->data == nullptr)
        return;
    DigitTextControlData* d = (DigitTextControlData*)c->data;
    d->text = text;
    d->colour = (uint8_t)colour;
}

// The kind check guards the cast below: only a text control's data has the colour field where it
// is written.
void setText(int index, const char* text, int colour)
{
    ControlInstance* c = shopControl(index);
    if (c == nullptr || c->kind != CONTROL_TEXT || c->data == nullptr)
        return;
    setControlText(c, text, 0);
    ((TextControlData*)c->data)->colour = (uint8_t)colour;
}

// Sets the graphic and motion on the sprite's existing Action; without one there is nothing to
// show the NPC with, and the call does nothing.
void setNpcFigure(void)
{
    ControlInstance* c = shopControl(SHOP_C_NPC);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return;
    Action* act = ((SpriteControlData*)c->data)->act;
    if (act == nullptr)
        return;
    act->animId = ShopState.npcGraphic;
    act->act = NPC_MOTION;
}

// The rows of the mode after a change of the first row.
void scrollRows(void)
{
    // Totals are not summed again, as scrolling changes no count. The rows come before the counts,
    // since filling a row blanks its count.
    switch (ShopState.mode) {
    case SHOP_BUY:
        fillBuyRows();
        fillBuyCounts();
        break;
    case SHOP_TRADE_IN:
        fillTradeInRows();
        fillTradeInCounts();
        break;
    case SHOP_GIVE:
        break;
    default:
        fillChosenRows();
        fillChosenCounts();
        break;
    }
    applyShopRows();
}

// Moves the first row by delta; 1 when it moved.
int scrollBy(int delta)
{
    int range = shopScrollRange();
    // The step is held to 0..range. With a range of 7 and the first row at 4, a page down asks for
    // 9 and stops at 7; a second one changes nothing and returns 0, which the buttons answer with
    // the refusal sound.
    int next = ShopState.scroll + delta;
    if (next < 0)
        next = 0;
    if (next > range)
        next = range;
    if (next == ShopState.scroll)
        return 0;
    ShopState.scroll = next;
    placeShopThumb();
    scrollRows();
    return 1;
}

// Sets up the window once per opening. The same window serves every mode, so the controls are
// first put into a common state and then changed for the mode, leaving nothing of the previous
// shop.
void openShopRows(void)
{
    ShopState.scroll = 0;
    // No count of carried pieces matches -1, so the first regular trade-in update sees a change
    // and writes the number.
    ShopState.wantedCarried = -1;
    setActive(SHOP_C_CONFIRM, 0);
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k) {
        setActive(SHOP_C_NAME1 + k, 1);
        setActive(SHOP_C_NAME2 + k, 1);
        setActive(SHOP_C_NOTE + k, 0);
        setActive(SHOP_C_PRICE + k, 1);
        setActive(SHOP_C_COUNT + k, 1);
        setActive(SHOP_C_MINUS + k, 1);
        setActive(SHOP_C_PLUS + k, 1);
        setActive(SHOP_C_ICON + k, 1);
        setActive(SHOP_C_PLATE + k, 1);
        // The controls are tied to the row buffers before refreshShopRows fills them, which works
        // because only the pointer is kept.
        setDigits(SHOP_C_PRICE + k, ShopRows[k].price, COLOUR_PLAIN);
        setDigits(SHOP_C_COUNT + k, ShopRows[k].count, COLOUR_PLAIN);
    }
    int mode = ShopState.mode;
    // The icon handler follows what a row stands for: the give block, a record at the scrolled
    // position, or an entry of the chosen list.
    ControlHandler icon = mode == SHOP_GIVE                              ? shopGiveIcon
                          : (mode == SHOP_BUY || mode == SHOP_TRADE_IN) ? shopRecordIcon
                                                                         : shopChosenIcon;
    int tradePanels = mode == SHOP_TRADE_IN || mode == SHOP_GIVE;
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k) {
        setHandler(SHOP_C_ICON + k, icon);
        setImage(SHOP_C_PLATE + k, tradePanels ? TRADE_PLATE : BUY_PLATE);
    }
    setImage(SHOP_C_LIST, tradePanels ? TRADE_PANEL : BUY_PANEL);
    setActive(SHOP_C_SIDE_TOTAL, tradePanels);
    setActive(SHOP_C_SELECT_ALL, isChosenMode());
    // Give shows a single item, so rows 1 to 4 are switched off here, and applyShopRows skips them
    // later so that they stay off.
    if (mode == SHOP_GIVE) {
        for (int k = 1; k < SHOP_VISIBLE_ROWS; ++k) {
            setActive(SHOP_C_NAME1 + k, 0);
            setActive(SHOP_C_NAME2 + k, 0);
            setActive(SHOP_C_PRICE + k, 0);
            setActive(SHOP_C_COUNT + k, 0);
            setActive(SHOP_C_MINUS + k, 0);
            setActive(SHOP_C_PLUS + k, 0);
            setActive(SHOP_C_ICON + k, 0);
            setActive(SHOP_C_PLATE + k, 0);
        }
        // refreshShopRows does not count the available pieces in give mode, so it is done here for
        // the first frame.
        countGiveAvailable();
    }
    refreshShopRows();
    ShopState.popupKey = -1;
    ShopState.popupPage = 0;
    ShopState.messageState = SHOP_MESSAGE_NORMAL;
    ShopLastHovered = -1;
    setText(SHOP_C_NPC_NAME, serverTextTitle(), 127);
    setNpcFigure();
    setDigits(SHOP_C_TOTAL, ShopTotalText, COLOUR_PLAIN);
    setDigits(SHOP_C_SIDE_TOTAL, ShopSideTotalText, COLOUR_PLAIN);
    setDigits(SHOP_C_GOLD, ShopGoldText, COLOUR_PLAIN);
    snprintf(ShopGoldText, sizeof ShopGoldText, "%10d", shopGold());
    // Comes after the scroll reset, so the thumb starts at the top.
    placeShopThumb();
    applyShopRows();
}

// An argument of -1 is the opening call and does the setup only; any other value is a regular
// update.
int shopWindowUpdate(int arg)
{
    if (arg == -1) {
        openShopRows();
        return 1;
    }
    // Walked away, or the server closed or replaced the window: no reply.
    if (hasWalkedAway(WALK_AWAY_CELLS, WALK_AWAY_CELLS) || ServerWindowState.type != ShopState.shopType) {
        // Only asks for the close. The rest of the update is skipped, as the shop state may no
        // longer belong to the server's current window.
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        return 1;
    }
    // With 5 records or fewer everything fits, and the thumb is hidden.
    setActive(SHOP_C_THUMB, ShopState.recordCount > SHOP_VISIBLE_ROWS);
    ControlInstance* track = shopControl(SHOP_C_TRACK);
    if (track != nullptr && track->data != nullptr &&
        (((TrackerControlData*)track->data)->state & SCROLL_DRAGGING) && ShopState.recordCount > SHOP_VISIBLE_ROWS) {
        // While dragging, the thumb decides the first row and not the other way round, so
        // placeShopThumb is not called here. The rows are refilled only when the value changes.
        int value = getScrollValue(track, shopScrollRange());
        if (value != ShopState.scroll) {
            ShopState.scroll = value;
            scrollRows();
        }
    }
    snprintf(ShopGoldText, sizeof ShopGoldText, "%10d", shopGold());
    if (ShopState.mode == SHOP_BUY)
        setDigits(SHOP_C_TOTAL, ShopTotalText, ShopState.totalSum > (int64_t)shopGold() ? COLOUR_REFUSED : COLOUR_PLAIN);
    if (ShopState.mode == SHOP_TRADE_IN) {
        // Counted on every update because the bag can change while the window is open; the rows
        // are rebuilt only when the number differs.
        int carried = countShopWantedCarried();
        if (carried != ShopState.wantedCarried) {
            // Stored before the rows are filled, since fillRecordRow compares this field with the
            // price to decide on the note.
            ShopState.wantedCarried = carried;
            fillTradeInRows();
            snprintf(ShopTotalText, sizeof ShopTotalText, "%10d", carried);
            applyShopRows();
        }
    }
    // Cleared on each update, so a popup is drawn only if something sets the key again before the
    // draw.
    ShopState.popupKey = -1;
    if (ShopState.mode == SHOP_GIVE) {
        // In give mode the total field shows the pieces available, which is recounted here to
        // follow the bag.
        countGiveAvailable();
        snprintf(ShopTotalText, sizeof ShopTotalText, "%10d", ShopState.chosenSum);
    }
    return 1;
}

int shopWindowDraw(int arg)
{
    (void)arg;
    // Tests the uncapped sum against the gold cap. Reaching 1000000 exactly is allowed: with
    // 990000 gold a sale of 10000 passes, and 10001 switches to the second message group.
    if (ShopState.mode == SHOP_SELL && (int64_t)shopGold() + ShopState.totalSum > SHOP_GOLD_CAP) {
        playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
        ShopState.messageState = SHOP_MESSAGE_GROUP2;
    }
    // For variant 0 chosenSum holds the give block's own count, so this is the case of having none
    // to give.
    if (ShopState.mode == SHOP_GIVE && ShopState.give.giveVariant == 0 && ShopState.chosenSum < 1)
        ShopState.messageState = SHOP_MESSAGE_GROUP4;
    // The rows as the count rules left them this frame.
    applyShopRows();
    // One number selects both the kind of popup and the item. Below SHOP_POPUP_RECORD it is passed
    // on as it is, from there up to SHOP_POPUP_GIVE the base is subtracted to get the record, and
    // anything higher means the give item; -1 shows none.
    int key = ShopState.popupKey;
    if (key >= 0 && key < SHOP_POPUP_RECORD)
        showItemInfo(key, ShopState.popupPage);
    else if (key >= SHOP_POPUP_RECORD && key < SHOP_POPUP_GIVE)
        showShopItemInfo(key - SHOP_POPUP_RECORD, ShopState.popupPage, ShopState.mode == SHOP_BUY);
    else if (key >= SHOP_POPUP_GIVE)
        showRequestedItemInfo(ShopState.popupPage);
    // Read after the checks above, so a message state changed in this draw already shows its own
    // lines.
    const char* lines[SHOP_MESSAGE_ROWS];
    for (int i = 0; i < SHOP_MESSAGE_ROWS; ++i)
        lines[i] = shopMessageRow(ShopState.messageState, i);
    drawNpcMessageLines(MESSAGE_X, lines, SHOP_MESSAGE_ROWS);
    drawControls();
    return 1;
}

int shopWindowClose(void)
{
    closeShopWindow();
    return 1;
}

// Returns 1 only while the mouse is over the button. The graphic is set before that test, so it
// goes back to the resting one when the mouse leaves.
int shopCloseButton(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    int graphic = CLOSE;
    if (bits & CONTROL_LEFT_HELD)
        graphic = CLOSE + 1;
    else if (bits & CONTROL_OVER)
        graphic = CLOSE + 2;
    setImage(SHOP_C_CLOSE, graphic);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        // Sets the request flag and does not close at once, as the handler is still working with
        // this window's controls.
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(SHOP_CLOSE_SOUND, SHOP_SOUND_X);
    }
    return 1;
}

// Shared by the arrows and the page buttons. trigger says which mouse events scroll, and the sound
// tells whether scrollBy moved the list or it was already at its end.
int scrollButton(int index, int base, unsigned bits, int delta, unsigned trigger)
{
    showShopButton(index, base, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    if (bits & trigger)
        playSe(scrollBy(delta) ? SHOP_CLICK_SOUND : SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
    return 1;
}

int shopScrollUp(int controlIndex, unsigned bits)
{
    // The repeat bit lets a held arrow go on scrolling row by row; the page buttons pass the press
    // alone and move once per click.
    return scrollButton(controlIndex, ARROW_UP, bits, -1, CONTROL_LEFT_REPEAT | CONTROL_LEFT_PRESS);
}

int shopScrollDown(int controlIndex, unsigned bits)
{
    return scrollButton(controlIndex, ARROW_DOWN, bits, 1, CONTROL_LEFT_REPEAT | CONTROL_LEFT_PRESS);
}

int shopPageUp(int controlIndex, unsigned bits)
{
    // A page is the five visible rows, so no row is shown twice unless the end of the list cuts
    // the step short.
    return scrollButton(controlIndex, PAGE_UP, bits, -SHOP_VISIBLE_ROWS, CONTROL_LEFT_PRESS);
}

int shopPageDown(int controlIndex, unsigned bits)
{
    return scrollButton(controlIndex, PAGE_DOWN, bits, SHOP_VISIBLE_ROWS, CONTROL_LEFT_PRESS);
}

int shopWheelArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    // Give mode has a single fixed row, so the wheel is ignored there.
    if (!(bits & CONTROL_OVER) || MouseState.wheel == 0 || ShopState.mode == SHOP_GIVE)
        return 0;
    ControlInstance* track = shopControl(SHOP_C_TRACK);
    if (track == nullptr)
        return 0;
    int value = scrollByWheel(track, ShopState.scroll, shopScrollRange(), MouseState.wheel);
    if (value != ShopState.scroll) {
        ShopState.scroll = value;
        // The wheel changes the first row directly, so the thumb has to be moved to match before
        // the rows are refilled.
        placeShopThumb();
        scrollRows();
    }
    return 0;
}

} // namespace

const WindowDef ShopWindowRow = {
    0, WINDOW_LAYER_WINDOW, 10, 30, 549, 366, SHOP_CONTROL_COUNT, ShopControls, shopWindowUpdate, shopWindowDraw,
    shopWindowClose,
};

WindowInstance* shopWindow(void)
{
    return findOpenWindow(WINDOW_SHOP_WINDOW);
}

// Looks the window up on each call and keeps no pointer, so no control of a closed window is held
// from one call to the next.
ControlInstance* shopControl(int index)
{
    return windowControl(shopWindow(), index);
}

// Held wins over hover, since both bits can be set at once. base must be the first of three
// consecutive graphics.
void showShopButton(int index, int base, unsigned bits)
{
    int graphic = base;
    if (bits & CONTROL_LEFT_HELD)
        graphic = base + 1;
    else if (bits & CONTROL_OVER)
        graphic = base + 2;
    setImage(index, graphic);
}

// Takes the position from ShopState.scroll, so it must be called after that field has its new
// value.
void placeShopThumb(void)
{
    if (ControlInstance* track = shopControl(SHOP_C_TRACK))
        setScrollValue(track, shopScrollRange(), ShopState.scroll);
}

// The only way from ShopRows to the controls; it computes nothing, so the row functions must have
// run before. Without an open window it returns at once, which lets the count rules change the
// shop without checking for one.
void applyShopRows(void)
{
    if (shopWindow() == nullptr)
        return;
    int give = ShopState.mode == SHOP_GIVE;
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k) {
        const ShopRowView& row = ShopRows[k];
        if (give && k > 0)
            continue;
        setText(SHOP_C_NAME1 + k, row.nameLine[0], row.nameColour);
        setText(SHOP_C_NAME2 + k, row.nameLine[1], row.nameColour);
        setText(SHOP_C_NOTE + k, row.note, row.noteColour);
        // The note is switched as well as set, because its control starts inactive and most rows
        // may have none.
        setActive(SHOP_C_NOTE + k, row.noteOn && !give);
        setDigits(SHOP_C_PRICE + k, row.price, row.priceColour);
        setDigits(SHOP_C_COUNT + k, row.count, COLOUR_PLAIN);
        setActive(SHOP_C_MINUS + k, row.buttonsOn);
        setActive(SHOP_C_PLUS + k, row.buttonsOn);
    }
    // Trade-in and give are left out because shopWindowUpdate writes their total text, and the
    // colour set at opening stays.
    if (ShopState.mode != SHOP_TRADE_IN && ShopState.mode != SHOP_GIVE)
        setDigits(SHOP_C_TOTAL, ShopTotalText, ShopTotalColour);
}
