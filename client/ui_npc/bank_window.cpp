/*
 * Runs the bank window, whose right half shows the player's own items, pets or gold and whose left
 * half shows what is stored. An opening request may first run a growing-box effect, and its last
 * frame opens the window. From then on the update resets the popup key, the control handlers react
 * to the mouse and record what is hovered, and the draw step shows the matching popup, so they
 * must run in that order. Tabs switch controls and panel handlers instead of opening new windows.
 * Moves and gold amounts go out as requests, and the records shown here are only read, never
 * changed.
 */
#include "ui_npc/bank_window.h"

#include "base/action.h"
#include "base/action_handles.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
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
#include "ui_npc/bank_data.h"
#include "ui_npc/pet_detail_panel.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <cstdio>
#include <cstring>

BankWindowStateData BankWindowState = {0, 0, 0, 0, 0, -1, 0, -1, -1, 0};

// Holds the running effect's action and is set back to none before the window opens, so the bank
// is not reported as opening and open at once.
ActionHandle BankOpening = (ActionHandle)ACTION_HANDLE_NONE;
TextInputBox BankAmountBox;
// Both gold pads share these two buffers, and runPad rewrites both on each run. The digit controls
// are pointed at them when the window opens, so they have to outlive it.
char BankLeftDigits[16] = "        0";
char BankRightDigits[16] = "        0";

