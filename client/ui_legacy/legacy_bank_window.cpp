// The older bank window's frame step: the page buttons, OK with the one
// reply, cancel, the walk-away close, the marks and the fee recounted each
// frame, the counts line and the hints; the current page does the rest.
#include "ui_legacy/legacy_bank_window.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_shop_records.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <climits>
#include <cstdio>

// The initialisers go by position, so a field inserted in the struct shifts all that follow. The
// hover fields start at -1 because 0 is a real row.
LegacyBankStateData LegacyBankState = {
    LEGACY_BANK_ITEMS_PAGE, -1, 0,   // page, nothing picked
    0, 0, 0, 0,                      // count pad
    0, 0, 0, 0, 0, 0, 0, 0,          // marks, fee, empty rows, allowances
    0, 0, 0, 0,                      // entries and set amounts
    0, 0,                            // popup pages
    {-1, -1}, {-1, -1},              // nothing hovered yet
    {},
    ACTION_HANDLE_NONE,
};
// The button, text and picture offsets in the bank code are added to this frame's x and y.
LegacyFrame LegacyBankFrame = {40, 16, 560, 364, LEGACY_BANK_KIND, {23340}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    TEXT_RUN = 2,
    FIGURE_X = 74,
    FIGURE_Y = 247,
    FIGURE_LAYER = 228,
    BUTTON_LAYER = 212,
    PAGE_BOX_LAYER = 214,
    OK_SOUND = 78,
};

// The marks of both columns (formatLegacyBankReply), escaped once into at
// most LEGACY_BANK_REPLY_BYTES bytes.
const WindowReplyRow LegacyBankReply = {"%s", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED,
                                        LEGACY_BANK_REPLY_BYTES};

const int PageHitX[LEGACY_BANK_PAGES] = {14, 151, 289, 426};

// The default covers the last page and ensures that each path returns a string.
const char* pageTip(int page)
{
    switch (page) {
    case 0: return GBK("物品存放与取出。");
    case 1: return GBK("存放与取出。");
    case 2: return GBK("存钱。");
    default: return GBK("领钱。");
    }
}

// The first pair is the picture's centre and the second the hit box corner: 105 + 124 / 2 = 167
// and 334 + 22 / 2 = 345. Moving the button means changing both pairs.
LegacyImageButton okButton(void)
{
    const LegacyFrame& f = LegacyBankFrame;
    return LegacyImageButton{f.x + 167, f.y + 345, f.x + 105, f.y + 334, 124, 22, 23345, 23346};
}

LegacyImageButton cancelButton(void)
{
    const LegacyFrame& f = LegacyBankFrame;
    return LegacyImageButton{f.x + 394, f.y + 345, f.x + 332, f.y + 334, 124, 22, 23272, 23273};
}

// Returns the page button under the mouse, or -1. The current page is skipped, so its button
// neither lights up nor takes a click. While the count pad is open there is no hovered page at
// all, which also silences the highlight and the hint.
int hoveredPage(void)
{
    if (LegacyBankState.countPadOpen)
        return -1;
    const LegacyFrame& f = LegacyBankFrame;
    for (int p = 0; p < LEGACY_BANK_PAGES; ++p)
        if (p != LegacyBankState.page && (getButtonFlagsInRect(f.x + PageHitX[p], f.y + 64, 120, 18) & BUTTON_OVER))
            return p;
    return -1;
}

int marked(short used, short state)
{
    return used && state > 0;
}

void sendReplyAndClose(void)
{
    // Large enough for the longest reply: six ints of up to 11 characters, five bars and the
    // terminating zero come to 72 bytes.
    char text[96];
    formatLegacyBankReply(text, sizeof text);
    replyServerWindowRow(0, LegacyBankReply, {}, {text});
    closeWindowKind(LEGACY_BANK_KIND);
    playLegacySe(OK_SOUND);
}

// 1 when the window closed.
int runCommonControls(int hovered)
{
    LegacyImageButton ok = okButton(), cancel = cancelButton();
    if (getLegacyButtonFlags(&ok) & BUTTON_LEFT_PRESS) {
        sendReplyAndClose();
        return 1;
    }
    if (getLegacyButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        closeWindowKind(LEGACY_BANK_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return 1;
    }
    // The page changes before runLegacyBankWindow picks which page to run, so the new page already
    // runs in this frame.
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        LegacyBankState.page = hovered;
        // The item and pet pages leave the keyboard to the chat line. The money pages drop the
        // focus, as they read digits through applyDigitKeys. The comparison relies on the item and
        // pet pages having the lowest numbers.
        setTextInputFocus(hovered <= LEGACY_BANK_PETS_PAGE ? &ChatLineBox : nullptr);
        playLegacySe(LEGACY_STEP_SOUND);
    }
    return 0;
}

