/*
 * Runs a trade between two players in one window with three panels: the own bag, the own offer and
 * the partner's offer. The panel handlers pass through runTradePanel, which takes tab and scroll
 * input, calls the panel's content function and draws the frame around it. The offer is kept as
 * maps from offer position to bag slot or pet. T.ownState goes from 0 (editing) to 1 (shown) to 2
 * (confirmed), and slide() moves the panels to match. windowUpdate clears W.popupKey, the panels
 * set it again under the mouse, and windowDraw turns it into a popup, so they depend on that
 * order.
 */
#include "ui_npc/trade_window.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "plat_core.h"
#include "sound/sound_effects.h"
#include "ui/action_bar.h"
#include "ui/amount_dialog.h"
#include "ui/bag_grid.h"
#include "ui/chat_line.h"
#include "ui/colour_text.h"
#include "ui/digit_text.h"
#include "ui/drag_drop.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/item_popup.h"
#include "ui/number_pad.h"
#include "ui/pet_values.h"
#include "ui/scroll_bar.h"
#include "ui/text_field_place.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/pet_detail_panel.h"
#include "ui_npc/trade_data.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

// Filled by position, so a field added to or moved in the struct has to be followed here.
// openLayout sets most of the working values again when the window opens.
TradeWindowStateData TradeWindowState = {0, TRADE_SLIDE_SPEED, 0, 0, 0, 0, 0, 0, 255, -1, 0, -1, -1, -1};

TextInputBox TradeGoldBox;
// Carries a finished pad action from padControl to bagContent, which applies it and sets it back
// to NUMBER_PAD_NONE.
int TradePadResult = NUMBER_PAD_NONE;

