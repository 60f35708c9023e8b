// The older bank window's item page: the stored and own columns of 20 cells,
// marking by double click, moving own items (MI) by picking one up and
// putting it down, the count pad that splits a stack, the item popup with
// its description pages and the hints.
#include "ui_legacy/legacy_bank_window.h"

#include "base/key_states.h"
#include "base/options.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/digit_keys.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_npc/bank_data.h"

#include <cstdio>

namespace {

// Runs the item page of the bank window, with runLegacyBankItemsPage as the entry for each frame:
// it finds the hovered cells, runs either the count pad or the cell under the mouse, then draws.
// LegacyBankState holds what lasts between frames, such as the picked row, the pad's source and
// target and the description page. Marking only changes a row's state, and moving only sends a
// request through sendMI; the rows themselves are not rearranged here. While the pad is open the
// cells take no input.
enum {
    CELL_SIZE = 47,
    CELL_PITCH = 52,
    CELLS_A_ROW = 5,
    HOVER_LAYER = 213,
    PICK_LAYER = 212,
    MARK_LAYER = 213,
    ICON_LAYER = 214,
    MARKER_LAYER = 218,
    POPUP_LAYER = 222,
    PAD_LAYER = 222,
    PAD_BUTTON_LAYER = 223,
    DRAGGED_LAYER = 230,
    PICK_COLOUR = 254,
    MARK_COLOUR = 251,
    NO_STORE_MARKER = 23040,
    SHOWN_MARKER = 23041,
    POPUP_PICTURE = 22541,
    PAD_PICTURE = 23310,
    INFO_RUN = 4,
    TEXT_RUN = 2,
    PAD_DIGITS = 7,
    // The description holds this many pages of eight lines.
    DESCRIPTION_PAGES = BANK_DESCRIPTION_LINES / BANK_DESCRIPTION_PAGE_LINES,
};

const int FirstCellX[BANK_COLUMNS] = {13, 291};
const int FirstCellY = 94;

// Cells run left to right, five to a row: cell 7 is the third of the second row, 104 pixels right
// of the column's first cell.
int cellX(int column, int cell)
{
    return LegacyBankFrame.x + FirstCellX[column] + CELL_PITCH * (cell % CELLS_A_ROW);
}

// The height depends only on the cell, as both columns start at the same y: cell 7 lies at 94 + 52
// = 146 within the frame.
int cellY(int cell)
{
    return LegacyBankFrame.y + FirstCellY + CELL_PITCH * (cell / CELLS_A_ROW);
}

StoredItemRecord& rowOf(int column, int row)
{
    return BankColumns[column].rows[row];
}

// Row and icon are cleared together, because the icon alone decides whether a picture follows the
// mouse.
void dropPick(void)
{
    LegacyBankState.pickedOwnRow = -1;
    LegacyBankState.pickedIcon = 0;
}

// The next description page; the page count comes from the server, so the
// page wraps within the pages the record can hold.
int nextDescriptionPage(const StoredItemRecord& r)
{
    // With three pages that all fit the record, page 2 leads to 3 and so back to 0. A count of 0
    // gives 0 as well, so an item without pages stays on the first.
    int pages = r.pageCount < DESCRIPTION_PAGES ? r.pageCount : DESCRIPTION_PAGES;
    int next = LegacyBankState.descriptionPage + 1;
    return next >= pages ? 0 : next;
}

void putSpriteAtLayer(int x, int y, int layer, int graphic)
{
    DrawParams p{};
    p.colour = -1;
    putSprite(x, y, layer, graphic, 0, &p);
}

// Unmarking is tested first, so it works even when the allowance or the gold is used up. A new
// mark needs room in the allowance and at least 1 spare gold; only the lack of gold also shows the
// notice.
void markOwnRow(StoredItemRecord& row)
{
    LegacyBankStateData& s = LegacyBankState;
    if (row.state == 1) {
        row.state = 0;
        playLegacySe(LEGACY_BANK_UNMARK_SOUND);
    } else if (s.markedOwnItems >= s.itemDepositAllowance) {
        playLegacySe(LEGACY_REFUSE_SOUND);
    } else if (legacyBankSpareGold() >= 1) {
        row.state = 1;
        playLegacySe(LEGACY_BANK_MARK_SOUND);
    } else {
        showLegacyBankNotice(LEGACY_BANK_ITEMS_PAGE);
        playLegacySe(LEGACY_REFUSE_SOUND);
    }
    // The first press of a double click has usually picked the item up already, so the pick is
    // undone here whatever the outcome.
    dropPick();
}

// Expects a valid picked row that differs from the target, which runOwnCell has checked. The
// result is the count pad, no move at all, or a request to move the whole stack.
void putDown(int o)
{
    LegacyBankStateData& s = LegacyBankState;
    int picked = s.pickedOwnRow;
    const StoredItemRecord& source = rowOf(BANK_BAG_COLUMN, picked);
    const StoredItemRecord& target = rowOf(BANK_BAG_COLUMN, o);
    // A count is asked for only when a stack goes to an empty row. On an occupied row the move is
    // sent whole, even if the key setting asks for a count.
    if (source.count > 0 && !target.used && legacyBankMoveWantsCount()) {
        s.countPadOpen = 1;
        // The pad remembers source and target itself, so the pick can be dropped while it is open.
        s.countPadSource = picked;
        s.countPadTarget = o;
        s.countPadAmount = 0;
        dropPick();
        playLegacySe(LEGACY_BANK_PAD_SOUND);
    } else if (target.used && target.state < 0) {
        dropPick();
    } else {
        // Rows count from 0 while the message wants bag slots, hence the added first slot. Count 0
        // goes with a move that names no amount, which is why the pad refuses to send 0.
        sendMI(Connection.socket, picked + BANK_BAG_FIRST_SLOT, o + BANK_BAG_FIRST_SLOT, 0);
        dropPick();
        playLegacySe(LEGACY_BANK_MOVE_SOUND);
    }
}

void runOwnCell(int o)
{
    LegacyBankStateData& s = LegacyBankState;
    StoredItemRecord& row = rowOf(BANK_BAG_COLUMN, o);
    int events = MouseState.events;
    // The double click is tested before the plain press, so that marking is not taken for another
    // pick or put-down. On a row that cannot be marked the event falls through to the tests below.
    if ((events & MOUSE_LEFT_DOUBLE) && row.used && (row.state == 0 || row.state == 1)) {
        markOwnRow(row);
    } else if (events & MOUSE_LEFT_DOWN) {
        // A picked row out of range counts as nothing picked, which keeps putDown from indexing
        // with it.
        if (s.pickedOwnRow < 0 || s.pickedOwnRow >= BANK_ITEM_ROWS) {
            if (row.used && row.state >= 0) {
                s.pickedOwnRow = o;
                s.pickedIcon = row.graphic;
                playLegacySe(LEGACY_BANK_MOVE_SOUND);
            }
        } else if (s.pickedOwnRow == o) {
            dropPick();
        } else {
            putDown(o);
        }
    } else if (events & MOUSE_RIGHT_DOWN) {
        // The right button has two uses: it cancels a pick if there is one, and otherwise turns
        // the description page.
        if (s.pickedOwnRow >= 0) {
            dropPick();
            playLegacySe(LEGACY_BANK_MOVE_SOUND);
        } else {
            s.descriptionPage = nextDescriptionPage(row);
        }
    }
}

// Stored items can be marked and read but not picked up, so there is no plain left press here.
void runStoredCell(int cell)
{
    LegacyBankStateData& s = LegacyBankState;
    StoredItemRecord& row = rowOf(BANK_STORED_COLUMN, cell);
    int events = MouseState.events;
    if ((events & MOUSE_LEFT_DOUBLE) && row.used && (row.state == 0 || row.state == 1)) {
        if (row.state == 1) {
            row.state = 0;
            playLegacySe(LEGACY_BANK_UNMARK_SOUND);
        } else if (s.markedStoredItems < s.emptyOwnRows) {
            row.state = 1;
            playLegacySe(LEGACY_BANK_MARK_SOUND);
        } else {
            playLegacySe(LEGACY_REFUSE_SOUND);
        }
    } else if (events & MOUSE_RIGHT_DOWN) {
        s.descriptionPage = nextDescriptionPage(row);
    }
}

// 1 when it set the hint.
int nameHint(const StoredItemRecord& row)
{
    // Flag 0x100 is tested first and wins when both are set. Names too long for the buffer are cut
    // short.
    char text[64];
    if (row.flags & 0x100)
        snprintf(text, sizeof text, "%s[kok]", row.name);
    else if (row.flags & 0x200)
        snprintf(text, sizeof text, "%s[han]", row.secondName);
    else
        return 0;
    setHintText(text);
    return 1;
}

// The stored cell goes first, and a hint from nameHint replaces the usual text. For an own item
// the sign of its state picks the text, and state 0 also depends on the allowance left.
void itemHints(int s, int o)
{
    const LegacyBankStateData& st = LegacyBankState;
    if (s >= 0) {
        const StoredItemRecord& row = rowOf(BANK_STORED_COLUMN, s);
        if (row.used && row.state >= 0 && !nameHint(row))
            setHintText(CP949("이 아이템을 꺼냅니다. "), CP_949);
    } else if (o >= 0) {
        const StoredItemRecord& row = rowOf(BANK_BAG_COLUMN, o);
        if (!row.used || nameHint(row))
            return;
        if (row.state > 0)
            setHintText(CP949("이 아이템을 맡깁니다. "), CP_949);
        else if (row.state < 0)
            setHintText(CP949("이 아이템은 맡길 수가 없습니다. "), CP_949);
        else if (st.markedOwnItems < st.itemDepositAllowance)
            setHintText(CP949("이 아이템은 맡길 수가 있습니다. "), CP_949);
        else
            setHintText(CP949("더 이상 아이템을 맡길 수 없습니다. "), CP_949);
    }
}

// A control of the count pad: drawn only with its pressed picture.
struct PadButton {
    // The hit position counts from the pad's corner, not from the frame or the screen.
    int hitX, hitY, w, h, graphic;
};

int padFlags(int x, int y, const PadButton& b)
{
    return getButtonFlagsInRect(x + b.hitX, y + b.hitY, b.w, b.h);
}

void drawPadButton(int x, int y, const PadButton& b, int graphic)
{
    int flags = padFlags(x, y, b);
    // Tests whether the button is held rather than newly pressed, so the picture stays while the
    // mouse is down. It is placed at the same point as the whole pad's picture, not at the
    // button's corner.
    if ((flags & BUTTON_OVER) && (MouseState.down & MOUSE_LEFT))
        putSpriteAtLayer(x + 100, y + 100, PAD_BUTTON_LAYER, graphic);
    if (flags & BUTTON_OVER)
        putBox(x + b.hitX - 2, y + b.hitY - 2, x + b.hitX + b.w + 2, y + b.hitY + b.h + 2, PAD_BUTTON_LAYER,
               HoverPulseColour, 0);
}

// Digits 0 to 4 form the lower row and 5 to 9 the upper one: 7 lies at x 16 + 24 * 2 = 64, y 111,
// with graphic 23327.
PadButton digitButton(int k)
{
    return k < 5 ? PadButton{16 + 24 * k, 135, 20, 20, 23320 + k} : PadButton{16 + 24 * (k - 5), 111, 20, 20, 23320 + k};
}

const PadButton PadBack = {138, 111, 52, 12, 23311};
const PadButton PadAll = {138, 127, 52, 12, 23312};
const PadButton PadClear = {138, 143, 52, 12, 23313};
const PadButton PadOk = {24, 167, 72, 18, 23315};
const PadButton PadCancel = {107, 167, 72, 18, 23316};

// Gives the keyboard back to the chat line, since the pad clears the focus on every frame it runs.
// A text box that has the focus by now keeps it.
void closePad(void)
{
    if (FocusedTextBox == nullptr)
        setTextInputFocus(&ChatLineBox);
    LegacyBankState.countPadOpen = 0;
    playLegacySe(LEGACY_CLOSE_SOUND);
}

// Read from the live bag record at each call, so the limit follows a stack that changes while the
// pad is open. A bad source row or a negative count gives 0, which leaves nothing to send.
int padMaximum(void)
{
    int source = LegacyBankState.countPadSource;
    if (source < 0 || source >= BANK_ITEM_ROWS)
        return 0;
    int count = ItemRecord[BANK_BAG_FIRST_SLOT + source].count;
    return count < 0 ? 0 : count;
}

} // namespace