void putAt(int x, int y, int colour, const char* text, int codePage = CP_BIG5)
{
    putTextFont(LegacyBankFrame.x + x, LegacyBankFrame.y + y, TEXT_RUN, 0, colour, text, 0, codePage);
}

void putCount(int x, int value, const char* format, int colour, int codePage)
{
    char text[48];
    snprintf(text, sizeof text, format, value);
    putAt(x, 38, colour, text, codePage);
}

void drawCommon(int hovered)
{
    const LegacyFrame& f = LegacyBankFrame;
    const LegacyBankStateData& s = LegacyBankState;
    if (hovered >= 0) {
        int x = f.x + PageHitX[hovered], y = f.y + 64;
        putBox(x, y, x + 120, y + 18, PAGE_BOX_LAYER, HoverPulseColour, 0);
    }
    putTextFont(f.x + 431 - getTextWidth(PlayerRecord.name, 0) / 2, f.y + 9, TEXT_RUN, 0, 0, PlayerRecord.name, 0);
    putCount(37, s.markedStoredItems, GBK("%2d 个"), 0, CP_GBK);
    putCount(131, s.markedStoredPets, BIG5("%d 只"), 0, CP_BIG5);
    // This and the deposit count show the amounts set for the reply, not the entries still being
    // typed.
    putCount(201, s.withdrawGold, BIG5("%7d金幣"), 1, CP_BIG5);
    putCount(311, s.markedOwnItems, GBK("%2d 个"), 0, CP_GBK);
    putCount(405, s.markedOwnPets, BIG5("%d 只"), 0, CP_BIG5);
    putCount(475, s.depositGold, BIG5("%7d金幣"), 5, CP_BIG5);
    LegacyImageButton ok = okButton(), cancel = cancelButton();
    // OK and cancel are not handled while the count pad is open, so their drawing is given the
    // same flag.
    int padOpen = s.countPadOpen;
    drawLegacyImageButton(&ok, BUTTON_LAYER, !padOpen, HoverPulseColour, padOpen);
    drawLegacyImageButton(&cancel, BUTTON_LAYER, !padOpen, HoverPulseColour, padOpen);
}

// At most one hint is given, with the frame's close button first, then the page buttons, then OK
// and cancel.
void commonHints(int hovered)
{
    LegacyImageButton ok = okButton(), cancel = cancelButton();
    if (isLegacyCloseHovered(&LegacyBankFrame))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (hovered >= 0)
        setHintText(pageTip(hovered), CP_GBK);
    else if (getLegacyButtonFlags(&ok) & BUTTON_OVER)
        setHintText(CP949("출납합니다. "), CP_949);
    else if (getLegacyButtonFlags(&cancel) & BUTTON_OVER)
        setHintText(CP949("출납을 그만둡니다. "), CP_949);
}

} // namespace

// An unknown column counts as having no empty rows, so it allows no deposits.
int countLegacyBankEmptyRows(int column)
{
    if (column < 0 || column >= BANK_COLUMNS)
        return 0;
    int empty = 0;
    for (int r = 0; r < BANK_ITEM_ROWS; ++r)
        if (!BankColumns[column].rows[r].used)
            ++empty;
    return empty;
}

int countLegacyBankEmptyPetRows(int column)
{
    if (column < 0 || column >= BANK_COLUMNS)
        return 0;
    int empty = 0;
    for (int r = 0; r < BANK_PET_ROWS; ++r)
        if (!BankColumns[column].pets[r].used)
            ++empty;
    return empty;
}