namespace {

enum {
    SOUND_X = 320,
    CELL = 48,
    CELLS = 20,
    PET_ROWS_SHOWN = 3,
    PET_ROW_HEIGHT = 69,
    // The highest scroll offset. With three rows on screen, offsets 0 to 2 reach list rows 0 to 4.
    SCROLL_RANGE = 2,
    ROW_PICTURE = 243141,
    NOT_TRADEABLE_MARK = 23040,
    OFFERED_BOX_COLOUR = 251,
    BUSY_BOX_COLOUR = 249,
    SOURCE_BOX_COLOUR = 254,
    ROW_FONT = 8,
    ROW_COLOUR = 138,
    DIGIT_FONT = 3,
    DRAG_LAYER = 230,
    POPUP_RIGHT_X = 413,
    CLOSE = 243000,
    SHOW = 244361,
    CONFIRM = 244364,
    CONFIRMED = 244365,
    RETRACT = 243042,
    WINDOW_PICTURE = 244360,
    TRACK_PICTURE = 243096,
    ARROW_UP = 243090,
    ARROW_DOWN = 243093,
    PANEL_BAG = 0,
    PANEL_OWN = 1,
    PANEL_PARTNER = 2,
    OPAQUE = (int)0xFFFFFFFFu,
};

// Indexed first by PANEL_BAG, PANEL_OWN or PANEL_PARTNER, then by the selected tab.
const int PanelPictures[3][3] = {
    {243143, 243145, 243144}, {244367, 244371, 244369}, {244368, 244372, 244370}};
// Tab pictures: normal, selected, hovered.
const int TabPictures[3][3] = {{243027, 243028, 243029}, {243021, 243022, 243023}, {243024, 243025, 243026}};
// The rows lie 69 apart, the same as PET_ROW_HEIGHT, so they touch without a gap: 26 + 69 = 95 and
// 95 + 69 = 164.
const int PetRowY[PET_ROWS_SHOWN] = {26, 95, 164};

const TextFieldDef TradeGoldField = {&TradeGoldBox, 0, -100, 3, 8, 127, "", 1, 16, 0, 0};

const char* const PadHints[NUMBER_PAD_HINTS] = {
    BIG5("請指定金額。"), BIG5("指定提取金額。"), nullptr, BIG5("減少一位數。 "), BIG5("選定所有金額。"),
    BIG5("將指定金額歸零。"),
};

// Declared ahead because the control table below needs the handlers' addresses before their bodies
// appear.
int goldFieldControl(int controlIndex, unsigned bits);
int closeButton(int controlIndex, unsigned bits);
int showButton(int controlIndex, unsigned bits);
int confirmButton(int controlIndex, unsigned bits);
int retractButton(int controlIndex, unsigned bits);
int padControl(int controlIndex, unsigned bits);
int ownOfferPanelControl(int controlIndex, unsigned bits);
int bagPanelControl(int controlIndex, unsigned bits);
int partnerPanelControl(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData ShowImage = {SHOW, 0, 0, 0, 0, -1};
const ImageControlData ConfirmImage = {CONFIRM, 0, 0, 0, 0, -1};
const ImageControlData RetractImage = {RETRACT, 0, 0, 0, 0, -1};
const ImageControlData OwnPanelImage = {244367, 0, 0, 0, 0, -1};
const ImageControlData BagPanelImage = {243143, 0, 0, 0, 0, -1};
const ImageControlData PartnerPanelImage = {244368, 0, 0, 0, 0, -1};
const ImageControlData WindowImage = {WINDOW_PICTURE, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const TextControlDef NameText = {ROW_COLOUR, 1, "", 0};

// The rows are found by index through the TRADE_C_ constants, so the order here must match them.
// Each panel has to stay directly after its thumb and track rows, since trackOf and the panel
// helpers reach those by subtracting 1 and 2. The sixth value is the starting active state and
// agrees with the editing layout, in which the show button is on and confirm and retract are off.
const ControlDef TradeControls[TRADE_CONTROL_COUNT] = {
    {CONTROL_TEXT_FIELD, 0, 0, 567, 339, 1, nullptr, goldFieldControl},
    {CONTROL_IMAGE, 547, 9, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_IMAGE, 476, 309, 49, 17, 1, &ShowImage, showButton},
    {CONTROL_IMAGE, 446, 309, 49, 17, 0, &ConfirmImage, confirmButton},
    {CONTROL_IMAGE, 502, 309, 49, 17, 0, &RetractImage, retractButton},
    {CONTROL_AREA, 376, 136, 106, 85, 0, nullptr, padControl},
    {CONTROL_AREA, 541, 66, 0, 14, 0, nullptr, nullptr},
    {CONTROL_TRACKER, 541, 66, 11, 183, 0, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 15, 28, 273, 280, 1, &OwnPanelImage, ownOfferPanelControl},
    {CONTROL_AREA, 541, 66, 0, 14, 0, nullptr, nullptr},
    {CONTROL_TRACKER, 541, 66, 11, 183, 0, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 297, 28, 273, 280, 1, &BagPanelImage, bagPanelControl},
    {CONTROL_AREA, 541, 66, 0, 14, 0, nullptr, nullptr},
    {CONTROL_TRACKER, 541, 66, 11, 183, 0, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 15, 28, 273, 280, 0, &PartnerPanelImage, partnerPanelControl},
    {CONTROL_TEXT, 133, 310, 0, 0, 1, &NameText, nullptr},
    {CONTROL_TEXT, 281, 310, 0, 0, 1, &NameText, nullptr},
    {CONTROL_TEXT, 317, 310, 0, 0, 1, &NameText, nullptr},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &WindowImage, nullptr},
    {CONTROL_AREA, 571, 7, 18, 78, 1, nullptr, raiseOnClick},
};

TradeWindowStateData& W = TradeWindowState;
TradeStateData& T = TradeState;
// One set of buffers per panel, so that panels drawn in the same frame do not overwrite each
// other's numbers. They outlast the call that fills them.
char CountTexts[3][4][16];

WindowInstance* tradeWindow(void)
{
    return findOpenWindow(WINDOW_TRADE_WINDOW);
}

// Looks the window up again on each call instead of keeping a pointer. The result can be null, so
// code here that reads through it tests it first.
ControlInstance* control(int index)
{
    return windowControl(tradeWindow(), index);
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

// A control that cannot be found counts as inactive.
int isActive(int index)
{
    ControlInstance* c = control(index);
    return c != nullptr && c->active == 1;
}

void sound(int number)
{
    playSe(number, SOUND_X);
}

// ------------------------------------------------------------ panel operations

// The panel's track and thumb: the control after the thumb is the track,
// the panel follows it.
int trackOf(int panel)
{
    return panel - 1;
}

// Moves a panel together with its scroll parts. A panel put at 15, 28 gets its track at 267, 65.
// The positions of the track in the control table are therefore replaced as soon as openLayout
// runs.
void setTradePanelPosition(int panel, int x, int y)
{
    ControlInstance* c = control(panel);
    if (c == nullptr)
        return;
    c->x = x;
    c->y = y;
    if (ControlInstance* track = control(trackOf(panel))) {
        track->x = x + 252;
        track->y = y + 37;
    }
    // Only x follows the panel; y is left as it is, so the thumb keeps its height on the track.
    if (ControlInstance* thumb = control(panel - 2))
        thumb->x = x + 252;
}

// Switching a panel off takes its track and thumb with it. Switching it on leaves them alone,
// because runTradePanel sets them on each run according to the selected tab.
void setTradePanelActive(int panel, int on)
{
    setActive(panel, on);
    if (!on) {
        setActive(trackOf(panel), 0);
        setActive(panel - 2, 0);
    }
}

// Replaces the whole colour value, alpha in the top byte included.
void setTradePanelColour(int panel, int colour)
{
    ControlInstance* c = control(panel);
    if (c != nullptr && c->data != nullptr)
        ((ImageControlData*)c->data)->colour = colour;
}

// Returns the alpha byte, or 255 when the control has no data. The cast to unsigned comes before
// the shift because OPAQUE is negative as an int and would otherwise shift down to -1 rather than
// 255.
int panelAlpha(int panel)
{
    ControlInstance* c = control(panel);
    if (c == nullptr || c->data == nullptr)
        return 255;
    return (int)(((unsigned)((ImageControlData*)c->data)->colour) >> 24);
}

// The clamp lets the slide keep adding or subtracting 10 without watching the limits. Without it,
// -10 shifted into the top byte would give alpha 246, and a panel that had faded out would flash
// up again. The colour part is reset to white.
void setPanelAlpha(int panel, int alpha)
{
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    setTradePanelColour(panel, (int)(((unsigned)alpha << 24) | 0xFFFFFFu));
}

// Moves the thumb only. The scroll field in W is separate, and the caller has to set it to the
// same value.
void placeThumb(int panel, int value)
{
    setScrollValue(control(trackOf(panel)), SCROLL_RANGE, value);
}

// ------------------------------------------------------------ offer helpers

int firstFreeItemPosition(void)
{
    // A negative map entry marks a free position, because 0 is a valid pet number and slot numbers
    // start there too.
    for (int p = 0; p < TRADE_ITEM_ROWS; ++p)
        if (TradeItemSlotMap[p] < 0)
            return p;
    return -1;
}

int firstFreePetPosition(void)
{
    for (int p = 0; p < TRADE_PET_ROWS; ++p)
        if (TradePetSlotMap[p] < 0)
            return p;
    return -1;
}

// Besides naming the range that may be traded, this guards the array reads in tradeable() and
// offered(), which test it first.
int isBagSlot(int slot)
{
    return slot >= TRADE_BAG_FIRST_SLOT && slot < TRADE_OWN_SLOTS;
}

// An emptied slot is not tradeable either, so the check in ownContent also withdraws an offered
// item that has left its slot.
int tradeable(int slot)
{
    return isBagSlot(slot) && ItemRecord[slot].used && (ItemRecord[slot].flags & TRADE_ITEM_TRADEABLE) != 0;
}

// Reads the marks kept per bag slot, which saves a search through the position map for each cell
// drawn.
int offered(int slot)
{
    return isBagSlot(slot) && TradeItemMarks[slot] != 0;
}

// Slots outside the item table count as not busy, so callers can pass a raw value.
int busy(int slot)
{
    return slot >= 0 && slot < ITEM_SLOT_COUNT && ItemBusyCount[slot] != 0;
}

// Accepts -1, which is what the row lookups give for no row, and answers 0 for it.
int petPresent(int pet)
{
    return pet >= 0 && pet < MAX_PETS && PetRecord[pet].present;
}

int petOffered(int pet)
{
    return pet >= 0 && pet < TRADE_PET_ROWS && TradePetMarks[pet] != 0;
}

// Places an item at the first free position; 0 when the offer is full or
// holds the item already: a drag outlives the server's swap that brings the
// offered item into the dragged slot, and an item is offered once.
int offerItem(int slot)
{
    int position = firstFreeItemPosition();
    return !offered(slot) && position >= 0 && assignTradeItemSlot(position, slot) == 1;
}

// Follows the same rule as offerItem: 0 when the pet is on offer already or no position is free,
// and 1 once it is placed.
int offerPet(int pet)
{
    int position = firstFreePetPosition();
    return !petOffered(pet) && position >= 0 && assignTradePetSlot(position, pet) == 1;
}

void releaseWholeOffer(void)
{
    // Goes through the positions without testing for free ones; the double click in ownContent
    // likewise releases a position that may be free and looks at the result.
    for (int p = 0; p < TRADE_ITEM_ROWS; ++p)
        releaseTradeItemSlot(p);
    for (int p = 0; p < TRADE_PET_ROWS; ++p)
        releaseTradePetSlot(p);
}

// ------------------------------------------------------------ buttons

// Normal, held and hover pictures.
void buttonPicture(int index, int normal, int held, int hover, unsigned bits)
{
    // Held wins over hover. The button handlers call this before they test for the mouse, so the
    // normal picture returns once the mouse has left.
    setControlGraphic(control(index), (bits & CONTROL_LEFT_HELD) ? held : (bits & CONTROL_OVER) ? hover : normal);
}

// Asks for the close and does nothing else to the trade. The message to the server and the release
// of the offer are in windowClose, which a close asked for by windowUpdate needs as well.
int closeButton(int controlIndex, unsigned bits)
{
    buttonPicture(controlIndex, CLOSE, CLOSE + 1, CLOSE + 2, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        requestWindowClose(WINDOW_TRADE_WINDOW);
        sound(TRADE_SOUND_CLOSE);
        return 1;
    }
    return 0;
}

// Publishes the offer as it stands at the moment of the press. The panels refuse changes to items
// and pets once the slide has started, so the lists sent stay in step with those on screen.
int showButton(int controlIndex, unsigned bits)
{
    buttonPicture(controlIndex, SHOW, SHOW + 1, SHOW + 2, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("向對方公開交易內容。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    // One byte more than the longest text, for the terminator.
    char items[TRADE_TEXT_MAX + 1], pets[TRADE_TEXT_MAX + 1];
    buildTradeOfferTexts(items, pets);
    sendTROP(Connection.socket, items, pets, T.ownGold);
    // This alone starts the slide: the next slide() call sees a value of at least 1 and leaves
    // step 0.
    T.ownState = 1;
    // The partner's panel is about to appear, so its list starts at the top. Field and thumb are
    // set as a pair.
    W.partnerScroll = 0;
    placeThumb(TRADE_C_PARTNER_PANEL, 0);
    sound(TRADE_SOUND_CLICK);
    return 1;
}

// Takes the shown offer back. Setting ownState to 0 makes slide() leave step 3 and bring the bag
// panel back.
int retractButton(int controlIndex, unsigned bits)
{
    buttonPicture(controlIndex, RETRACT, RETRACT + 1, RETRACT + 2, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("取消向對方公開交易內容。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    sendTRCL(Connection.socket);
    T.ownState = 0;
    // The partner confirmed against an offer that has now been withdrawn, so the confirmation
    // falls back to merely shown.
    if (T.partnerState == 2)
        T.partnerState = 1;
    sound(TRADE_SOUND_CLICK);
    W.slideSpeed = TRADE_SLIDE_SPEED;
    return 1;
}

// The confirm button shares its spacing with the action bar's requests; a
// press inside it does nothing at all.
int confirmButton(int controlIndex, unsigned bits)
{
    // While confirmed, the button keeps a fixed picture and ignores hover and press pictures.
    if (T.ownState == 2)
        setControlGraphic(control(controlIndex), CONFIRMED);
    else
        buttonPicture(controlIndex, CONFIRM, CONFIRM + 1, CONFIRM + 2, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("確定交易。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    uint32_t now = platTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: now = 5 and last = 0xFFFFFFF0
    // give 21, not a huge or negative gap.
    int spaced = now - lastHudRequestTick > (uint32_t)TRADE_REQUEST_SPACING_MS;
    if (T.ownState == 1) {
        // Confirming needs an offer from the partner to agree to, so at least state 1 on that
        // side.
        if (T.partnerState < 1) {
            sound(TRADE_SOUND_REFUSED);
        } else if (spaced) {
            // The 1 marks agreement; windowClose sends the same message with 0 to break off the
            // trade.
            sendTROC(Connection.socket, 1);
            T.ownState = 2;
            lastHudRequestTick = now;
            sound(TRADE_SOUND_CONFIRM);
        }
    } else if (T.ownState == 2) {
        // A second press on a confirmed trade withdraws the whole offer. The state goes to 0 and
        // not to 1, so the panels slide back just as they do after the retract button.
        if (spaced) {
            sendTRCL(Connection.socket);
            T.ownState = 0;
            if (T.partnerState == 2)
                T.partnerState = 1;
            lastHudRequestTick = now;
            sound(TRADE_SOUND_CONFIRM);
        }
    } else {
        // State 0 can still arrive here: after a retract the button stays active until the slide
        // back ends and setLayout(1) switches it off.
        sound(TRADE_SOUND_REFUSED);
    }
    return 1;
}

// ------------------------------------------------------------ gold field

// The hidden field only carries typed digits to the bag's number pad; it
// sits above the window where it is never seen.
int goldFieldControl(int, unsigned bits)
{
    // Also called directly by runTradePanel with a made-up left press after a tab click. It
    // depends on W.bagTab, whichever panel's tab was clicked: on the gold tab the field takes the
    // focus, otherwise the focus goes back to the chat line.
    if (W.bagTab == TRADE_TAB_GOLD && (bits & CONTROL_LEFT_PRESS)) {
        WindowInstance* w = tradeWindow();
        ControlInstance* c = control(TRADE_C_GOLD_FIELD);
        if (w == nullptr || c == nullptr || c->kind != CONTROL_TEXT_FIELD || c->data == nullptr)
            return 0;
        placeTextField(&TradeGoldField, w->x, w->y, PLACE_FIELD_INIT);
        TextFieldControlData* field = (TextFieldControlData*)c->data;
        field->box = &TradeGoldBox;
        setTextInputFocus(&TradeGoldBox);
        FocusedTextField = field;
    } else if (W.bagTab != TRADE_TAB_GOLD && isInputFocused(&TradeGoldBox)) {
        // Without this, digits typed after leaving the gold tab would still go to the hidden
        // field. The focus is moved only if this field holds it, so another input keeps its own.
        focusChatLine();
    }
    return 0;
}

int padControl(int controlIndex, unsigned bits)
{
    if (W.bagTab != TRADE_TAB_GOLD || !isActive(TRADE_C_BAG_PANEL))
        return 0;
    // The pad listens to the keyboard only while the hidden field has the focus, so digits typed
    // in the chat line do not change the amount.
    int options = NUMBER_PAD_OK_ALWAYS | (isInputFocused(&TradeGoldBox) ? NUMBER_PAD_KEYBOARD : 0);
    // The own gold is the upper limit for the amount, and a negative balance counts as 0.
    int result = runNumberPad(CurrentWindow, controlIndex, bits, PlayerRecord.gold < 0 ? 0 : PlayerRecord.gold,
                              WINDOW_DRAW_LAYER, PadHints, options, -1);
    // Only a real result is stored, so a later run without one does not wipe a result that
    // bagContent has not read yet.
    if (result != NUMBER_PAD_NONE)
        TradePadResult = result;
    return result != NUMBER_PAD_NONE;
}

// ------------------------------------------------------------ the generic panel

struct PanelContent {
    // The panel's corner on the screen, the window's position included.
    int x, y;
    // The input left for the content, after clicks on tabs and scroll arrows have been taken out.
    unsigned bits;
    // Copies taken before the content runs. Changing them does not switch the tab or scroll the
    // panel; that has to go through W.
    int tab, scroll;
    // Filled in by the content function and drawn by runTradePanel afterwards. tabValue is the
    // large number shown on the gold tab.
    int itemCount, petCount, gold, tabValue;
    int colour;
};

// What tells one panel from another. tab and scroll point into W, so runTradePanel can change the
// panel's stored state directly.
struct PanelParams {
    int panel;          // control index
    int which;          // PANEL_BAG, PANEL_OWN, PANEL_PARTNER
    uint8_t* tab;
    int* scroll;
    void (*content)(PanelContent& c);
};

// The right and lower edges are excluded, so a point on the border of two touching pet rows
// belongs to the lower row alone.
int pointIn(int px, int py, int x, int y, int w, int h)
{
    return px >= x && px < x + w && py >= y && py < y + h;
}

// Upper left corner of a cell in a grid five cells wide. Cell 7 is column 2 of row 1, which gives
// x + 13 + 100 and y + 26 + 52.
void cellCorner(int x, int y, int cell, int* cx, int* cy)
{
    *cx = x + 13 + 50 * (cell % 5);
    *cy = y + 26 + 52 * (cell / 5);
}

// The cells are 48 wide but 50 apart across and 52 apart down, so the mouse can stand between
// them; that gives -1, the same as outside the grid.
int cellAt(int x, int y, int px, int py)
{
    for (int cell = 0; cell < CELLS; ++cell) {
        int cx, cy;
        cellCorner(x, y, cell, &cx, &cy);
        if (pointIn(px, py, cx, cy, CELL, CELL))
            return cell;
    }
    return -1;
}

// Returns the row on screen, 0 to 2. Callers add the scroll offset to get the place in the list.
int petRowAt(int x, int y, int px, int py)
{
    for (int r = 0; r < PET_ROWS_SHOWN; ++r)
        if (pointIn(px, py, x + 11, y + PetRowY[r], 240, PET_ROW_HEIGHT))
            return r;
    return -1;
}

// Counts a drag held over the panel as well as the plain mouse, so cells light up as drop targets
// too.
int hovering(unsigned bits)
{
    return (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) != 0;
}

// The double click event belongs to the whole mouse and not to a control, so the hover test
// decides which panel it was meant for.
int doubleClick(unsigned bits)
{
    return (MouseState.events & MOUSE_LEFT_DOUBLE) && hovering(bits);
}

// Each panel remembers its own last cell, but popupPage is shared. Moving to another cell, or off
// the grid, starts the next popup at its first page.
void hoverPage(int* last, int hovered)
{
    if (hovered != *last)
        W.popupPage = 0;
    *last = hovered;
}

// Wraps to the first page: with three pages, 2 steps to 0. A page count of 0 or 1 stays at page 0.
void stepPage(int pageCount)
{
    int next = W.popupPage + 1;
    W.popupPage = next >= pageCount ? 0 : next;
}

// Replaces the hint set just before with the item's name when one of the two flags applies, and
// leaves that hint standing otherwise. The first case also needs a second name, although it shows
// the first; without one the second flag is still tried.
void itemHint(const char* name, const char* secondName, int flags)
{
    char hint[64];
    if (secondName[0] != '\0' && (flags & 0x100)) {
        snprintf(hint, sizeof hint, "%s[kok]", name);
        setHintText(hint);
    } else if (flags & 0x200) {
        snprintf(hint, sizeof hint, "%s[han]", secondName);
        setHintText(hint);
    }
}

// A panel's filled cell: the centre of its icon and the stack's count, for
// drawBagGrid.
int gridCell(int x, int y, int cell, int used, int count, int* iconX, int* iconY, int* shownCount)
{
    // An empty cell returns 0 and leaves the output values unset.
    if (!used)
        return 0;
    cellCorner(x, y, cell, iconX, iconY);
    *iconX += 24;
    *iconY += 25;
    *shownCount = count;
    return 1;
}

// Must run from a control handler, since it works on CurrentWindow. Scrolling, tab clicks and
// arrows come first so that the content already sees the new tab and offset in the same frame. The
// content then reports its counts and amounts, and the tabs, scroll parts and numbers are drawn
// from them. bits is a copy, so what is removed here stays set for the calling handler.
void runTradePanel(const PanelParams& p, unsigned bits)
{
    ControlInstance* self = &CurrentWindow->controls[p.panel];
    int x = CurrentWindow->x + self->x, y = CurrentWindow->y + self->y;
    ControlInstance* track = &CurrentWindow->controls[trackOf(p.panel)];
    // The wheel scrolls only on the pet tab, as the item tab shows its 20 cells at once.
    if (hovering(bits) && MouseState.wheel != 0 && *p.tab == TRADE_TAB_PETS)
        *p.scroll = scrollByWheel(track, *p.scroll, SCROLL_RANGE, MouseState.wheel);
    // While the thumb is being dragged, its place on the track decides the offset and replaces a
    // wheel step from the line above.
    if (track->data != nullptr && track->active == 1 && (((TrackerControlData*)track->data)->state & SCROLL_DRAGGING))
        *p.scroll = getScrollValue(track, SCROLL_RANGE);

    int mx = MouseState.x, my = MouseState.y;
    if ((bits & CONTROL_OVER) && (bits & CONTROL_LEFT_PRESS)) {
        // The tabs are 80 wide and 85 apart, so tab 1 covers x + 97 up to x + 176.
        for (int t = 0; t < 3; ++t)
            if (pointIn(mx, my, x + 12 + 85 * t, y + 240, 80, 15)) {
                // A click on the tab that is already open gets the refusal sound.
                sound(*p.tab == t ? TRADE_SOUND_REFUSED : TRADE_SOUND_CLICK);
                *p.tab = (uint8_t)t;
                // Lets the number pad's input follow the new tab: the focus goes to the hidden
                // field or back to the chat line.
                goldFieldControl(TRADE_C_GOLD_FIELD, CONTROL_LEFT_PRESS);
                // The click is used up, so the content does not take it for a press on an item.
                bits &= ~(unsigned)CONTROL_LEFT_PRESS;
            }
    }
    // The repeat bit keeps the list moving while an arrow is held down.
    if (*p.tab == TRADE_TAB_PETS && (bits & CONTROL_OVER) && (bits & (CONTROL_LEFT_PRESS | CONTROL_LEFT_REPEAT))) {
        int step = pointIn(mx, my, x + 252, y + 28, 11, 11) ? -1 : pointIn(mx, my, x + 252, y + 220, 11, 11) ? 1 : 0;
        if (step != 0) {
            int next = *p.scroll + step;
            // At offset 0 the upper arrow and at 2 the lower one are refused, so the offset stays
            // within 0 to SCROLL_RANGE.
            if (next >= 0 && next <= SCROLL_RANGE) {
                *p.scroll = next;
                placeThumb(p.panel, next);
                sound(TRADE_SOUND_CLICK);
            } else {
                sound(TRADE_SOUND_REFUSED);
            }
            bits &= ~(unsigned)(CONTROL_LEFT_PRESS | CONTROL_LEFT_REPEAT);
        }
    }

    // gold starts as the player's own gold. bagContent leaves it so, while the two offer panels
    // replace it with the offered amounts.
    PanelContent c{x, y, bits, *p.tab, *p.scroll, 0, 0, PlayerRecord.gold, 0, OPAQUE};
    p.content(c);

    for (int t = 0; t < 3; ++t) {
        int over = pointIn(mx, my, x + 12 + 85 * t, y + 240, 80, 15) && (bits & CONTROL_OVER);
        putSprite(x + 12 + 85 * t, y + 240, WINDOW_DRAW_LAYER,
                  TabPictures[t][*p.tab == t ? 1 : over ? 2 : 0], 0, nullptr);
    }
    // Read again through the pointer and not from c.tab, because a drop handled in ownContent may
    // just have switched the tab.
    int pets = *p.tab == TRADE_TAB_PETS;
    setActive(trackOf(p.panel), pets);
    setActive(p.panel - 2, pets);
    if (pets) {
        putSprite(x + 252, y + 37, WINDOW_DRAW_LAYER, TRACK_PICTURE, 0, nullptr);
        putSprite(x + 252, y + 28, WINDOW_DRAW_LAYER, ARROW_UP, 0, nullptr);
        putSprite(x + 252, y + 220, WINDOW_DRAW_LAYER, ARROW_DOWN, 0, nullptr);
    }
    if (*p.tab == TRADE_TAB_GOLD) {
        static char tabValue[3][16];
        // One buffer per panel, as with CountTexts, so two panels on the gold tab do not share a
        // text.
        snprintf(tabValue[p.which], sizeof tabValue[p.which], "%9d", c.tabValue);
        drawDigitText(x + 179, y + 88, tabValue[p.which], DIGIT_FONT, 0, DIGIT_RIGHT_ALIGNED, WINDOW_DRAW_LAYER);
    }
    snprintf(CountTexts[p.which][0], 16, "%3d", c.itemCount);
    snprintf(CountTexts[p.which][1], 16, "%3d", c.petCount);
    snprintf(CountTexts[p.which][2], 16, "%10d", c.gold);
    drawDigitText(x + 71, y + 258, CountTexts[p.which][0], DIGIT_FONT, 0, DIGIT_RIGHT_ALIGNED, WINDOW_DRAW_LAYER);
    drawDigitText(x + 156, y + 258, CountTexts[p.which][1], DIGIT_FONT, 0, DIGIT_RIGHT_ALIGNED, WINDOW_DRAW_LAYER);
    drawDigitText(x + 241, y + 258, CountTexts[p.which][2], DIGIT_FONT, 0, DIGIT_RIGHT_ALIGNED, WINDOW_DRAW_LAYER);
    setControlGraphic(self, PanelPictures[p.which][*p.tab]);
    // A confirmed side's panel shows at half its alpha.
    int halved = (p.which == PANEL_OWN && T.ownState == 2) || (p.which == PANEL_PARTNER && T.partnerState == 2);
    // Halves the alpha already there, 255 to 127. windowUpdate has to restore it before the next
    // run, or it would go on to 63, 31 and so on down to invisible.
    if (halved && self->data != nullptr) {
        ImageControlData* d = (ImageControlData*)self->data;
        unsigned alpha = ((unsigned)d->colour >> 24) / 2;
        d->colour = (int)((alpha << 24) | ((unsigned)d->colour & 0xFFFFFFu));
    }
}

// ------------------------------------------------------------ bag panel

void bagContent(PanelContent& c)
{
    unsigned bits = c.bits;
    // Not just the movement: slideStep is also nonzero while the offer stands shown in step 3. It
    // is 0 only in the editing layout.
    int sliding = W.slideStep != 0;
    // Nothing is dropped or picked up while the offer is shown or sliding.
    if (sliding && (bits & CONTROL_DROP)) {
        endDrag();
        // Only the local copy changes. The branches below then see no drop, and the drag has
        // already been ended.
        bits &= ~(unsigned)CONTROL_DROP;
    }
    // The own side's rows follow the bag slots, so this counts the items in the whole bag and not
    // just the offered ones.
    for (int r = 0; r < TRADE_ITEM_ROWS; ++r)
        c.itemCount += TradeItems[TRADE_OWN][r].used != 0;
    for (int r = 0; r < TRADE_PET_ROWS; ++r)
        c.petCount += TradePets[TRADE_OWN][r].used != 0;
    int mx = MouseState.x, my = MouseState.y;
    if (hovering(bits))
        W.hoverPanel = PANEL_BAG;
    if (c.tab == TRADE_TAB_ITEMS) {
        int cell = hovering(bits) ? cellAt(c.x, c.y, mx, my) : -1;
        int slot = cell >= 0 ? TRADE_BAG_FIRST_SLOT + cell : -1;
        // A busy slot is treated as if the mouse were on no cell, with no hint, popup or drag. An
        // offered slot is exempt, so its item can still be looked at.
        if (slot >= 0 && busy(slot) && !offered(slot))
            cell = -1, slot = -1;
        hoverPage(&W.lastHoverBag, cell);
        if ((bits & CONTROL_DROP) && getDragKind() == DRAG_KIND_ITEM) {
            // Uses the place of the drop, which need not be where the mouse stands now.
            int target = cellAt(c.x, c.y, getDropX(), getDropY());
            int from = getDragValue();
            // A drop on a busy cell, on the item's own cell or between the cells moves nothing.
            // The drag ends either way.
            if (target >= 0 && !busy(TRADE_BAG_FIRST_SLOT + target) && from != TRADE_BAG_FIRST_SLOT + target)
                requestItemMove(WINDOW_TRADE_WINDOW, TRADE_C_BAG_PANEL, from, TRADE_BAG_FIRST_SLOT + target);
            endDrag();
        }
        // The first click of a double click picked the item up; the second
        // dropped it on its own cell.
        if (slot >= 0 && ItemRecord[slot].used && doubleClick(bits)) {
            endDrag();
            // While the offer is shown or sliding nothing is placed: the
            // partner has already been sent this offer.
            if (sliding || !tradeable(slot) || offered(slot)) {
                sound(TRADE_SOUND_REFUSED);
            } else {
                offerItem(slot);
                W.ownTab = TRADE_TAB_ITEMS;
            }
        } else if (slot >= 0 && ItemRecord[slot].used && (bits & CONTROL_OVER)) {
            setHintText(!tradeable(slot) ? BIG5("此物品無法交易。")
                                         : offered(slot) ? "" : BIG5("用鼠標拖放的方式登記此次物品交易。"));
            itemHint(ItemRecord[slot].name, ItemRecord[slot].secondName, ItemRecord[slot].flags);
            // Bag slots are used as they are, below 100. The other kinds of popup add an offset,
            // which windowDraw takes off again.
            W.popupKey = slot;
            // An offered item cannot be picked up here, because the offer refers to it by its
            // slot.
            if ((bits & CONTROL_LEFT_PRESS) && !offered(slot) && !sliding) {
                startItemDrag(slot, 1);
                sound(TRADE_SOUND_CLICK);
            } else if (bits & CONTROL_RIGHT_PRESS) {
                stepPage(ItemRecord[slot].pageCount);
            }
        }
        if (cell >= 0) {
            int cx, cy;
            cellCorner(c.x, c.y, cell, &cx, &cy);
            putBox(cx, cy, cx + CELL, cy + CELL, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        }
        // The first function says whether a cell is filled and where its icon's centre lies; the
        // second draws a filled cell around that centre.
        drawBagGrid(
            CELLS,
            [&](int k, int* x, int* y, int* count) {
                const ItemRecordData& item = ItemRecord[TRADE_BAG_FIRST_SLOT + k];
                return gridCell(c.x, c.y, k, item.used, item.count, x, y, count);
            },
            [&](int k, int mx0, int my0) {
                int s = TRADE_BAG_FIRST_SLOT + k;
                const ItemRecordData& item = ItemRecord[s];
                // Goes back from the icon's centre to the cell's corner, undoing the 24 and 25
                // that gridCell added.
                int cx = mx0 - 24, cy = my0 - 25;
                DrawParams half;
                memset(&half, 0, sizeof half);
                half.colour = (int)0x80FFFFFFu;
                // The source box needs the window test as well, because a drag with the same slot
                // number may have been started from another window.
                if (getDragKind() == DRAG_KIND_ITEM && getDragValue() == s &&
                    getDragSourceWindow() == WINDOW_TRADE_WINDOW)
                    putBox(cx + 2, cy + 2, cx + CELL - 2, cy + CELL - 2, WINDOW_DRAW_LAYER, SOURCE_BOX_COLOUR, 0);
                if (offered(s))
                    putBox(mx0 - 21, my0 - 21, mx0 + 21, my0 + 21, WINDOW_DRAW_LAYER, OFFERED_BOX_COLOUR, 0);
                else if (busy(s))
                    putBox(mx0 - 24, my0 - 24, mx0 + 24, my0 + 24, WINDOW_DRAW_LAYER, BUSY_BOX_COLOUR, 0);
                if (!(item.flags & TRADE_ITEM_TRADEABLE))
                    putSprite(mx0, my0, WINDOW_DRAW_LAYER, NOT_TRADEABLE_MARK, 0, nullptr);
                putSprite(mx0, my0, WINDOW_DRAW_LAYER, item.graphic, 0, busy(s) || offered(s) ? &half : nullptr);
            });
    } else if (c.tab == TRADE_TAB_PETS) {
        int row = hovering(bits) ? petRowAt(c.x, c.y, mx, my) : -1;
        // The rows follow the display order of the pets, so petAtOrder turns a list place into a
        // pet number before records or marks are read.
        int pet = row >= 0 ? petAtOrder(c.scroll + row) : -1;
        if ((bits & CONTROL_DROP) && getDragKind() == DRAG_KIND_PET) {
            int target = petRowAt(c.x, c.y, getDropX(), getDropY());
            int targetPet = target >= 0 ? petAtOrder(c.scroll + target) : -1;
            // A pet on offer is not a valid target, since the offer holds it by number and a move
            // would put another pet in its place.
            if (targetPet >= 0 && !petOffered(targetPet))
                requestPetMove(WINDOW_TRADE_WINDOW, TRADE_C_BAG_PANEL, getDragValue(), targetPet);
            endDrag();
        }
        if (petPresent(pet) && doubleClick(bits)) {
            endDrag();
            // offerPet does the placing as part of the test, and it runs only when the two checks
            // before it have passed.
            if (sliding || petOffered(pet) || !offerPet(pet))
                sound(TRADE_SOUND_REFUSED);
            else
                W.ownTab = TRADE_TAB_PETS;
        } else if (petPresent(pet) && (bits & CONTROL_OVER)) {
            setHintText(BIG5("用鼠標拖放的方式登記此次寵物交易。"));
            // Own pets use the keys from 300 up, so that they do not collide with item slots.
            W.popupKey = pet + 300;
            if ((bits & CONTROL_LEFT_PRESS) && !petOffered(pet) && !sliding) {
                startPetDrag(pet, PET_DRAG_FROM_BANK);
                sound(TRADE_SOUND_CLICK);
            }
        }
        for (int r = 0; r < PET_ROWS_SHOWN; ++r) {
            int shown = petAtOrder(c.scroll + r);
            int ry = c.y + PetRowY[r];
            if (petPresent(shown)) {
                drawPetRow(c.x + 11, ry, shown, CONTROL_TEXT_RUN);
                if (petOffered(shown))
                    putBox(c.x + 13, ry + 2, c.x + 249, ry + 67, WINDOW_DRAW_LAYER, OFFERED_BOX_COLOUR, 0);
            }
            // Drawn for empty rows too, so the three frames stay visible with fewer pets.
            putSprite(c.x + 131, ry + 35, WINDOW_DRAW_LAYER, ROW_PICTURE, 0, nullptr);
        }
    } else {
        ControlInstance* pad = &CurrentWindow->controls[TRADE_C_PAD];
        // OK turns the pad's amount into the offered gold, clears the pad and brings up the gold
        // tab of the own offer. Until then the amount shows on the bag side alone.
        if (TradePadResult == NUMBER_PAD_OK) {
            T.ownGold = pad->value;
            pad->value = 0;
            W.ownTab = TRADE_TAB_GOLD;
        }
        c.tabValue = pad->value;
    }
    // Cleared on the other tabs as well, so an old OK is not applied when the gold tab is opened
    // later.
    TradePadResult = NUMBER_PAD_NONE;
}

int bagPanelControl(int controlIndex, unsigned bits)
{
    // The pad's area lies over the bag panel, so it may take input only while the gold tab is
    // open.
    setActive(TRADE_C_PAD, W.bagTab == TRADE_TAB_GOLD);
    runTradePanel({controlIndex, PANEL_BAG, &W.bagTab, &W.bagScroll, bagContent}, bits);
    // Tests the bits as they came in, so a click on a tab or arrow is reported too, although
    // runTradePanel removed it from its own copy.
    return (bits & (CONTROL_LEFT_PRESS | CONTROL_DROP)) != 0;
}

// ------------------------------------------------------------ own offer panel

void ownContent(PanelContent& c)
{
    unsigned bits = c.bits;
    int sliding = W.slideStep != 0;
    if (sliding && (bits & CONTROL_DROP)) {
        endDrag();
        bits &= ~(unsigned)CONTROL_DROP;
    }
    // An item that lost its tradeable flag leaves the offer.
    for (int p = 0; p < TRADE_ITEM_ROWS; ++p)
        if (TradeItemSlotMap[p] >= 0 && !tradeable(TradeItemSlotMap[p]))
            releaseTradeItemSlot(p);
    // Counted after the release above, so a withdrawn item is gone from the number in the same
    // frame.
    for (int p = 0; p < TRADE_ITEM_ROWS; ++p)
        c.itemCount += TradeItemSlotMap[p] >= 0;
    for (int p = 0; p < TRADE_PET_ROWS; ++p)
        c.petCount += TradePetSlotMap[p] >= 0;
    c.gold = T.ownGold;
    c.tabValue = T.ownGold;
    int mx = MouseState.x, my = MouseState.y;
    if (hovering(bits))
        W.hoverPanel = PANEL_OWN;
    // Read once before a branch ends the drag, since the drop handling and the grid's source box
    // both work with these values. For a bag item the value is a slot, for an offered one a
    // position.
    int kind = getDragKind();
    int value = getDragValue();
    // A bag item or own pet dropped on a tab that does not list it goes to
    // the first free position and that tab shows.
    if (bits & CONTROL_DROP) {
        if (kind == DRAG_KIND_ITEM && c.tab != TRADE_TAB_ITEMS && classifyItemSlot(value) == ITEM_SLOT_BAG &&
            tradeable(value)) {
            if (offerItem(value))
                W.ownTab = TRADE_TAB_ITEMS;
            endDrag();
            // The tab may have changed and c.tab is out of date, so the old tab's content is
            // skipped for this frame.
            return;
        }
        if (kind == DRAG_KIND_PET && c.tab != TRADE_TAB_PETS && classifyPetSlot(value) == PET_SLOT_OWN) {
            if (offerPet(value))
                W.ownTab = TRADE_TAB_PETS;
            endDrag();
            return;
        }
    }
    if ((bits & CONTROL_DRAG_OVER) && !sliding)
        putBox(c.x, c.y, c.x + 273, c.y + 280, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
    if (c.tab == TRADE_TAB_ITEMS) {
        int cell = hovering(bits) ? cellAt(c.x, c.y, mx, my) : -1;
        hoverPage(&W.lastHoverOwn, cell);
        // An empty position gives -1. The hint and drag branch below tests for that before it
        // reads the item record.
        int slot = cell >= 0 ? TradeItemSlotMap[cell] : -1;
        if (bits & CONTROL_DROP) {
            int target = cellAt(c.x, c.y, getDropX(), getDropY());
            // An item on offer already is not placed at a second position.
            if (target >= 0 && kind == DRAG_KIND_ITEM && classifyItemSlot(value) == ITEM_SLOT_BAG && tradeable(value) &&
                !offered(value)) {
                // An item already at the target position leaves the offer first, and the dropped
                // one then takes its place.
                releaseTradeItemSlot(target);
                assignTradeItemSlot(target, value);
            } else if (target >= 0 && kind == TRADE_DRAG_OFFERED_ITEM) {
                // Here value is an offer position, as set by startOfferedItemDrag, so two
                // positions change places and the bag slots stay as they are.
                swapTradeItemSlots(value, target);
            }
            endDrag();
        }
        if (cell >= 0 && doubleClick(bits)) {
            endDrag();
            // A double click withdraws the item. A negative result means the position held
            // nothing, and that is refused with the sound.
            if (sliding || releaseTradeItemSlot(cell) < 0)
                sound(TRADE_SOUND_REFUSED);
        } else if (slot >= 0 && (bits & CONTROL_OVER)) {
            setHintText(BIG5("用鼠標拖放的方式取消此次物品交易。"));
            itemHint(ItemRecord[slot].name, ItemRecord[slot].secondName, ItemRecord[slot].flags);
            W.popupKey = slot;
            if ((bits & CONTROL_LEFT_PRESS) && !sliding) {
                // Passes the position and not the bag slot, because the drag functions and the
                // swap above work on positions.
                startOfferedItemDrag(cell);
                sound(TRADE_SOUND_CLICK);
            } else if (bits & CONTROL_RIGHT_PRESS) {
                stepPage(ItemRecord[slot].pageCount);
            }
        }
        if (cell >= 0) {
            int cx, cy;
            cellCorner(c.x, c.y, cell, &cx, &cy);
            putBox(cx, cy, cx + CELL, cy + CELL, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        }
        drawBagGrid(
            TRADE_ITEM_ROWS,
            [&](int p, int* x, int* y, int* count) {
                int s = TradeItemSlotMap[p];
                // The test for a free position comes first, so a negative slot is not used as an
                // index.
                return s >= 0 && gridCell(c.x, c.y, p, ItemRecord[s].used, ItemRecord[s].count, x, y, count);
            },
            [&](int p, int mx0, int my0) {
                int cx = mx0 - 24, cy = my0 - 25;
                if (kind == TRADE_DRAG_OFFERED_ITEM && value == p)
                    putBox(cx + 2, cy + 2, cx + CELL - 2, cy + CELL - 2, WINDOW_DRAW_LAYER, SOURCE_BOX_COLOUR, 0);
                putSprite(mx0, my0, WINDOW_DRAW_LAYER, ItemRecord[TradeItemSlotMap[p]].graphic, 0, nullptr);
            });
    } else if (c.tab == TRADE_TAB_PETS) {
        int row = hovering(bits) ? petRowAt(c.x, c.y, mx, my) : -1;
        // A place in the offer and not a pet number; getTradePetSlot gives the pet that stands
        // there.
        int position = row >= 0 ? c.scroll + row : -1;
        int pet = position >= 0 ? getTradePetSlot(position) : -1;
        if (bits & CONTROL_DROP) {
            int target = petRowAt(c.x, c.y, getDropX(), getDropY());
            int targetPosition = target >= 0 ? c.scroll + target : -1;
            if (targetPosition >= 0 && kind == DRAG_KIND_PET && classifyPetSlot(value) == PET_SLOT_OWN &&
                !petOffered(value)) {
                // As with items, the pet at the target position leaves the offer before the
                // dropped one takes it.
                releaseTradePetSlot(targetPosition);
                assignTradePetSlot(targetPosition, value);
            } else if (targetPosition >= 0 && kind == TRADE_DRAG_OFFERED_PET) {
                swapTradePetSlots(value, targetPosition);
            }
            endDrag();
        }
        if (position >= 0 && doubleClick(bits)) {
            endDrag();
            // A position without a pet gives a negative result and the refusal sound.
            if (sliding || releaseTradePetSlot(position) < 0)
                sound(TRADE_SOUND_REFUSED);
        } else if (pet >= 0 && (bits & CONTROL_OVER)) {
            setHintText(BIG5("用鼠標拖放方式取消此次寵物交易。"));
            W.popupKey = pet + 300;
            if ((bits & CONTROL_LEFT_PRESS) && !sliding) {
                startOfferedPetDrag(position);
                sound(TRADE_SOUND_CLICK);
            }
        }
        for (int r = 0; r < PET_ROWS_SHOWN; ++r) {
            int shown = getTradePetSlot(c.scroll + r);
            int ry = c.y + PetRowY[r];
            if (petPresent(shown))
                drawPetRow(c.x + 11, ry, shown, CONTROL_TEXT_RUN);
            putSprite(c.x + 131, ry + 35, WINDOW_DRAW_LAYER, ROW_PICTURE, 0, nullptr);
        }
    }
}

int ownOfferPanelControl(int controlIndex, unsigned bits)
{
    runTradePanel({controlIndex, PANEL_OWN, &W.ownTab, &W.ownScroll, ownContent}, bits);
    return (bits & (CONTROL_LEFT_PRESS | CONTROL_DROP)) != 0;
}

// ------------------------------------------------------------ partner panel

void partnerContent(PanelContent& c)
{
    // The panel only shows what the partner's rows hold. It starts no drags and takes no drops,
    // and its changes are limited to hover and popup state.
    for (int r = 0; r < TRADE_ITEM_ROWS; ++r)
        c.itemCount += TradeItems[TRADE_PARTNER][r].used != 0;
    for (int r = 0; r < TRADE_PET_ROWS; ++r)
        c.petCount += TradePets[TRADE_PARTNER][r].used != 0;
    c.gold = T.partnerGold;
    c.tabValue = T.partnerGold;
    int mx = MouseState.x, my = MouseState.y;
    if (hovering(c.bits))
        W.hoverPanel = PANEL_PARTNER;
    if (c.tab == TRADE_TAB_ITEMS) {
        // Tests the plain mouse alone, because nothing can be dropped here and a drag should not
        // light up the cells.
        int cell = (c.bits & CONTROL_OVER) ? cellAt(c.x, c.y, mx, my) : -1;
        hoverPage(&W.lastHoverPartner, cell);
        if (cell >= 0) {
            int cx, cy;
            cellCorner(c.x, c.y, cell, &cx, &cy);
            putBox(cx, cy - 1, cx + CELL, cy + CELL - 1, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
            const TradeItemRecord& row = TradeItems[TRADE_PARTNER][cell];
            if (row.used) {
                setHintText(BIG5("以此物品向對方提出交易。"));
                itemHint(row.name, row.secondName, row.flags);
                // Keys from 200 up stand for the partner's item rows, which are not slots of the
                // own item table.
                W.popupKey = cell + 200;
                if (c.bits & CONTROL_RIGHT_PRESS)
                    stepPage(row.pageCount);
            }
        }
        drawBagGrid(
            TRADE_ITEM_ROWS,
            [&](int r, int* x, int* y, int* count) {
                const TradeItemRecord& row = TradeItems[TRADE_PARTNER][r];
                return gridCell(c.x, c.y, r, row.used, row.count, x, y, count);
            },
            [](int r, int x, int y) {
                putSprite(x, y, WINDOW_DRAW_LAYER, TradeItems[TRADE_PARTNER][r].graphic, 0, nullptr);
            });
    } else if (c.tab == TRADE_TAB_PETS) {
        int row = (c.bits & CONTROL_OVER) ? petRowAt(c.x, c.y, mx, my) : -1;
        int pet = row >= 0 ? c.scroll + row : -1;
        // The range test comes before the read, as scroll plus row is not limited to the partner's
        // rows by itself.
        if (pet >= 0 && pet < TRADE_PET_ROWS && TradePets[TRADE_PARTNER][pet].used) {
            setHintText(BIG5("以此寵物向對方提出交易。"));
            W.popupKey = pet + 500;
        }
        for (int r = 0; r < PET_ROWS_SHOWN; ++r)
            drawTradePetRow(c.x + 11, c.y + PetRowY[r], TRADE_PARTNER, c.scroll + r, CONTROL_TEXT_RUN);
    }
}

int partnerPanelControl(int controlIndex, unsigned bits)
{
    runTradePanel({controlIndex, PANEL_PARTNER, &W.partnerTab, &W.partnerScroll, partnerContent}, bits);
    return 0;
}

// ------------------------------------------------------------ window handlers

void setLayout(int editing)
{
    // The show button covers x 476 to 524 and the other two 446 to 494 and 502 to 550, so they
    // overlap and must not be active together.
    setActive(TRADE_C_SHOW, editing);
    setActive(TRADE_C_CONFIRM, !editing);
    setActive(TRADE_C_RETRACT, !editing);
}

// Puts the window into its editing layout, whatever state the last trade left behind. It sets both
// trade states, the panels, the scroll offsets with their thumbs and the hover memory.
// windowUpdate calls it when its argument is -1, before it runs slide().
void openLayout(void)
{
    T.partnerState = 0;
    T.ownState = 0;
    W.slideStep = 0;
    W.slideSpeed = TRADE_SLIDE_SPEED;
    setTradePanelPosition(TRADE_C_OWN_PANEL, TRADE_PANEL_LEFT_X, TRADE_PANEL_Y);
    setTradePanelActive(TRADE_C_OWN_PANEL, 1);
    setTradePanelPosition(TRADE_C_BAG_PANEL, TRADE_PANEL_RIGHT_X, TRADE_PANEL_Y);
    setTradePanelActive(TRADE_C_BAG_PANEL, 1);
    // The partner's panel shares the left place with the own offer. It waits there switched off
    // until the slide uncovers it.
    setTradePanelPosition(TRADE_C_PARTNER_PANEL, TRADE_PANEL_LEFT_X, TRADE_PANEL_Y);
    setTradePanelActive(TRADE_C_PARTNER_PANEL, 0);
    for (int panel : {TRADE_C_OWN_PANEL, TRADE_C_BAG_PANEL, TRADE_C_PARTNER_PANEL})
        setTradePanelColour(panel, OPAQUE);
    setLayout(1);
    W.hoverPanel = 255;
    W.bagTab = 0;
    W.ownTab = 0;
    W.bagScroll = W.ownScroll = W.partnerScroll = 0;
    for (int panel : {TRADE_C_OWN_PANEL, TRADE_C_BAG_PANEL, TRADE_C_PARTNER_PANEL})
        placeThumb(panel, 0);
    W.popupKey = -1;
    W.popupPage = 0;
    W.lastHoverBag = W.lastHoverOwn = W.lastHoverPartner = -1;
    // Starts with an empty offer, so slots from an earlier trade cannot appear in the new one.
    clearTradeSlotMaps();
    char text[64];
    // The partner's name is padded on the left and the own name further down on the right, so both
    // stand against the mark between them.
    snprintf(text, sizeof text, "%16s", T.partnerName);
    setControlText(control(TRADE_C_PARTNER_NAME), text, 0);
    setControlText(control(TRADE_C_MARK), "\xA2\xA2", 0);
    snprintf(text, sizeof text, "%-16s", PlayerRecord.name);
    setControlText(control(TRADE_C_OWN_NAME), text, 0);
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
}

// Moves the own offer between the left and right place, one step per update. The order of the
// steps is 0 (editing), 1 (moving right), 3 (shown), 2 (moving left) and 0 again. A slide that has
// begun runs to its end, and a change of ownState in the meantime takes effect in step 3 or 0.
void slide(void)
{
    ControlInstance* own = control(TRADE_C_OWN_PANEL);
    if (own == nullptr)
        return;
    switch (W.slideStep) {
    case 0:
        if (T.ownState >= 1) {
            W.slideStep = 1;
            setTradePanelPosition(TRADE_C_PARTNER_PANEL, TRADE_PANEL_LEFT_X, TRADE_PANEL_Y);
            setTradePanelActive(TRADE_C_PARTNER_PANEL, 1);
            // Starts fully transparent and gains 10 in each frame of step 1.
            setPanelAlpha(TRADE_C_PARTNER_PANEL, 0);
            W.slideSpeed = TRADE_SLIDE_SPEED;
        }
        break;
    case 1:
        // The speed drops by 1 per frame, so speeds S, S-1 down to 1 must add up to the distance,
        // or the panel stands still short of its goal and the step does not end. For the 282
        // between the table's 15 and 297, a start speed of 24 (sum 300) is enough and 23 (sum 276)
        // is not.
        if (own->x + W.slideSpeed < TRADE_PANEL_RIGHT_X) {
            setTradePanelPosition(TRADE_C_OWN_PANEL, own->x + W.slideSpeed, TRADE_PANEL_Y);
            if (W.slideSpeed > 0)
                --W.slideSpeed;
            setPanelAlpha(TRADE_C_BAG_PANEL, panelAlpha(TRADE_C_BAG_PANEL) - 10);
            setPanelAlpha(TRADE_C_PARTNER_PANEL, panelAlpha(TRADE_C_PARTNER_PANEL) + 10);
        } else {
            // Sets the exact end values, because neither the fade in steps of 10 nor the shrinking
            // speed needs to land on them.
            setTradePanelColour(TRADE_C_PARTNER_PANEL, OPAQUE);
            setTradePanelPosition(TRADE_C_OWN_PANEL, TRADE_PANEL_RIGHT_X, TRADE_PANEL_Y);
            // The faded bag panel is switched off, so that it cannot take clicks meant for the own
            // offer now in its place.
            setTradePanelActive(TRADE_C_BAG_PANEL, 0);
            setLayout(0);
            W.slideStep = 3;
        }
        break;
    case 3:
        // Reached when the retract or confirm button has set ownState back to 0.
        if (T.ownState <= 0) {
            W.slideStep = 2;
            setTradePanelPosition(TRADE_C_BAG_PANEL, TRADE_PANEL_RIGHT_X, TRADE_PANEL_Y);
            setTradePanelActive(TRADE_C_BAG_PANEL, 1);
            // The bag comes back transparent and fades in while the own offer moves away from it.
            setPanelAlpha(TRADE_C_BAG_PANEL, 0);
            W.slideSpeed = TRADE_SLIDE_SPEED;
        }
        break;
    case 2:
        if (own->x - W.slideSpeed > TRADE_PANEL_LEFT_X) {
            setTradePanelPosition(TRADE_C_OWN_PANEL, own->x - W.slideSpeed, TRADE_PANEL_Y);
            if (W.slideSpeed > 0)
                --W.slideSpeed;
            setPanelAlpha(TRADE_C_BAG_PANEL, panelAlpha(TRADE_C_BAG_PANEL) + 10);
            setPanelAlpha(TRADE_C_PARTNER_PANEL, panelAlpha(TRADE_C_PARTNER_PANEL) - 10);
        } else {
            // The mirror of the end of step 1: exact values, the partner's panel off and the
            // editing buttons on.
            setTradePanelColour(TRADE_C_BAG_PANEL, OPAQUE);
            setTradePanelPosition(TRADE_C_OWN_PANEL, TRADE_PANEL_LEFT_X, TRADE_PANEL_Y);
            setTradePanelActive(TRADE_C_PARTNER_PANEL, 0);
            setLayout(1);
            W.slideStep = 0;
        }
        break;
    default:
        W.slideStep = 0;
        break;
    }
}

int windowUpdate(int arg)
{
    // An argument of -1 marks the call on opening.
    if (arg == -1)
        openLayout();
    // Both reasons close the window through the normal request, so windowClose does the tidying
    // up.
    if (hasWalkedAway(1, 1) || T.endedByServer) {
        requestWindowClose(WINDOW_TRADE_WINDOW);
        sound(TRADE_SOUND_CLOSE);
    }
    slide();
    // The panels undo last frame's half alpha before they draw again.
    for (int panel : {TRADE_C_OWN_PANEL, TRADE_C_PARTNER_PANEL})
        if (W.slideStep == 0 || W.slideStep == 3)
            setTradePanelColour(panel, panel == TRADE_C_PARTNER_PANEL && W.slideStep == 0 ? 0x00FFFFFF : OPAQUE);
    // Cleared on each update, so a popup disappears as soon as no panel claims the mouse.
    W.popupKey = -1;
    return 1;
}

int windowDraw(int)
{
    // The pet details go to the half of the screen away from the mouse, so they do not cover the
    // row being pointed at.
    int x = MouseState.x >= 320 ? 0 : POPUP_RIGHT_X;
    int key = W.popupKey;
    // The key's range tells what it stands for: below 100 an own item slot, 200 a partner's item
    // row, 300 an own pet, 500 a partner's pet. Key 203 is thus the partner's row 3. Other values,
    // such as -1, show nothing.
    if (key >= 0 && key < 100)
        showItemInfo(key, W.popupPage);
    else if (key >= 200 && key < 300)
        showTradeItemInfo(TRADE_PARTNER, key - 200, W.popupPage);
    else if (key >= 300 && key < 400)
        drawOwnPetDetail(x, 0, key - 300);
    else if (key >= 500 && key < 600)
        drawTradePetDetail(x, 0, TRADE_PARTNER, key - 500);
    drawControls();
    return 1;
}

int windowClose(void)
{
    // An amount dialog opened by this window must not outlive it.
    if (isAmountDialogOwnedBy(WINDOW_TRADE_WINDOW, amountDialogState()->ownerControl))
        closeAmountDialog();
    // When the server ended the trade itself, it is not told again.
    if (!T.endedByServer)
        sendTROC(Connection.socket, 0);
    releaseWholeOffer();
    // Otherwise typing would go on into a field whose window is gone.
    if (isInputFocused(&TradeGoldBox))
        focusChatLine();
    sound(TRADE_SOUND_CLOSE);
    // Has to be reset, as windowUpdate would close the next trade window at once if it were still
    // set.
    T.endedByServer = 0;
    return 1;
}

} // namespace

const WindowDef TradeWindowRow = {
    0, WINDOW_LAYER_WINDOW, 20, 25, 567, 339, TRADE_CONTROL_COUNT, TradeControls, windowUpdate, windowDraw, windowClose,
};

// Writes one pair per filled position, the slot or pet first and the position second. With bag
// slot 9 at position 0 and slot 12 at position 3, the item list gets 9|0 and 12|3. Free positions
// are skipped. Both buffers must hold TRADE_TEXT_MAX + 1 bytes.
void buildTradeOfferTexts(char* items, char* pets)
{
    // Whole pairs only, within the buffer: a text that outgrew it would end
    // before the first pair that does not fit.
    static const WindowReplyRow Pairs = {"%d|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_AS_FORMATTED,
                                         TRADE_TEXT_MAX};
    auto join = [](char* out, const int8_t* map, int count) {
        WindowReplyList list;
        startWindowReplyList(&list, Pairs, out, TRADE_TEXT_MAX + 1);
        for (int p = 0; p < count; ++p)
            if (map[p] >= 0)
                addWindowReplyRecord(&list, {map[p], p});
    };
    join(items, TradeItemSlotMap, TRADE_ITEM_ROWS);
    join(pets, TradePetSlotMap, TRADE_PET_ROWS);
}

// row is the place in the side's list with the scroll offset already added. Rows out of range or
// empty get the frame picture alone, so callers can pass a scrolled row without checking it.
void drawTradePetRow(int x, int y, int side, int row, int textRun)
{
    // The partner's row picture stands at the row's corner, as the bank's
    // rows show theirs.
    putSprite(x, y, WINDOW_DRAW_LAYER, ROW_PICTURE, 0, nullptr);
    if (side < 0 || side >= TRADE_SIDES || row < 0 || row >= TRADE_PET_ROWS || !TradePets[side][row].used)
        return;
    const TradePetRecord& p = TradePets[side][row];
    char t[32];
    // Offsets are counted from the row's corner.
    auto put = [&](int dx, int dy, const char* s) {
        drawColourText(x + dx, y + dy, textRun, ROW_FONT, ROW_COLOUR, s, 0, 0);
    };
    put(45, 5, p.name);
    snprintf(t, sizeof t, "%3d", p.level);
    put(35, 22, t);
    // The race indexes a table of names, so a value outside it leaves the place blank.
    if (p.race >= 0 && p.race < PET_RACE_COUNT)
        put(100, 22, petRaceName(p.race));
    snprintf(t, sizeof t, "%4d", p.lpMax);
    put(210, 5, t);
    snprintf(t, sizeof t, "%4d", p.fpMax);
    put(210, 22, t);
    // Two lines of three numbers. The first TRADE_PET_VALUES places show the row values and what
    // is left shows the loyalty.
    const int sx[6] = {95, 155, 215, 95, 155, 215}, sy[6] = {40, 40, 40, 55, 55, 55};
    for (int i = 0; i < 6; ++i) {
        snprintf(t, sizeof t, "%3d", i < TRADE_PET_VALUES ? p.rowValues[i] : p.loyalty);
        put(sx[i], sy[i], t);
    }
    snprintf(t, sizeof t, "%2d", p.extra);
    put(45, 55, t);
}

// ------------------------------------------------------------ offered drags

namespace {

// The shared body of the two offered drags: a gone position clears the
// drag, a left press drops it where the mouse is, a right press cancels;
// dropped outside every window or absorbed, the position leaves the offer.
int offeredDrag(int event, unsigned mouseBits, int position, int kind, DragCallback self)
{
    int pet = kind == TRADE_DRAG_OFFERED_PET;
    // Looked up again on each call, because the position may be emptied while the drag is under
    // way, for example when ownContent withdraws the item.
    int thing = pet ? getTradePetSlot(position) : getTradeItemSlot(position);
    if (event == DRAG_EVENT_OUTSIDE || event == DRAG_EVENT_ABSORBED) {
        if (pet)
            releaseTradePetSlot(position);
        else
            releaseTradeItemSlot(position);
        return 0;
    }
    if (event != DRAG_EVENT_MOVE)
        return 0;
    int present = pet ? petPresent(thing) : thing >= 0 && ItemRecord[thing].used;
    // The negative test also guards the item drawing below, which uses thing as an index.
    if (thing < 0 || !present) {
        clearDrag();
        return 0;
    }
    if (mouseBits & CONTROL_LEFT_PRESS) {
        // Ends the carrying first and then drops with the same kind and position, so the panel
        // under the mouse gets them in its drop handling.
        clearDrag();
        dropDragAt(kind, position, MouseState.x, MouseState.y, self);
        return 0;
    }
    if (mouseBits & CONTROL_RIGHT_PRESS) {
        cancelDrag();
        return 0;
    }
    requestCursor(1, 0);
    if (pet) {
        // Half of the 240 by 69 row is taken off, so that the row is centred on the mouse.
        drawPetRow(MouseState.x - 120, MouseState.y - 35, thing, CONTROL_TEXT_RUN);
        putSprite(MouseState.x, MouseState.y, DRAG_LAYER, ROW_PICTURE, 0, nullptr);
    } else {
        DrawParams half;
        memset(&half, 0, sizeof half);
        half.colour = DRAG_ICON_COLOUR;
        putSprite(MouseState.x, MouseState.y, DRAG_LAYER, ItemRecord[thing].graphic, 0, &half);
    }
    return 0;
}

} // namespace

// Hands its own address on, so the shared body can pass the same callback to the drop, which may
// later report outside or absorbed.
int offeredItemDragProc(int event, unsigned mouseBits, int position)
{
    return offeredDrag(event, mouseBits, position, TRADE_DRAG_OFFERED_ITEM, offeredItemDragProc);
}

int offeredPetDragProc(int event, unsigned mouseBits, int position)
{
    return offeredDrag(event, mouseBits, position, TRADE_DRAG_OFFERED_PET, offeredPetDragProc);
}

// The drag's value is the offer position. offeredDrag finds the item through it, and ownContent
// swaps by it.
void startOfferedItemDrag(int position)
{
    startDrag(TRADE_DRAG_OFFERED_ITEM, position, offeredItemDragProc);
}

void startOfferedPetDrag(int position)
{
    startDrag(TRADE_DRAG_OFFERED_PET, position, offeredPetDragProc);
}