// Ctrl reverses the setting: with ItemMoveSetting on, the pad comes only with Ctrl held; with it
// off, the pad comes unless Ctrl is held.
int legacyBankMoveWantsCount(void)
{
    int ctrl = (KeyStateTable[VK_CONTROL] & KEY_HELD) != 0;
    return ItemMoveSetting ? ctrl : !ctrl;
}

// A cell reacts on 47 of its 52 pixels, so the gaps between cells belong to none and give -1.
int findLegacyBankCell(int column)
{
    if (column < 0 || column >= BANK_COLUMNS)
        return -1;
    for (int cell = 0; cell < BANK_ITEM_ROWS; ++cell)
        if (getButtonFlagsInRect(cellX(column, cell), cellY(cell), CELL_SIZE, CELL_SIZE) & BUTTON_OVER)
            return cell;
    return -1;
}

void highlightLegacyBankCell(int column, int cell, int colour)
{
    if (column < 0 || column >= BANK_COLUMNS || cell < 0 || cell >= BANK_ITEM_ROWS)
        return;
    int x = cellX(column, cell), y = cellY(cell);
    putBox(x, y, x + CELL_SIZE, y + CELL_SIZE, HOVER_LAYER, colour, 0);
}

void drawLegacyBankColumn(int column)
{
    if (column < 0 || column >= BANK_COLUMNS)
        return;
    char text[16];
    for (int cell = 0; cell < BANK_ITEM_ROWS; ++cell) {
        const StoredItemRecord& r = rowOf(column, cell);
        int x = cellX(column, cell), y = cellY(cell);
        if (r.used) {
            // Only the own column can show a pick; without the column test the stored cell of the
            // same number would be framed too.
            if (column == BANK_BAG_COLUMN && cell == LegacyBankState.pickedOwnRow)
                putBox(x + 2, y + 2, x + CELL_SIZE - 2, y + CELL_SIZE - 2, PICK_LAYER, PICK_COLOUR, 0);
            if (r.state > 0)
                putBox(x + 2, y + 2, x + CELL_SIZE - 2, y + CELL_SIZE - 2, MARK_LAYER, MARK_COLOUR, 0);
            if (r.state == -1)
                putSpriteAtLayer(x + 24, y + 24, MARKER_LAYER, NO_STORE_MARKER);
            putSpriteAtLayer(x + 24, y + 24, ICON_LAYER, r.graphic);
            if (r.count > 0) {
                snprintf(text, sizeof text, "%3d", r.count);
                putTextFont(x + 21, y + 31, TEXT_RUN, 1, 0, text, 0);
            }
        }
        // Stands outside the test for a used row, so state -2 shows its marker on an empty row as
        // well, whereas the -1 marker needs an item.
        if (r.state == -2)
            putSpriteAtLayer(x + 24, y + 24, MARKER_LAYER, SHOWN_MARKER);
    }
}