// Works out the marked counts, the fee and the allowances from the rows alone, so a page only has
// to change a row's state. Each marked own item costs 1 gold and each marked own pet the player's
// level: 3 items and 2 pets at level 30 make a fee of 63. Marked stored rows cost nothing.
void recountLegacyBank(void)
{
    LegacyBankStateData& s = LegacyBankState;
    // The counts are sums built up in the loops, so they must start from 0 on each call.
    s.markedStoredItems = s.markedOwnItems = s.markedStoredPets = s.markedOwnPets = 0;
    for (int r = 0; r < BANK_ITEM_ROWS; ++r) {
        const StoredItemRecord& stored = BankColumns[BANK_STORED_COLUMN].rows[r];
        const StoredItemRecord& own = BankColumns[BANK_BAG_COLUMN].rows[r];
        s.markedStoredItems += marked(stored.used, stored.state);
        s.markedOwnItems += marked(own.used, own.state);
    }
    for (int r = 0; r < BANK_PET_ROWS; ++r) {
        const LegacyBankPetRow& stored = BankColumns[BANK_STORED_COLUMN].pets[r];
        const LegacyBankPetRow& own = BankColumns[BANK_BAG_COLUMN].pets[r];
        s.markedStoredPets += marked(stored.used, stored.state);
        s.markedOwnPets += marked(own.used, own.state);
    }
    // A server level large enough would overflow the product.
    long long fee = (long long)s.markedOwnItems + (long long)s.markedOwnPets * PlayerRecord.level;
    // Kept within 0 and INT_MAX before it is narrowed to int.
    s.fee = fee > INT_MAX ? INT_MAX : fee < 0 ? 0 : (int)fee;
    // What the bank can still take: its empty item and pet rows.
    s.itemDepositAllowance = countLegacyBankEmptyRows(BANK_STORED_COLUMN);
    // Rows that marked stored pets would free are not counted, so the allowance is what fits
    // before anything is taken out.
    s.petDepositAllowance = countLegacyBankEmptyPetRows(BANK_STORED_COLUMN);
}

// What is left of the carried gold after the fee and the set deposit. It can be negative: 100 gold
// with a fee of 30 and 90 set gives -20, and then no further pet can be marked. The typed but
// unset entry is not taken off.
long long legacyBankSpareGold(void)
{
    return (long long)PlayerRecord.gold - LegacyBankState.fee - LegacyBankState.depositGold;
}

static int clampMax(long long a, long long b)
{
    long long m = a < b ? a : b;
    return m < 0 ? 0 : m > LEGACY_BANK_GOLD_CAP ? LEGACY_BANK_GOLD_CAP : (int)m;
}

// Neither maximum goes below 0 (more gold carried or stored than the cap
// would make it negative) nor above the cap.
int legacyBankDepositMax(void)
{
    // The smaller of the gold carried and the room left in the bank: 500 carried with room for 200
    // gives 200. The fee is not taken off here; the deposit page tests it when the amount is set.
    return clampMax(PlayerRecord.gold, (long long)LEGACY_BANK_GOLD_CAP - storedGold);
}

int legacyBankWithdrawMax(void)
{
    // The mirror case: the limit is the stored gold or the room left on the player, whichever is
    // smaller.
    return clampMax(storedGold, (long long)LEGACY_BANK_GOLD_CAP - PlayerRecord.gold);
}

// Writes four row masks and the two set amounts, separated by bars. Bit r stands for row r, so
// stored items marked in rows 0 and 2 give 5; with own pet row 0 also marked and a deposit of 250
// set, the text is 5|0|0|1|0|250. Row counts must not exceed 32, the width of the mask.
int formatLegacyBankReply(char* out, int size)
{
    unsigned storedItems = 0, ownItems = 0, storedPets = 0, ownPets = 0;
    for (int r = 0; r < BANK_ITEM_ROWS; ++r) {
        if (BankColumns[BANK_STORED_COLUMN].rows[r].state > 0)
            storedItems |= 1u << r;
        if (BankColumns[BANK_BAG_COLUMN].rows[r].state > 0)
            ownItems |= 1u << r;
    }
    for (int r = 0; r < BANK_PET_ROWS; ++r) {
        if (BankColumns[BANK_STORED_COLUMN].pets[r].state > 0)
            storedPets |= 1u << r;
        if (BankColumns[BANK_BAG_COLUMN].pets[r].state > 0)
            ownPets |= 1u << r;
    }
    const LegacyBankStateData& s = LegacyBankState;
    // The order is fixed: items before pets, stored before own within each, then the withdrawal
    // and the deposit.
    int n = snprintf(out, (size_t)size, "%d|%d|%d|%d|%d|%d", (int)storedItems, (int)ownItems, (int)storedPets,
                     (int)ownPets, s.withdrawGold, s.depositGold);
    // snprintf returns the length it wanted to write, so a cut text is reported as size - 1, the
    // characters really in the buffer. A failure gives 0. The size must be at least 1.
    return n < 0 ? 0 : n >= size ? size - 1 : n;
}