namespace {

enum {
    SOUND_X = 320,
    EFFECT_RUN_PRIORITY = 3,
    EFFECT_WORK_SIZE = 36,
    EFFECT_LAYER = 212,
    CELL = 48,
    CELL_STEP_X = 50,
    CELL_STEP_Y = 52,
    GRID_CELLS = 20,
    DRAG_BOX_COLOUR = 254,
    BUSY_BOX_COLOUR = 249,
    NOT_STORABLE_MARK = 23040,
    ROW_FONT = 8,
    ROW_COLOUR = 138,
    DIGIT_FONT = 3,
    CLOSE = 243000,
    OK = 243048,
    TAB_ITEMS = 243027,
    TAB_PETS = 243021,
    TAB_GOLD = 243024,
    PET_ROW = 243141,
    THUMB = 243096,
    ARROW_UP = 243090,
    ARROW_DOWN = 243093,
    RIGHT_ITEMS = 243143,
    RIGHT_PETS = 243145,
    RIGHT_GOLD = 243144,
    POPUP_RIGHT_X = 413,
};

// Pictures by mode: title, left items, left pets, left gold.
const int ModePictures[2][4] = {{244390, 244391, 244392, 244393}, {244320, 244321, 244323, 244322}};

// This is laid over the action's raw work area, so it must stay plain data of at most
// EFFECT_WORK_SIZE bytes. Nine ints of 4 bytes give exactly 36, which leaves no room for another
// field unless spare gives way or the size grows.
struct EffectWork {
    int frameCount;
    int centreX, centreY;
    int halfWidth, halfHeight;
    int growWidth, growHeight;
    int spare[2];
};
static_assert(sizeof(EffectWork) <= EFFECT_WORK_SIZE, "effect work area");

const TextFieldDef BankAmountField = {&BankAmountBox, 0, -100, 3, 0, 0, "", 1, 16, 0, 0};

char CountTexts[6][16];

const char* const DepositHints[NUMBER_PAD_HINTS] = {
    BIG5("指定金額。"),   BIG5("存放指定的金額。"), BIG5("請指定金額。"),
    BIG5("減少一位數。"), BIG5("指定全額。"),       BIG5("將指定金額歸零。"),
};
const char* const WithdrawHints[NUMBER_PAD_HINTS] = {
    BIG5("指定金額。"),   BIG5("提取指定的金額。"), BIG5("請指定金額。"),
    BIG5("減少一位數。"), BIG5("指定全額。"),       BIG5("將指定金額歸零。"),
};

const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData OkImage = {OK, 0, 0, 0, 0, -1};
const ImageControlData ItemsTab = {TAB_ITEMS, 0, 0, 0, 0, -1};
const ImageControlData PetsTab = {TAB_PETS, 0, 0, 0, 0, -1};
const ImageControlData GoldTab = {TAB_GOLD, 0, 0, 0, 0, -1};
const ImageControlData PetRowImage = {PET_ROW, 0, 0, 0, 0, -1};
const ImageControlData ThumbImage = {THUMB, 0, 0, 0, 0, -1};
const ImageControlData UpImage = {ARROW_UP, 0, 0, 0, 0, -1};
const ImageControlData DownImage = {ARROW_DOWN, 0, 0, 0, 0, -1};
const ImageControlData PanelImage = {RIGHT_ITEMS, 0, 0, 0, 0, -1};
const ImageControlData TitleImage = {244390, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const DigitTextControlData Digits = {nullptr, 0, DIGIT_FONT, DIGIT_RIGHT_ALIGNED};

int focusAmountBox(int controlIndex, unsigned bits);
int closeButton(int controlIndex, unsigned bits);
int okButton(int controlIndex, unsigned bits);
int itemsTab(int controlIndex, unsigned bits);
int petsTab(int controlIndex, unsigned bits);
int depositTab(int controlIndex, unsigned bits);
int withdrawTab(int controlIndex, unsigned bits);
int ownPetRow(int controlIndex, unsigned bits);
int storedPetRow(int controlIndex, unsigned bits);
int rightUp(int controlIndex, unsigned bits);
int rightDown(int controlIndex, unsigned bits);
int rightWheel(int controlIndex, unsigned bits);
int leftUp(int controlIndex, unsigned bits);
int leftDown(int controlIndex, unsigned bits);
int leftWheel(int controlIndex, unsigned bits);
int depositPad(int controlIndex, unsigned bits);
int withdrawPad(int controlIndex, unsigned bits);
int drawCounts(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

// The row order is the control index, so it must agree with the BANK_C_ constants. The tabs switch
// whole index ranges on and off, so a row put in the wrong place would be shown or hidden with the
// wrong tab. The right half repeats the left one moved 272 pixels: the stored pet rows are at x 25
// and the own ones at 297.
const ControlDef BankControls[BANK_CONTROL_COUNT] = {
    {CONTROL_TEXT_FIELD, 0, 0, 567, 339, 1, nullptr, focusAmountBox},
    {CONTROL_IMAGE, 547, 9, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_IMAGE, 476, 308, 66, 17, 1, &OkImage, okButton},
    {CONTROL_IMAGE, 298, 264, 80, 15, 1, &ItemsTab, itemsTab},
    {CONTROL_IMAGE, 383, 264, 80, 15, 1, &PetsTab, petsTab},
    {CONTROL_IMAGE, 469, 264, 80, 15, 1, &GoldTab, depositTab},
    {CONTROL_IMAGE, 26, 264, 80, 15, 1, &ItemsTab, itemsTab},
    {CONTROL_IMAGE, 111, 264, 80, 15, 1, &PetsTab, petsTab},
    {CONTROL_IMAGE, 197, 264, 80, 15, 1, &GoldTab, withdrawTab},
    {CONTROL_AREA, 0, 0, 0, 0, 0, nullptr, nullptr},
    {CONTROL_IMAGE, 297, 53, 240, 69, 0, &PetRowImage, ownPetRow},
    {CONTROL_IMAGE, 297, 122, 240, 69, 0, &PetRowImage, ownPetRow},
    {CONTROL_IMAGE, 297, 191, 240, 69, 0, &PetRowImage, ownPetRow},
    {CONTROL_IMAGE, 25, 53, 240, 69, 0, &PetRowImage, storedPetRow},
    {CONTROL_IMAGE, 25, 122, 240, 69, 0, &PetRowImage, storedPetRow},
    {CONTROL_IMAGE, 25, 191, 240, 69, 0, &PetRowImage, storedPetRow},
    {CONTROL_IMAGE, 538, 65, 11, 20, 0, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 538, 65, 11, 183, 0, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 538, 55, 11, 11, 0, &UpImage, rightUp},
    {CONTROL_IMAGE, 538, 247, 11, 11, 0, &DownImage, rightDown},
    {CONTROL_AREA, 286, 27, 273, 280, 0, nullptr, rightWheel},
    {CONTROL_IMAGE, 266, 65, 11, 20, 0, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 266, 65, 11, 183, 0, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 266, 55, 11, 11, 0, &UpImage, leftUp},
    {CONTROL_IMAGE, 266, 247, 11, 11, 0, &DownImage, leftDown},
    {CONTROL_AREA, 14, 27, 273, 280, 0, nullptr, leftWheel},
    {CONTROL_AREA, 375, 135, 106, 85, 0, nullptr, depositPad},
    {CONTROL_AREA, 103, 135, 106, 85, 0, nullptr, withdrawPad},
    {CONTROL_DIGIT_TEXT, 465, 115, 0, 0, 0, &Digits, nullptr},
    {CONTROL_DIGIT_TEXT, 193, 115, 0, 0, 0, &Digits, nullptr},
    {CONTROL_IMAGE, 286, 27, 273, 280, 1, &PanelImage, nullptr},
    {CONTROL_IMAGE, 14, 27, 273, 280, 1, &PanelImage, nullptr},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &TitleImage, drawCounts},
    {CONTROL_AREA, 571, 7, 18, 78, 1, nullptr, raiseOnClick},
};

// The state outlives the window instance. Closing still needs the sequence, object and mode the
// bank opened with.
BankWindowStateData& S = BankWindowState;

WindowInstance* bankWindow(void)
{
    return findOpenWindow(WINDOW_BANK_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(bankWindow(), index);
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

void setImage(int index, int graphic)
{
    setControlGraphic(control(index), graphic);
}

// A closed bank has no control to find, so this answers 0 then and callers need no test of their
// own.
int isActive(int index)
{
    ControlInstance* c = control(index);
    return c != nullptr && c->active == 1;
}

// A null handler becomes ignoreControlEvent, so the control keeps a callable handler when a tab
// has no use for its panel.
void setHandler(int index, ControlHandler handler)
{
    if (ControlInstance* c = control(index))
        c->handler = handler != nullptr ? handler : ignoreControlEvent;
}

int modeIndex(void)
{
    return S.mode == 1 ? 1 : 0;
}

// The server window type that has to stay recorded for this bank to remain open. The update closes
// the window on a mismatch, and the close step uses it to tell whether the record is still the
// bank's own.
int ownType(void)
{
    return S.mode == 1 ? SERVER_TYPE_BANK_STORE : SERVER_TYPE_BANK;
}

void requestClose(void)
{
    requestWindowClose(WINDOW_BANK_WINDOW);
}

// The bank's own requests, escaped as a whole into at most 255 bytes as
// the storage moves are (ui/item_moves.h): a deposit "G|gold", a
// withdrawal "D|gold", the close "C".
const WindowReplyRow DepositReply = {"G|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_255};
const WindowReplyRow WithdrawReply = {"D|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_255};
const WindowReplyRow BankCloseReply = {"C", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_255};

// Every bank request, sent with the sequence number and object the bank
// opened with.
void sendBankReply(const WindowReplyRow& row, std::initializer_list<int> numbers)
{
    // The player's position is read at the time of sending, while sequence and object are those
    // saved at opening. A bank that has been replaced therefore still answers for itself and not
    // for its successor.
    sendWindowReply(WalkState.playerX, WalkState.playerY, S.sequence, S.object, 0, row, numbers, {});
}

void playClick(int moved)
{
    playSe(moved ? BANK_SOUND_CLICK : BANK_SOUND_REFUSED, SOUND_X);
}

// Normal, held and hover pictures: n, n + 1, n + 2.
void showButton(int index, int base, unsigned bits)
{
    // Held wins over hover, since both bits can be set while the button is pressed under the
    // mouse.
    setImage(index, (bits & CONTROL_LEFT_HELD) ? base + 1 : (bits & CONTROL_OVER) ? base + 2 : base);
}

int minInt(int a, int b)
{
    return a < b ? a : b;
}

int atLeastZero(int v)
{
    return v < 0 ? 0 : v;
}

// ------------------------------------------------------------ opening effect

int runEffect(Action* act)
{
    EffectWork* e = (EffectWork*)act->yobi;
    // The box is drawn before it grows, so the last one shown has had BANK_EFFECT_FRAMES - 1 steps
    // of growth. The window itself appears in place of the next size.
    putBox(e->centreX - e->halfWidth, e->centreY - e->halfHeight, e->centreX + e->halfWidth,
           e->centreY + e->halfHeight, EFFECT_LAYER, 0, 0);
    e->halfWidth += e->growWidth;
    e->halfHeight += e->growHeight;
    if (++e->frameCount < BANK_EFFECT_FRAMES)
        return 0;
    KillAction(act);
    BankOpening = (ActionHandle)ACTION_HANDLE_NONE;
    // The bank opens only while the server still has it recorded: a forced
    // close, a close order or a field restart during the effect left another
    // type (or none), and the window that replaced the bank must survive.
    int type = ServerWindowState.type;
    if (type == SERVER_TYPE_BANK || type == SERVER_TYPE_BANK_STORE)
        openBankWindowNow(type == SERVER_TYPE_BANK ? 0 : 1, ServerWindowState.sequence, ServerWindowState.object);
    return 0;
}

// ------------------------------------------------------------ tabs

void allPanelsOff(int first)
{
    // The range runs from the given control through the pet rows, scroll bars, pads and digits.
    // Each tab clears it first and then turns on what it needs, so nothing from the previous tab
    // stays active.
    for (int i = first; i <= BANK_C_LEFT_DIGITS; ++i)
        setActive(i, 0);
}

int ownItemGrid(int controlIndex, unsigned bits);
int storedItemGrid(int controlIndex, unsigned bits);

// Items need no controls of their own: the two panel images get the grid handlers, and these do
// the drawing and the mouse work.
void showItems(void)
{
    setImage(BANK_C_RIGHT_PANEL, RIGHT_ITEMS);
    setImage(BANK_C_LEFT_PANEL, ModePictures[modeIndex()][1]);
    allPanelsOff(BANK_C_OWN_PET);
    setHandler(BANK_C_RIGHT_PANEL, ownItemGrid);
    setHandler(BANK_C_LEFT_PANEL, storedItemGrid);
}

// Handles the picture, hint and sound that the tabs share and returns 1 on a press. A press on the
// tab already shown sounds as refused but still returns 1, so the caller sets its panels up again;
// on a gold tab this clears the amount entered.
int tabPress(int index, unsigned bits, int base, int shown, const char* hint)
{
    if (bits & CONTROL_OVER)
        setHintText(hint);
    setImage(index, shown ? base + 1 : (bits & CONTROL_OVER) ? base + 2 : base);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    playSe(shown ? BANK_SOUND_REFUSED : BANK_SOUND_CLICK, SOUND_X);
    return 1;
}

// No variable records the current tab. The picture on the right panel does, so changing that
// picture also changes which tab counts as shown.
int itemsShown(void)
{
    ControlInstance* c = control(BANK_C_RIGHT_PANEL);
    return c != nullptr && c->data != nullptr && ((ImageControlData*)c->data)->graphic == RIGHT_ITEMS;
}

int petsShown(void)
{
    ControlInstance* c = control(BANK_C_RIGHT_PANEL);
    return c != nullptr && c->data != nullptr && ((ImageControlData*)c->data)->graphic == RIGHT_PETS;
}

int itemsTab(int controlIndex, unsigned bits)
{
    if (tabPress(controlIndex, bits, TAB_ITEMS, itemsShown(), BIG5("存放物品。")))
        showItems();
    return 0;
}

int petsTab(int controlIndex, unsigned bits)
{
    if (!tabPress(controlIndex, bits, TAB_PETS, petsShown(), BIG5("存放寵物。")))
        return 0;
    setImage(BANK_C_RIGHT_PANEL, RIGHT_PETS);
    setImage(BANK_C_LEFT_PANEL, ModePictures[modeIndex()][2]);
    allPanelsOff(BANK_C_OWN_PET);
    // Own rows, stored rows and both scroll bars lie side by side in the control table, so one
    // loop turns them on. The pads and digits come after the range and stay off.
    for (int i = BANK_C_OWN_PET; i <= BANK_C_L_WHEEL; ++i)
        setActive(i, 1);
    // Without this the item grids would go on running on the panels behind the pet rows, taking
    // clicks and drawing items there.
    setHandler(BANK_C_RIGHT_PANEL, nullptr);
    setHandler(BANK_C_LEFT_PANEL, nullptr);
    return 0;
}

void placeAmountBox(void)
{
    ControlInstance* c = control(BANK_C_AMOUNT_BOX);
    if (c == nullptr || c->kind != CONTROL_TEXT_FIELD || c->data == nullptr)
        return;
    // Off the visible screen: the box only routes digit keys to the pads.
    placeTextField(&BankAmountField, 0, -100, PLACE_FIELD_INIT);
    // The control must use the same box that gets the focus, because runPad accepts keyboard
    // digits only while BankAmountBox is focused.
    TextFieldControlData* field = (TextFieldControlData*)c->data;
    field->box = &BankAmountBox;
    setTextInputFocus(&BankAmountBox);
    FocusedTextField = field;
}

// Deposit and withdrawal share the gold pictures and both digit texts, and only the active pad
// differs. This is why the gold tabs look at the pad's active state to see whether they are shown,
// and not at the panel picture.
void showPad(int pad)
{
    int right = pad == BANK_C_DEPOSIT_PAD;
    setImage(BANK_C_RIGHT_PANEL, RIGHT_GOLD);
    setImage(BANK_C_LEFT_PANEL, ModePictures[modeIndex()][3]);
    allPanelsOff(BANK_C_OWN_PET);
    setHandler(BANK_C_RIGHT_PANEL, nullptr);
    setHandler(BANK_C_LEFT_PANEL, nullptr);
    setActive(right ? BANK_C_DEPOSIT_PAD : BANK_C_WITHDRAW_PAD, 1);
    setActive(BANK_C_RIGHT_DIGITS, 1);
    setActive(BANK_C_LEFT_DIGITS, 1);
    // Start of the difference that runPad shows on the side opposite the entered amount. With the
    // snapshot equal to the stored gold, that side begins at 0.
    S.goldSnapshot = storedGold;
    if (ControlInstance* c = control(pad))
        c->value = 0;
    placeAmountBox();
}

int depositTab(int controlIndex, unsigned bits)
{
    if (tabPress(controlIndex, bits, TAB_GOLD, isActive(BANK_C_DEPOSIT_PAD), BIG5("存放金錢。")))
        showPad(BANK_C_DEPOSIT_PAD);
    return 0;
}

int withdrawTab(int controlIndex, unsigned bits)
{
    if (tabPress(controlIndex, bits, TAB_GOLD, isActive(BANK_C_WITHDRAW_PAD), BIG5("提取金錢。")))
        showPad(BANK_C_WITHDRAW_PAD);
    return 0;
}

// This sits on a control as large as the window, so a press that reaches it while a pad is shown
// brings the keyboard back to the amount. Once another tab has hidden the pads, it hands a
// leftover focus to the chat line; otherwise typing would still go to the hidden box.
int focusAmountBox(int, unsigned bits)
{
    int padOn = isActive(BANK_C_DEPOSIT_PAD) || isActive(BANK_C_WITHDRAW_PAD);
    if (padOn && (bits & CONTROL_LEFT_PRESS))
        placeAmountBox();
    else if (!padOn && isInputFocused(&BankAmountBox))
        focusChatLine();
    return 0;
}

int closingButton(int controlIndex, unsigned bits, int base)
{
    showButton(controlIndex, base, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        // This only asks for the close. The reply to the server and the focus clean-up are done in
        // windowClose, so other ways of closing get them too.
        requestClose();
        playSe(BANK_SOUND_CLOSE, SOUND_X);
    }
    return 0;
}

int closeButton(int controlIndex, unsigned bits)
{
    return closingButton(controlIndex, bits, CLOSE);
}

int okButton(int controlIndex, unsigned bits)
{
    return closingButton(controlIndex, bits, OK);
}

// ------------------------------------------------------------ item grids

void cellCorner(int panel, int cell, int* x, int* y)
{
    // Works from CurrentWindow, so it may be called only while this window's controls are being
    // run. Cells lie five to a row: cell 7 is column 2 of row 1, so its corner is 2 * 50 + 13 =
    // 113 right of the panel's corner and 52 + 26 = 78 below it.
    const ControlInstance& c = CurrentWindow->controls[panel];
    *x = CurrentWindow->x + c.x + (cell % 5) * CELL_STEP_X + 13;
    *y = CurrentWindow->y + c.y + (cell / 5) * CELL_STEP_Y + 26;
}

int pointIn(int px, int py, int x, int y)
{
    // The right and lower edges are excluded. Cells are 48 wide at a step of 50, so the strips
    // between them belong to no cell.
    return px >= x && px < x + CELL && py >= y && py < y + CELL;
}

// The range test lets callers pass -1 for no item or a storage number without reading outside the
// array.
int busy(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS && ItemBusyCount[slot] != 0;
}

// Answers 0 for anything outside the bag, including stored rows and -1. Moving an item around
// within the bank is therefore not stopped by this test.
int notStorable(int slot)
{
    return slot >= ITEM_BAG_FIRST && slot < MAX_ITEMS && (ItemRecord[slot].flags & ITEM_NOT_STORABLE) != 0;
}

int draggedItem(void)
{
    return getDragKind() == DRAG_KIND_ITEM ? getDragValue() : -1;
}

// A double click over a control, whether or not a drag runs (the first
// click of it picked the thing up).
int isDoubleClick(unsigned bits)
{
    return (MouseState.events & MOUSE_LEFT_DOUBLE) && (bits & (CONTROL_OVER | CONTROL_DRAG_OVER));
}

// A source of 0 is accepted beside the bank itself, so a double click also counts when no drag
// names a window. One made during a drag from another window is left alone.
int fromThisWindow(void)
{
    int source = getDragSourceWindow();
    return source == 0 || source == WINDOW_BANK_WINDOW;
}

// Wraps round: with 3 pages a right click goes 0, 1, 2 and back to 0. A count of 0 or 1 stays on
// page 0.
void stepPage(int pageCount)
{
    int next = S.popupPage + 1;
    S.popupPage = next >= pageCount ? 0 : next;
}

// Returns a row counted from 0, not a storage number, so the caller has to add ITEM_STORAGE_FIRST.
// firstEmptyBagSlot, in contrast, returns a slot number that can be sent as it is.
int firstEmptyStoredRow(void)
{
    for (int r = 0; r < BANK_ITEM_ROWS; ++r)
        if (!BankColumns[BANK_STORED_COLUMN].rows[r].used)
            return r;
    return -1;
}

int firstEmptyBagSlot(void)
{
    for (int s = ITEM_BAG_FIRST; s < MAX_ITEMS; ++s)
        if (!ItemRecord[s].used)
            return s;
    return -1;
}

// The grid of one half: own (bag slots 8..27) or stored (rows 100..119).
int runGrid(int panel, unsigned bits, int stored)
{
    const int first = stored ? ITEM_STORAGE_FIRST : ITEM_BAG_FIRST;
    int taken = 0;
    int dragged = draggedItem();
    // The stored half takes only drags from slot 8 up, so an item in slots 0 to 7 cannot be
    // dropped straight into the bank. The own half accepts any item. A pet drag gives -1 and fits
    // neither.
    int takesDrag = stored ? dragged >= ITEM_BAG_FIRST : dragged >= 0;
    // Removing the drag bits here keeps an unsuitable drag from lighting up a cell or causing a
    // move further down, while taken still reports the event as used.
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && !takesDrag) {
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
        taken = 1;
    }
    // Moves and drags use one numbering for both halves: cell 3 is slot 11 in the bag and 103 in
    // the bank. The stored records themselves are indexed by the plain cell number.
    auto slotOf = [&](int cell) { return first + cell; };
    auto cellBusy = [&](int cell) { return !stored && busy(slotOf(cell)); };
    auto used = [&](int cell) {
        return stored ? BankColumns[BANK_STORED_COLUMN].rows[cell].used != 0 : ItemRecord[slotOf(cell)].used != 0;
    };
    if (bits & CONTROL_DROP) {
        for (int cell = 0; cell < GRID_CELLS; ++cell) {
            int x, y;
            cellCorner(panel, cell, &x, &y);
            if (cellBusy(cell) || !pointIn(getDropX(), getDropY(), x, y))
                continue;
            // A bag item that cannot be stored is never sent to the bank.
            if (dragged != slotOf(cell) && !(stored && notStorable(dragged)))
                requestItemMove(WINDOW_BANK_WINDOW, panel, dragged, slotOf(cell));
            break;
        }
        // The drag ends even when no request was sent, as after a drop between cells, on a busy
        // cell or back on its own cell.
        endDrag();
        taken = 1;
    }
    int hovered = -1;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) {
        for (int cell = 0; cell < GRID_CELLS && hovered < 0; ++cell) {
            int x, y;
            cellCorner(panel, cell, &x, &y);
            if (!cellBusy(cell) && pointIn(MouseState.x, MouseState.y, x, y))
                hovered = cell;
        }
        if (hovered >= 0 && (bits & CONTROL_DRAG_OVER)) {
            // No drop cell for what may not go there.
            if (!stored && dragged >= ITEM_STORAGE_FIRST && notStorable(slotOf(hovered)))
                hovered = -1;
            else if (stored && notStorable(dragged))
                hovered = -1;
        }
    }
    // Each half remembers its own hovered cell. With a shared one, the half without the mouse
    // would write -1 on each run and the popup would fall back to page 0 all the time.
    int& last = stored ? S.hoverCellStored : S.hoverCellOwn;
    if (hovered >= 0 && hovered != last)
        S.popupPage = 0;
    // Stored even when it is -1, so leaving a cell and coming back to it starts the popup at its
    // first page again.
    last = hovered;
    if (hovered >= 0 && used(hovered) && (bits & CONTROL_OVER)) {
        if (stored)
            setHintText(BIG5("用鼠標拖放來提取物品。"));
        else if (notStorable(slotOf(hovered)))
            setHintText(BIG5("此物品無法存放。"));
        else
            setHintText(BIG5("用鼠標拖放來存放物品。"));
    }
    // Tested before the single press, because the press bit may come with the double click and
    // would start a new drag. The drag begun by the first click is ended before the move is
    // requested.
    if (hovered >= 0 && isDoubleClick(bits) && fromThisWindow()) {
        endDrag();
        int target = -1;
        if (used(hovered))
            target = stored ? firstEmptyBagSlot() : firstEmptyStoredRow();
        // An empty row 3 becomes 103 here. In the other direction the target is already a bag
        // slot. An empty cell or a full destination leaves target at -1 and gives the refused
        // sound.
        if (target >= 0 && !stored)
            requestItemMove(WINDOW_BANK_WINDOW, panel, slotOf(hovered), ITEM_STORAGE_FIRST + target);
        else if (target >= 0)
            requestItemMove(WINDOW_BANK_WINDOW, panel, slotOf(hovered), target);
        else
            playSe(BANK_SOUND_REFUSED, SOUND_X);
        taken = 1;
    } else if (hovered >= 0 && (bits & CONTROL_OVER)) {
        if ((bits & CONTROL_LEFT_PRESS) && used(hovered)) {
            startItemDrag(slotOf(hovered), stored ? 0 : 1);
            playSe(BANK_SOUND_CLICK, SOUND_X);
            taken = 1;
        } else if ((bits & CONTROL_RIGHT_PRESS) && used(hovered)) {
            stepPage(stored ? BankColumns[BANK_STORED_COLUMN].rows[hovered].pageCount
                            : ItemRecord[slotOf(hovered)].pageCount);
            taken = 1;
        }
    }

    // Drawing.
    if (dragged >= 0 && getDragSourceWindow() == WINDOW_BANK_WINDOW) {
        // Marks the cell the dragged item came from. Slot numbers of the two halves do not
        // overlap, so only the half that holds the item finds a match.
        for (int cell = 0; cell < GRID_CELLS; ++cell)
            if (slotOf(cell) == dragged) {
                int x, y;
                cellCorner(panel, cell, &x, &y);
                putBox(x + 2, y + 2, x + CELL - 2, y + CELL - 2, WINDOW_DRAW_LAYER, DRAG_BOX_COLOUR, 0);
            }
    }
    if (hovered >= 0) {
        int x, y;
        cellCorner(panel, hovered, &x, &y);
        putBox(x, y, x + CELL, y + CELL, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        // Only the key is left here; windowDraw shows the popup later. The key is a bag slot as it
        // stands or a stored row moved up by ITEM_POPUP_STORAGE_KEY.
        if (used(hovered))
            S.popupKey = stored ? ITEM_POPUP_STORAGE_KEY + hovered : slotOf(hovered);
    }
    // The first callback says whether a cell is filled and gives its centre and count, the second
    // draws the picture at that centre. Returning 0 marks an empty cell.
    drawBagGrid(
        GRID_CELLS,
        [&](int cell, int* x, int* y, int* count) {
            if (!used(cell))
                return 0;
            cellCorner(panel, cell, x, y);
            *x += 24;
            *y += 25;
            *count = stored ? BankColumns[BANK_STORED_COLUMN].rows[cell].count : ItemRecord[slotOf(cell)].count;
            return 1;
        },
        [&](int cell, int cx, int cy) {
            if (stored) {
                putSprite(cx, cy, WINDOW_DRAW_LAYER, BankColumns[BANK_STORED_COLUMN].rows[cell].graphic, 0, nullptr);
                return;
            }
            const ItemRecordData& item = ItemRecord[slotOf(cell)];
            DrawParams p;
            memset(&p, 0, sizeof p);
            // Of two entries on one layer the one queued first shows on top.
            if (item.flags & ITEM_NOT_STORABLE)
                putSprite(cx, cy, WINDOW_DRAW_LAYER, NOT_STORABLE_MARK, 0, nullptr);
            // A busy item stays visible but is drawn with a box and a changed colour. The hover
            // and drop loops above skip such cells, so it cannot be picked up or used as a target
            // meanwhile.
            if (busy(slotOf(cell))) {
                int x, y;
                cellCorner(panel, cell, &x, &y);
                putBox(x, y, x + CELL, y + CELL, WINDOW_DRAW_LAYER, BUSY_BOX_COLOUR, 0);
                p.colour = (int)0x80FFFFFFu;
            }
            putSprite(cx, cy, WINDOW_DRAW_LAYER, item.graphic, 0, busy(slotOf(cell)) ? &p : nullptr);
        });
    return taken;
}

int ownItemGrid(int controlIndex, unsigned bits)
{
    return runGrid(controlIndex, bits, 0);
}

int storedItemGrid(int controlIndex, unsigned bits)
{
    return runGrid(controlIndex, bits, 1);
}

// ------------------------------------------------------------ pet rows

int ownPetAtRow(int controlIndex)
{
    // Rows follow the player's pet order, not the record index. With rightTop at 1, the second
    // visible row shows the pet at order 2. Callers treat a negative result as an empty row.
    return petAtOrder(S.rightTop + controlIndex - BANK_C_OWN_PET);
}

int storedRowAt(int controlIndex)
{
    // Stored pets have no separate order, so the scroll position plus the visible row is the
    // record index. Anything outside the stored rows becomes -1.
    int row = S.leftTop + controlIndex - BANK_C_STORED_PET;
    return row >= 0 && row < BANK_PET_ROWS ? row : -1;
}

void rowBox(int controlIndex)
{
    const ControlInstance& c = CurrentWindow->controls[controlIndex];
    int x = CurrentWindow->x + c.x, y = CurrentWindow->y + c.y;
    putBox(x + 2, y + 2, x + c.width - 2, y + c.height - 2, WINDOW_DRAW_LAYER, DRAG_BOX_COLOUR, 0);
}

// Lies one pixel outside the row, while rowBox lies two pixels inside, so a row that is both
// hovered and dragged shows both frames.
void hoverFrame(int controlIndex)
{
    const ControlInstance& c = CurrentWindow->controls[controlIndex];
    int x = CurrentWindow->x + c.x, y = CurrentWindow->y + c.y;
    putBox(x - 1, y - 1, x + c.width + 1, y + c.height + 1, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
}

int draggedPet(void)
{
    return getDragKind() == DRAG_KIND_PET ? getDragValue() : -1;
}

// Takes the bits by pointer so that it can remove a drag that is no pet before the caller looks at
// them. A drop always ends the drag, but a request goes out only for a valid target other than the
// pet itself.
int petRowDrop(int controlIndex, unsigned* bits, int target)
{
    if ((*bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && draggedPet() < 0) {
        *bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
        return 1;
    }
    if (!(*bits & CONTROL_DROP))
        return 0;
    int dragged = draggedPet();
    if (target >= 0 && dragged != target)
        requestPetMove(WINDOW_BANK_WINDOW, controlIndex, dragged, target);
    endDrag();
    return 1;
}

int ownPetRow(int controlIndex, unsigned bits)
{
    int pet = ownPetAtRow(controlIndex);
    // A row without a pet has no record to name, so its position number serves as the drop target
    // instead.
    int taken = petRowDrop(controlIndex, &bits, pet >= 0 ? pet : S.rightTop + controlIndex - BANK_C_OWN_PET);
    if (pet >= 0 && (bits & CONTROL_OVER) && PlayerRecord.gold >= PlayerRecord.level)
        setHintText(BIG5("用鼠標拖放來存放寵物。"));
    if (pet >= 0 && isDoubleClick(bits) && fromThisWindow()) {
        endDrag();
        // The pet goes to the first unused stored row. If all are taken, nothing is sent, but the
        // click still counts as handled.
        for (int i = 0; i < BANK_PET_ROWS; ++i)
            if (!StoredPets[i].used) {
                requestPetMove(WINDOW_BANK_WINDOW, controlIndex, pet, BANK_PET_SLOT_FIRST + i);
                break;
            }
        taken = 1;
    } else if (pet >= 0 && (bits & CONTROL_OVER) && (bits & CONTROL_LEFT_PRESS)) {
        startPetDrag(pet, PET_DRAG_FROM_BANK);
        playSe(BANK_SOUND_CLICK, SOUND_X);
        taken = 1;
    }
    int dragged = draggedPet();
    if (dragged >= 0 && dragged == pet && getDragSourceWindow() == WINDOW_BANK_WINDOW)
        rowBox(controlIndex);
    if (pet >= 0 && (bits & CONTROL_OVER)) {
        hoverFrame(controlIndex);
        // Own pets use keys from 200 and stored ones from 300, so one popupKey can name an item or
        // a pet and windowDraw can tell them apart by range.
        S.popupKey = 200 + pet;
    }
    const ControlInstance& c = CurrentWindow->controls[controlIndex];
    if (pet >= 0)
        drawPetRow(CurrentWindow->x + c.x, CurrentWindow->y + c.y, pet, CONTROL_TEXT_RUN);
    return taken;
}

int storedPetRow(int controlIndex, unsigned bits)
{
    int row = storedRowAt(controlIndex);
    int present = row >= 0 && StoredPets[row].used;
    int taken = petRowDrop(controlIndex, &bits, row >= 0 ? BANK_PET_SLOT_FIRST + row : -1);
    if (present && (bits & CONTROL_OVER))
        setHintText(BIG5("用鼠標拖放來提取寵物。"));
    if (present && isDoubleClick(bits) && fromThisWindow()) {
        endDrag();
        // Free places are searched in the order the pets are displayed, so the pet lands in the
        // first free one as the player sees them. With none free, nothing is sent.
        for (int position = 0; position < MAX_PETS; ++position) {
            // Every position names a pet row; one whose record is empty is free.
            int pet = PetOrderKeys[position].row;
            if (pet < 0 || pet >= MAX_PETS || PetRecord[pet].present)
                continue;
            sendBankReply(StoragePetMoveReply, {BANK_PET_SLOT_FIRST + row, pet});
            break;
        }
        taken = 1;
    } else if (present && (bits & CONTROL_OVER) && (bits & CONTROL_LEFT_PRESS)) {
        // The offset marks the dragged pet as stored, since own pets are dragged by their plain
        // record number. The drop target and the box below compare against the same offset number.
        startPetDrag(BANK_PET_SLOT_FIRST + row, PET_DRAG_FROM_BANK);
        playSe(BANK_SOUND_CLICK, SOUND_X);
        taken = 1;
    }
    if (row >= 0 && draggedPet() == BANK_PET_SLOT_FIRST + row && getDragSourceWindow() == WINDOW_BANK_WINDOW)
        rowBox(controlIndex);
    if (present && (bits & CONTROL_OVER)) {
        hoverFrame(controlIndex);
        S.popupKey = 300 + row;
    }
    const ControlInstance& c = CurrentWindow->controls[controlIndex];
    if (present)
        drawStoredPetRow(CurrentWindow->x + c.x, CurrentWindow->y + c.y, row, CONTROL_TEXT_RUN);
    return taken;
}

// ------------------------------------------------------------ scrolling

int moveTop(int* top, int track, int index, unsigned bits, int step, int base)
{
    showButton(index, base, bits);
    // A press moves one row and holding the button repeats it. The step is refused at either end,
    // which keeps top within 0 to BANK_PET_SCROLL_RANGE.
    if (!(bits & CONTROL_OVER) || !(bits & (CONTROL_LEFT_PRESS | CONTROL_LEFT_REPEAT)))
        return 0;
    int next = *top + step;
    int moved = next >= 0 && next <= BANK_PET_SCROLL_RANGE;
    if (moved) {
        *top = next;
        // The thumb is set along with the value. Otherwise a later drag would start from a place
        // that does not match the rows shown.
        setScrollValue(control(track), BANK_PET_SCROLL_RANGE, next);
    }
    playClick(moved);
    return 1;
}

int rightUp(int i, unsigned b) { return moveTop(&S.rightTop, BANK_C_R_TRACK, i, b, -1, ARROW_UP); }
int rightDown(int i, unsigned b) { return moveTop(&S.rightTop, BANK_C_R_TRACK, i, b, 1, ARROW_DOWN); }
int leftUp(int i, unsigned b) { return moveTop(&S.leftTop, BANK_C_L_TRACK, i, b, -1, ARROW_UP); }
int leftDown(int i, unsigned b) { return moveTop(&S.leftTop, BANK_C_L_TRACK, i, b, 1, ARROW_DOWN); }

// Returns 0 even after scrolling, so the event is not reported as taken.
int wheel(int* top, int track, unsigned bits)
{
    if (!(bits & CONTROL_OVER) || MouseState.wheel == 0)
        return 0;
    *top = scrollByWheel(control(track), *top, BANK_PET_SCROLL_RANGE, MouseState.wheel);
    return 0;
}

int rightWheel(int, unsigned bits) { return wheel(&S.rightTop, BANK_C_R_TRACK, bits); }
int leftWheel(int, unsigned bits) { return wheel(&S.leftTop, BANK_C_L_TRACK, bits); }

// ------------------------------------------------------------ gold pads

int runPad(int controlIndex, unsigned bits, int deposit)
{
    // Worked out anew on each run, since either gold amount can change while the pad is open.
    int maximum = deposit ? bankDepositMaximum() : bankWithdrawMaximum();
    int options = isInputFocused(&BankAmountBox) ? NUMBER_PAD_KEYBOARD : 0;
    int result = runNumberPad(CurrentWindow, controlIndex, bits, maximum, WINDOW_DRAW_LAYER,
                              deposit ? DepositHints : WithdrawHints, options, -1);
    ControlInstance* c = &CurrentWindow->controls[controlIndex];
    if (result == NUMBER_PAD_CHANGED) {
        // Limits the entry as it is changed: with a maximum of 2000, typing 2500 leaves 2000.
        // Moving the snapshot at the same time clears the opposite side's difference for the new
        // entry.
        if (c->value > maximum)
            c->value = maximum;
        S.goldSnapshot = storedGold;
    } else if (result == NUMBER_PAD_OK) {
        // Stored gold is not touched here, and neither is the snapshot, so the change shows up on
        // the opposite side once storedGold is updated.
        sendBankReply(deposit ? DepositReply : WithdrawReply, {c->value});
        c->value = 0;
    }
    int value = c->value;
    // The entered amount appears on the half that the pad belongs to, the change since the
    // snapshot on the other. With a snapshot of 1000, a deposit of 300 that brings storedGold to
    // 1300 shows 300 on the left. For a withdrawal the subtraction is turned round, so 1000 down
    // to 700 also shows 300.
    if (deposit) {
        snprintf(BankRightDigits, sizeof BankRightDigits, "%9d", value);
        snprintf(BankLeftDigits, sizeof BankLeftDigits, "%9d", storedGold - S.goldSnapshot);
    } else {
        snprintf(BankLeftDigits, sizeof BankLeftDigits, "%9d", value);
        snprintf(BankRightDigits, sizeof BankRightDigits, "%9d", S.goldSnapshot - storedGold);
    }
    return result != NUMBER_PAD_NONE;
}

int depositPad(int controlIndex, unsigned bits)
{
    return runPad(controlIndex, bits, 1);
}

int withdrawPad(int controlIndex, unsigned bits)
{
    return runPad(controlIndex, bits, 0);
}

// ------------------------------------------------------------ counts

int drawCounts(int, unsigned)
{
    // The totals are counted from the records on each run, so they follow any move without having
    // to be told of it.
    int bag = 0, pets = 0, stored = 0, storedPets = 0;
    for (int s = ITEM_BAG_FIRST; s < MAX_ITEMS; ++s)
        bag += ItemRecord[s].used != 0;
    for (int p = 0; p < MAX_PETS; ++p)
        pets += PetRecord[p].present != 0;
    for (int r = 0; r < BANK_ITEM_ROWS; ++r)
        stored += BankColumns[BANK_STORED_COLUMN].rows[r].used != 0;
    for (int p = 0; p < BANK_PET_ROWS; ++p)
        storedPets += StoredPets[p].used != 0;
    // Right half first, then the left half 272 pixels further left, in the order items, pets,
    // gold.
    const struct {
        int x;
        const char* format;
        int value;
    } counts[6] = {{357, "%3d", bag}, {442, "%3d", pets},         {527, "%10d", PlayerRecord.gold},
                   {85, "%3d", stored}, {170, "%3d", storedPets}, {255, "%10d", storedGold}};
    for (int i = 0; i < 6; ++i) {
        snprintf(CountTexts[i], sizeof CountTexts[i], counts[i].format, counts[i].value);
        drawDigitText(CurrentWindow->x + counts[i].x, CurrentWindow->y + 285, CountTexts[i], DIGIT_FONT, 0,
                      DIGIT_RIGHT_ALIGNED, WINDOW_DRAW_LAYER);
    }
    return 0;
}

// ------------------------------------------------------------ window

int windowUpdate(int arg)
{
    // The first update after opening, marked by -1, resets scrolling, hover and popup page and
    // picks the items tab, because the state still holds what the previous visit left.
    if (arg == -1) {
        setImage(BANK_C_TITLE, ModePictures[modeIndex()][0]);
        S.leftTop = 0;
        S.rightTop = 0;
        S.popupPage = 0;
        S.hoverCellOwn = -1;
        S.hoverCellStored = -1;
        showItems();
        setActive(BANK_C_SPARE, 0);
        // Both digit controls are built from one definition whose text is null, so each must be
        // given its own buffer before a gold tab turns it on.
        for (int i = 0; i < 2; ++i)
            if (ControlInstance* c = control(i == 0 ? BANK_C_RIGHT_DIGITS : BANK_C_LEFT_DIGITS))
                if (c->data != nullptr)
                    ((DigitTextControlData*)c->data)->text = i == 0 ? BankRightDigits : BankLeftDigits;
    }
    // Closes the bank when the player has moved off or when another server window has taken over
    // the recorded type.
    if (hasWalkedAway(1, 1) || ServerWindowState.type != ownType()) {
        requestClose();
        playSe(BANK_SOUND_CLOSE, SOUND_X);
    }
    // Cleared before the control handlers run, so a popup lasts only as long as something under
    // the mouse keeps setting the key.
    S.popupKey = -1;
    return 1;
}

// While the thumb is being dragged, the tracker holds the newest position and the list follows it.
// At other times the arrows and the wheel set the value, and copying it back here is not needed.
void followTrack(int track, int* top)
{
    ControlInstance* c = control(track);
    if (c == nullptr || c->data == nullptr || c->active != 1 || !(((TrackerControlData*)c->data)->state & SCROLL_DRAGGING))
        return;
    *top = getScrollValue(c, BANK_PET_SCROLL_RANGE);
}

int windowDraw(int)
{
    followTrack(BANK_C_R_TRACK, &S.rightTop);
    followTrack(BANK_C_L_TRACK, &S.leftTop);
    // Pet details open on the side away from the mouse, so they do not cover the row being pointed
    // at.
    int x = MouseState.x >= 320 ? 0 : POPUP_RIGHT_X;
    int key = S.popupKey;
    if (key >= 0 && key < ITEM_POPUP_STORAGE_KEY)
        showItemInfo(key, S.popupPage);
    else if (key >= ITEM_POPUP_STORAGE_KEY && key < 200)
        showStoredItemInfo(key - ITEM_POPUP_STORAGE_KEY, S.popupPage);
    else if (key >= 200 && key < 300)
        drawOwnPetDetail(x, 0, key - 200);
    else if (key >= 300)
        drawStoredPetDetail(x, 0, key - 300);
    drawControls();
    return 1;
}

int windowClose(void)
{
    // The type is reset only while it is still the bank's. If another window has replaced it, the
    // record belongs to that one and must stay.
    if (ServerWindowState.type == ownType())
        resetServerWindowType();
    // Whatever closed the window, the server hears of it once.
    sendBankReply(BankCloseReply, {});
    // The dialog's own control number is passed back in, so only the owning window decides and an
    // amount dialog opened from either grid is closed.
    if (isAmountDialogOwnedBy(WINDOW_BANK_WINDOW, amountDialogState()->ownerControl))
        closeAmountDialog();
    if (isInputFocused(&BankAmountBox))
        focusChatLine();
    return 1;
}

} // namespace

const WindowDef BankWindowRow = {
    0, WINDOW_LAYER_WINDOW, 20, 25, 567, 339, BANK_CONTROL_COUNT, BankControls, windowUpdate, windowDraw, windowClose,
};

// Returns the effect's action, or null when the window was opened at once, either because no
// effect was wanted or because no action was free.
Action* openBankWindow(int mode, int sequence, int object, int animate, int direction)
{
    // The last frame of the effect opens the window with the values in ServerWindowState at that
    // moment and overwrites these three.
    S.mode = mode == 1 ? 1 : 0;
    S.sequence = sequence;
    S.object = object;
    if (!animate) {
        openBankWindowNow(mode, sequence, object);
        return nullptr;
    }
    playSe(BANK_SOUND_EFFECT, SOUND_X);
    Action* act = GetAction(EFFECT_RUN_PRIORITY, EFFECT_WORK_SIZE);
    if (act == nullptr) {
        openBankWindowNow(mode, sequence, object);
        return nullptr;
    }
    act->callback = runEffect;
    act->flags |= ACT_FLAG_HIDDEN;
    EffectWork* e = (EffectWork*)act->yobi;
    int x = WindowSlot[WINDOW_BANK_WINDOW].x, y = WindowSlot[WINDOW_BANK_WINDOW].y;
    // A saved position of 0, 0 counts as none, and the default place is used: 20 + 283 = 303 and
    // 25 + 169 = 194 for the centre.
    if (x == 0 && y == 0) {
        x = BankWindowRow.x;
        y = BankWindowRow.y;
    }
    int halfWidth = BankWindowRow.width / 2, halfHeight = BankWindowRow.height / 2;
    e->centreX = x + halfWidth;
    e->centreY = y + halfHeight;
    // Direction 0 starts at full width and opens only in height; any other value grows from the
    // centre both ways. The steps are whole numbers, so their sum can fall a little short of the
    // window's size.
    e->halfWidth = direction == 0 ? halfWidth : 0;
    e->growWidth = direction == 0 ? 0 : halfWidth / BANK_EFFECT_FRAMES;
    e->growHeight = halfHeight / BANK_EFFECT_FRAMES;
    BankOpening = actionHandleOf(act);
    return act;
}

WindowInstance* openBankWindowNow(int mode, int sequence, int object)
{
    S.mode = mode == 1 ? 1 : 0;
    S.sequence = sequence;
    S.object = object;
    return openWindow(WINDOW_BANK_WINDOW);
}

// A handle is kept instead of a pointer, so the question can be asked after the action has ended.
int isBankWindowOpening(void)
{
    return actionFromHandle(BankOpening) != nullptr;
}

// Shared by own and stored pets, so both halves have the same layout. One buffer serves all the
// numbers, which requires drawColourText to be done with the text when it returns.
void drawPetRowTexts(int x, int y, int textRun, const char* name, int level, int race, int maxLp, int maxFp,
                     const int* stats, int loyalty, int extra)
{
    char t[32];
    auto put = [&](int dx, int dy, const char* s) {
        drawColourText(x + dx, y + dy, textRun, ROW_FONT, ROW_COLOUR, s, 0, 0);
    };
    put(45, 5, name);
    snprintf(t, sizeof t, "%3d", level);
    put(35, 22, t);
    // A race number outside the table leaves its place blank instead of reading past the names.
    if (race >= 0 && race < PET_RACE_COUNT)
        put(100, 22, petRaceName(race));
    snprintf(t, sizeof t, "%4d", maxLp);
    put(210, 5, t);
    snprintf(t, sizeof t, "%4d", maxFp);
    put(210, 22, t);
    // Three values stand on the line at 40 and two on the line at 55, where loyalty fills the
    // third place.
    const int sx[5] = {95, 155, 215, 95, 155}, sy[5] = {40, 40, 40, 55, 55};
    for (int i = 0; i < 5; ++i) {
        snprintf(t, sizeof t, "%3d", stats[i]);
        put(sx[i], sy[i], t);
    }
    snprintf(t, sizeof t, "%3d", loyalty);
    put(215, 55, t);
    snprintf(t, sizeof t, "%2d", extra);
    put(45, 55, t);
}

void drawPetRow(int x, int y, int pet, int textRun)
{
    if (pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return;
    const PetRecordData& p = PetRecord[pet];
    int stats[5];
    // Gathers the five values into an array, the form in which the stored record already has them.
    for (int i = 0; i < 5; ++i)
        stats[i] = petFirstGroup(p, i);
    drawPetRowTexts(x, y, textRun, petCurrentName(p), p.level, petRace(p), p.lpMax, p.fpMax, stats, petLoyalty(p),
                    p.value20);
}

void drawStoredPetRow(int x, int y, int row, int textRun)
{
    if (row < 0 || row >= BANK_PET_ROWS || !StoredPets[row].used)
        return;
    const StoredPetRecord& p = StoredPets[row];
    drawPetRowTexts(x, y, textRun, p.name, p.level, p.race, p.maxLp, p.maxFp, p.stats, p.loyalty, p.extra);
}

// Returns 0 and leaves both outputs alone when the bank is closed, so the saved numbers of an
// earlier visit are not handed out.
int bankWindowTarget(int* sequence, int* object)
{
    if (bankWindow() == nullptr)
        return 0;
    *sequence = S.sequence;
    *object = S.object;
    return 1;
}

// The row counts from 0, without the storage offset. For a bad or empty row the result is 0 and
// count keeps its old value, so callers must check the result first.
int readStorageRowCount(int row, int* count)
{
    if (row < 0 || row >= BANK_ITEM_ROWS || !BankColumns[BANK_STORED_COLUMN].rows[row].used)
        return 0;
    *count = BankColumns[BANK_STORED_COLUMN].rows[row].count;
    return 1;
}

int readStorageRowGraphic(int row, int* graphic)
{
    if (row < 0 || row >= BANK_ITEM_ROWS || !BankColumns[BANK_STORED_COLUMN].rows[row].used)
        return 0;
    *graphic = BankColumns[BANK_STORED_COLUMN].rows[row].graphic;
    return 1;
}

int readStoredPetUsed(int row)
{
    return row >= 0 && row < BANK_PET_ROWS && StoredPets[row].used != 0;
}

int readStoredItemPopup(int row, ItemPopupRecord* out)
{
    if (row < 0 || row >= BANK_ITEM_ROWS || !BankColumns[BANK_STORED_COLUMN].rows[row].used)
        return 0;
    const StoredItemRecord& r = BankColumns[BANK_STORED_COLUMN].rows[row];
    out->name = r.name;
    out->secondName = r.secondName;
    out->flags = r.flags;
    out->lines = r.description[0];
    out->pageCount = r.pageCount;
    out->count = r.count;
    // Set for all stored items alike; nothing in the stored row is consulted for it.
    out->canEquip = 1;
    return 1;
}

int bankDepositMaximum(void)
{
    // The smaller of the gold in hand and the room left in the bank: with 5000 in hand and room
    // for 2000, the answer is 2000. A bank already over the limit would give a negative room,
    // which becomes 0.
    return atLeastZero(minInt(PlayerRecord.gold, BANK_GOLD_LIMIT - storedGold));
}

int bankWithdrawMaximum(void)
{
    // Mirrors the deposit: here the stored gold is the supply and the limit applies to what the
    // player carries.
    return atLeastZero(minInt(storedGold, BANK_GOLD_LIMIT - PlayerRecord.gold));
}