void drawLegacyBankItemPopup(int x, int y, int column, int row, int page)
{
    if (column < 0 || column >= BANK_COLUMNS || row < 0 || row >= BANK_ITEM_ROWS)
        return;
    const StoredItemRecord& r = rowOf(column, row);
    if (!r.used)
        return;
    drawCentredItemName(x, y, 272, INFO_RUN, 0, r.name, r.secondName, r.flags);
    if (page >= 0 && page < DESCRIPTION_PAGES)
        for (int i = 0; i < BANK_DESCRIPTION_PAGE_LINES; ++i) {
            const char* line = r.description[page * BANK_DESCRIPTION_PAGE_LINES + i];
            if (line[0] != '\0')
                drawColourText(x + 10, y + 34 + 18 * i, INFO_RUN, 0, 0, line, 0, 0);
        }
    putSpriteAtLayer(x + 136, y + 92, POPUP_LAYER, POPUP_PICTURE);
}

void runLegacyBankCountPad(int x, int y)
{
    LegacyBankStateData& s = LegacyBankState;
    // Taken away on every frame, so typed digits go to the amount and not into a text box.
    setTextInputFocus(nullptr);
    int maximum = padMaximum();
    int left = MouseState.events & MOUSE_LEFT_DOWN;
    int handled = 0;
    // One press is used once: the first digit hit ends the loop, and the other buttons are tried
    // only when no digit took it.
    for (int k = 0; k < 10 && !handled; ++k)
        if (left && (padFlags(x, y, digitButton(k)) & BUTTON_OVER)) {
            // Seven digits at most: the amount never overflows.
            if (s.countPadAmount < 1000000)
                s.countPadAmount = s.countPadAmount * 10 + k;
            playLegacySe(LEGACY_STEP_SOUND);
            handled = 1;
        }
    if (!handled && left) {
        if (padFlags(x, y, PadBack) & BUTTON_OVER) {
            s.countPadAmount /= 10;
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (padFlags(x, y, PadAll) & BUTTON_OVER) {
            s.countPadAmount = maximum;
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (padFlags(x, y, PadClear) & BUTTON_OVER) {
            s.countPadAmount = 0;
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (padFlags(x, y, PadOk) & BUTTON_OVER) {
            // Zero is refused because a move with count 0 is what putDown sends when no amount is
            // named.
            if (s.countPadAmount == 0) {
                playLegacySe(LEGACY_REFUSE_SOUND);
            } else {
                sendMI(Connection.socket, s.countPadSource + BANK_BAG_FIRST_SLOT,
                       s.countPadTarget + BANK_BAG_FIRST_SLOT, s.countPadAmount);
                s.countPadAmount = 0;
                closePad();
                // Returns before any drawing, so the pad is already gone in the frame that closes
                // it; Cancel does the same.
                return;
            }
        } else if (padFlags(x, y, PadCancel) & BUTTON_OVER) {
            closePad();
            return;
        }
    }
    // The keys are applied after the mouse and before the limit, so amounts from both pass the
    // same check: 45 entered for a stack of 30 becomes 30 with the refusing sound.
    applyDigitKeys(&s.countPadAmount, PAD_DIGITS);
    if (s.countPadAmount > maximum) {
        s.countPadAmount = maximum;
        playLegacySe(LEGACY_REFUSE_SOUND);
    }
    char text[16];
    snprintf(text, sizeof text, "%7d", maximum);
    putTextFont(x + 88, y + 46, TEXT_RUN, 1, 0, text, 0);
    snprintf(text, sizeof text, "%7d", s.countPadAmount);
    putTextFont(x + 88, y + 86, TEXT_RUN, 1, 0, text, 0);
    for (int k = 0; k < 10; ++k)
        drawPadButton(x, y, digitButton(k), digitButton(k).graphic);
    drawPadButton(x, y, PadBack, PadBack.graphic);
    drawPadButton(x, y, PadAll, PadAll.graphic);
    drawPadButton(x, y, PadClear, PadClear.graphic);
    // With nothing entered a fixed picture takes the place of the OK button, matching the refusal
    // above.
    if (s.countPadAmount == 0)
        putSpriteAtLayer(x + 100, y + 100, PAD_BUTTON_LAYER, 23314);
    else
        drawPadButton(x, y, PadOk, PadOk.graphic);
    drawPadButton(x, y, PadCancel, PadCancel.graphic);
    putSpriteAtLayer(x + 100, y + 100, PAD_LAYER, PAD_PICTURE);
}

void runLegacyBankItemsPage(void)
{
    LegacyBankStateData& st = LegacyBankState;
    const LegacyFrame& f = LegacyBankFrame;
    expireLegacyBankNotice(LEGACY_BANK_ITEMS_PAGE);
    // With the pad open no cell counts as hovered, so clicks on the pad do not reach the cells
    // beneath it.
    int s = st.countPadOpen ? -1 : findLegacyBankCell(BANK_STORED_COLUMN);
    int o = st.countPadOpen ? -1 : findLegacyBankCell(BANK_BAG_COLUMN);
    // A description page belongs to one item, so moving to another cell starts at page 0 again.
    // This comes before the cells run, so a right click in the same frame still turns the page.
    if (s != st.lastHoverItems[0] || o != st.lastHoverItems[1])
        st.descriptionPage = 0;
    if (st.countPadOpen)
        runLegacyBankCountPad(f.x + 44, f.y + 96);
    // Must be counted before runStoredCell, which compares the marked stored items with it.
    st.emptyOwnRows = countLegacyBankEmptyRows(BANK_BAG_COLUMN);
    if (st.pickedOwnRow >= BANK_ITEM_ROWS)
        st.pickedOwnRow = -1;
    if (o >= 0) {
        // Clicks on an own cell are settled there. Outside the own cells a left press drops the
        // pick, and so does a right press while something is picked.
        runOwnCell(o);
    } else if ((MouseState.events & MOUSE_LEFT_DOWN) ||
               ((MouseState.events & MOUSE_RIGHT_DOWN) && st.pickedOwnRow >= 0)) {
        if (st.pickedOwnRow >= 0)
            playLegacySe(LEGACY_BANK_MOVE_SOUND);
        dropPick();
    }
    if (s >= 0)
        runStoredCell(s);
    // Checked after the input, so an item picked up in this frame follows the mouse at once and a
    // dropped one disappears.
    if (st.pickedIcon != 0)
        putSpriteAtLayer(MouseState.x, MouseState.y, DRAGGED_LAYER, st.pickedIcon);
    if (s >= 0) {
        highlightLegacyBankCell(BANK_STORED_COLUMN, s, HoverPulseColour);
        drawLegacyBankItemPopup(f.x + 283, f.y + 104, BANK_STORED_COLUMN, s, st.descriptionPage);
    } else if (o >= 0) {
        highlightLegacyBankCell(BANK_BAG_COLUMN, o, HoverPulseColour);
        drawLegacyBankItemPopup(f.x + 5, f.y + 104, BANK_BAG_COLUMN, o, st.descriptionPage);
    }
    drawLegacyBankColumn(BANK_STORED_COLUMN);
    drawLegacyBankColumn(BANK_BAG_COLUMN);
    drawLegacyBankFeeLine(LEGACY_BANK_ITEMS_PAGE);
    putSpriteAtLayer(f.x + 280, f.y + 180, 212, 23341);
    itemHints(s, o);
    // Saved last, because the comparison near the top needs the cells of the previous frame.
    st.lastHoverItems[0] = s;
    st.lastHoverItems[1] = o;
}