// Pages without a notice slot are ignored. Calling again while a notice is shown restarts its
// time.
void showLegacyBankNotice(int page)
{
    if (page < 0 || page >= LEGACY_BANK_NOTICES)
        return;
    LegacyBankState.shortOfGold[page].shown = 1;
    LegacyBankState.shortOfGold[page].startTime = platTickCount();
}

// The pet and deposit pages call this before drawing the fee line, so a notice that has run out
// gives way to the fee in the same frame.
void expireLegacyBankNotice(int page)
{
    if (page < 0 || page >= LEGACY_BANK_NOTICES)
        return;
    LegacyBankNotice& n = LegacyBankState.shortOfGold[page];
    if (n.shown && platTickCount() - n.startTime >= (unsigned)LEGACY_BANK_NOTICE_MS)
        n.shown = 0;
}

// The notice takes the place of the fee on the left, while the carried gold on the right is drawn
// either way.
void drawLegacyBankFeeLine(int page)
{
    char text[48];
    if (page >= 0 && page < LEGACY_BANK_NOTICES && LegacyBankState.shortOfGold[page].shown) {
        putAt(63, 305, 0, BIG5("你身上的錢不夠！"));
    } else {
        putAt(80, 305, 0, CP949("수수료"), CP_949);
        snprintf(text, sizeof text, BIG5("%7d金幣"), LegacyBankState.fee);
        putAt(139, 306, 0, text);
    }
    putAt(358, 305, 0, CP949("소지금"), CP_949);
    snprintf(text, sizeof text, BIG5("%7d金幣"), PlayerRecord.gold);
    putAt(417, 306, 0, text);
}

void runLegacyBankWindow(int open)
{
    LegacyBankStateData& s = LegacyBankState;
    LegacyFrame& f = LegacyBankFrame;
    int r = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    // The one place that cleans up after closing. OK, cancel and walking away only call
    // closeWindowKind and return, leaving the window type, the focus and the figure to this
    // branch.
    if (r == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        // The money pages leave no box focused, so the chat line gets the keyboard back. A box
        // that already holds the focus keeps it.
        if (FocusedTextBox == nullptr)
            setTextInputFocus(&ChatLineBox);
        dropFigure(&s.figure);
        return;
    }
    if (r != LEGACY_FRAME_OPEN)
        return;
    // Made when the handle no longer leads to a figure, as on the first open frame or after
    // dropFigure.
    if (heldFigure(&s.figure) == nullptr)
        s.figure = actionHandleOf(createLegacyFigure(0, f.x + FIGURE_X, f.y + FIGURE_Y, FIGURE_LAYER));
    Action* figure = heldFigure(&s.figure);
    // Hidden at the start of each frame; only the pet detail popup shows it again, so it vanishes
    // by itself when the popup or the page changes.
    if (figure != nullptr)
        figure->flags |= ACT_FLAG_HIDDEN;
    // Taken once, before a click can change the page, and used for the click, the highlight and
    // the hint alike.
    int hovered = hoveredPage();
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(LEGACY_BANK_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    // The page needs a current fee and allowance for its refusals and hints, so the recount comes
    // before it.
    recountLegacyBank();
    // A return of 1 means the window was closed, and nothing more of it may run or be drawn this
    // frame.
    if (!s.countPadOpen && runCommonControls(hovered))
        return;
    // A page out of range falls back to the items page; otherwise the default below would run the
    // withdraw page for it.
    if (s.page < 0 || s.page >= LEGACY_BANK_PAGES)
        s.page = LEGACY_BANK_ITEMS_PAGE;
    switch (s.page) {
    case LEGACY_BANK_ITEMS_PAGE: runLegacyBankItemsPage(); break;
    case LEGACY_BANK_PETS_PAGE: runLegacyBankPetsPage(); break;
    case LEGACY_BANK_DEPOSIT_PAGE: runLegacyBankDepositPage(); break;
    default: runLegacyBankWithdrawPage(); break;
    }
    // The page may have changed marks, so the counts are renewed before drawCommon shows them. The
    // fee line was already drawn by the page and follows one frame later.
    recountLegacyBank();
    drawCommon(hovered);
    commonHints(hovered);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
