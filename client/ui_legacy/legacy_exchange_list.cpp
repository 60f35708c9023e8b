// The older item exchange list (kind 75): up to twenty offers, ten a page in
// two columns, each bought with pieces of one wanted item; plus and minus
// per offer within the bag's room, and the confirmation (kind 76) that
// sends the chosen counts.
#include "ui_legacy/legacy_message_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/shop_state.h"

#include <cstdio>
#include <cstring>

// An offer's chosen count lives in its record, so it survives a page change and passes from the
// list to the confirmation without a copy. The index in this array, not the slot on the page, is
// what the reply carries.
LegacyExchangeRecordData LegacyExchangeRecord[LEGACY_EXCHANGE_RECORDS];
LegacyExchangeStateData LegacyExchangeState = {0, 1, -1, 0, 0, 0, 0, 0};
// The frame has no tabs, so titles[0] alone decides its look: 23330 is not below 1000, so
// runLegacyFrame opens the box without a style and drawLegacyFrame draws that picture. The close
// box may start empty because runLegacyFrame places it on every call.
LegacyFrame LegacyExchangeListFrame = {0, 0, 576, 432, 75, {23330}, {}, 0, LEGACY_NO_TAB, {}};
// Title 0 is below 1000, so it serves as the box style and no window picture is drawn.
LegacyFrame LegacyExchangeConfirmFrame = {0, 36, 640, 384, 76, {0}, {}, 0, LEGACY_NO_TAB, {}};
ActionHandle legacyExchangeFigure;

namespace {

enum {
    TEXT_RUN = 2,
    FIGURE_X = 469,
    FIGURE_Y = 245,
    FIGURE_LAYER = 213,
    SLOT_BOX_LAYER = 213,
    ICON_LAYER = 214,
    BUTTON_LAYER = 213,
    LABEL_LAYER = 218,
    // Hit tests and drawing both add these steps to the positions of slot 0. Changing a step moves
    // icon, buttons and figures together, but a base offset written in only one of them would part
    // the picture from its click area.
    COLUMN_STEP = 176,
    ROW_STEP = 68,
    NOT_ENOUGH_COLOUR = 7,
    UNIT_COLOUR = 4,
    OK_SOUND = 78,
    ANSWER_SOUND = 79,
    // These values go into messageState, which drawList passes to legacyStateRow to choose the
    // lines shown; 0 is the state after a successful step.
    MESSAGE_TOO_FEW = 1,
    MESSAGE_NO_ROOM = 2,
};

// The confirmation's reply: records (index, count) joined by "|", escaped as
// one field into at most 255 bytes.
const WindowReplyRow ExchangeReply = {"%d|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_255};

// Turns frame-relative positions into the absolute ones LegacyImageButton holds. Buttons are built
// anew on each use, so they follow the frame if its x or y changes.
LegacyImageButton imageButton(const LegacyFrame& f, int x, int y, int hitX, int hitY, int hitW, int hitH, int normal,
                              int pressed)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, hitW, hitH, normal, pressed};
}

// Slots run down the left column first: slot 7 is column 1, row 2, so its icon box starts at 20 +
// 176 = 196 across and 92 + 2 * 68 = 228 down from the frame's corner.
int column(int slot)
{
    return slot / 5;
}

int row(int slot)
{
    return slot % 5;
}

// The offer shown in slot 0..9 of the page, null when none is in use.
LegacyExchangeRecordData* slotRecord(int slot)
{
    // Page 1, slot 3 gives record 13. The index is checked as well as the slot, because page is
    // shared state that code elsewhere can set.
    int index = LegacyExchangeState.page * LEGACY_EXCHANGE_PAGE_SLOTS + slot;
    if (slot < 0 || slot >= LEGACY_EXCHANGE_PAGE_SLOTS || index < 0 || index >= LEGACY_EXCHANGE_RECORDS)
        return nullptr;
    LegacyExchangeRecordData* r = &LegacyExchangeRecord[index];
    return r->used ? r : nullptr;
}

int overIcon(const LegacyFrame& f, int slot)
{
    int x = f.x + 20 + COLUMN_STEP * column(slot), y = f.y + 92 + ROW_STEP * row(slot);
    return getButtonFlagsInRect(x, y, 47, 47);
}

// The page and page count as an opener may have left them, kept in range.
void keepPageInRange(void)
{
    // The page count is settled before the page is tested against it. A page outside the count
    // goes back to the first one instead of the nearest.
    LegacyExchangeStateData& s = LegacyExchangeState;
    if (s.pageCount < 1)
        s.pageCount = 1;
    if (s.pageCount > LEGACY_EXCHANGE_PAGES)
        s.pageCount = LEGACY_EXCHANGE_PAGES;
    if (s.page < 0 || s.page >= s.pageCount)
        s.page = 0;
}

// Sums over the records of both pages, not just the visible one, since they are all paid for
// together. It must run before plusOne, which relies on totalCost and chosenCount, and again after
// the controls so that the drawing shows the new count.
void sumChosen(void)
{
    LegacyExchangeStateData& s = LegacyExchangeState;
    s.totalCost = 0;
    int64_t chosen = 0;
    for (const LegacyExchangeRecordData& r : LegacyExchangeRecord)
        if (r.used) {
            // The cast comes before the multiplication, so the product is formed in 64 bits and
            // large counts times large prices do not overflow an int.
            s.totalCost += (int64_t)r.count * r.price;
            chosen += r.count;
        }
    // The sum is kept in 64 bits and capped before it is narrowed to int.
    s.chosenCount = chosen > SHOP_SHOWN_MAX ? (int)SHOP_SHOWN_MAX : (int)chosen;
}

// The plus rule: enough wanted pieces for one more, then room in the bag:
// the free slots and the wanted stacks the payment would use up.
void plusOne(LegacyExchangeRecordData* r)
{
    // With 30 pieces already committed and a price of 10, cost is 40, so 39 carried pieces are
    // refused as too few. With 3 free slots and one wanted stack used up by that payment, room is
    // 4: a chosen count of 3 may grow, a count of 4 may not. Each chosen piece is thus reckoned as
    // one slot.
    LegacyExchangeStateData& s = LegacyExchangeState;
    int64_t cost = (int64_t)r->price + s.totalCost;
    int64_t room = countFreeBagSlots() + shopUsedUp(cost, nullptr, nullptr);
    if (ShopState.wantedCarried < cost) {
        s.messageState = MESSAGE_TOO_FEW;
        playLegacySe(LEGACY_REFUSE_SOUND);
    } else if (s.chosenCount < room) {
        // At the count limit nothing happens at all: no sound, and the previous message stays.
        if (r->count < LEGACY_EXCHANGE_COUNT_MAX) {
            ++r->count;
            s.messageState = 0;
            playLegacySe(LEGACY_STEP_SOUND);
        }
    } else {
        s.messageState = MESSAGE_NO_ROOM;
        playLegacySe(LEGACY_REFUSE_SOUND);
    }
}

void minusOne(LegacyExchangeRecordData* r)
{
    // Keeps the count from going below zero, which the sums and the reply rely on. The refusal
    // here is only a sound and leaves messageState alone.
    if (r->count <= 0) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return;
    }
    --r->count;
    LegacyExchangeState.messageState = 0;
    playLegacySe(LEGACY_STEP_SOUND);
}

LegacyImageButton plusButton(const LegacyFrame& f, int slot)
{
    int dx = COLUMN_STEP * column(slot), dy = ROW_STEP * row(slot);
    return imageButton(f, 128 + dx, 100 + dy, 114 + dx, 88 + dy, 28, 24, 23020, 23024);
}

LegacyImageButton minusButton(const LegacyFrame& f, int slot)
{
    int dx = COLUMN_STEP * column(slot), dy = ROW_STEP * row(slot);
    return imageButton(f, 162 + dx, 100 + dy, 148 + dx, 88 + dy, 28, 24, 23021, 23025);
}

// The format must take exactly one long long, since value is passed on as that type. Text longer
// than 31 characters is cut off.
void putNumber(const LegacyFrame& f, int x, int y, int colour, const char* format, long long value)
{
    char text[32];
    snprintf(text, sizeof text, format, value);
    putTextFont(f.x + x, f.y + y, TEXT_RUN, 0, colour, text, 0);
}

void putUnit(const LegacyFrame& f, int x, int y)
{
    putTextFont(f.x + x, f.y + y, TEXT_RUN, 0, UNIT_COLOUR, CP949("개"), 0, CP_949);
}

// Handles at most one control per frame and returns after it. The totals are therefore still
// correct when plusOne reads them, as no second step can follow before sumChosen runs again. A
// caller must check afterwards whether the list is still open.
void runControls(const LegacyFrame& f)
{
    LegacyExchangeStateData& s = LegacyExchangeState;
    LegacyImageButton cancel = imageButton(f, 514, 396, 474, 380, 80, 32, 23076, 23077);
    LegacyImageButton ok = imageButton(f, 418, 396, 378, 380, 80, 32, 23331, 23332);
    LegacyImageButton previous = imageButton(f, 136, 51, 122, 39, 28, 24, 23022, 23026);
    LegacyImageButton next = imageButton(f, 226, 51, 212, 39, 28, 24, 23023, 23027);
    if (getLegacyButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        // The answer is sent before the window closes, because the list's next call after closing
        // may run resetServerWindowType.
        replyServerWindowRow(SERVER_REPLY_CANCEL, ButtonOnlyReply, {}, {});
        closeWindowKind(75);
        return;
    }
    // The confirmation opens only with something chosen, so its reply list has at least one record
    // to carry.
    if ((getLegacyButtonFlags(&ok) & BUTTON_LEFT_PRESS) && s.chosenCount > 0) {
        openWindowKind(76);
        playLegacySe(OK_SOUND);
        return;
    }
    if (getLegacyButtonFlags(&previous) & BUTTON_LEFT_REPEAT) {
        // Paging wraps at both ends: with two pages, previous on page 0 leads to page 1, and next
        // on page 1 leads back to page 0.
        s.page = s.page > 0 ? s.page - 1 : s.pageCount - 1;
        playLegacySe(LEGACY_STEP_SOUND);
        return;
    }
    if (getLegacyButtonFlags(&next) & BUTTON_LEFT_REPEAT) {
        s.page = s.page + 1 < s.pageCount ? s.page + 1 : 0;
        playLegacySe(LEGACY_STEP_SOUND);
        return;
    }
    // A right press on the hovered icon flips the description between its pages 0 and 1.
    // hoveredSlot was set earlier in the same frame by legacyExchangeListProc.
    if (s.hoveredSlot >= 0 && (overIcon(f, s.hoveredSlot) & BUTTON_RIGHT_PRESS)) {
        s.infoPage ^= 1;
        return;
    }
    for (int slot = 0; slot < LEGACY_EXCHANGE_PAGE_SLOTS; ++slot) {
        LegacyExchangeRecordData* r = slotRecord(slot);
        if (r == nullptr)
            continue;
        LegacyImageButton plus = plusButton(f, slot), minus = minusButton(f, slot);
        if (getLegacyButtonFlags(&plus) & BUTTON_LEFT_REPEAT) {
            plusOne(r);
            return;
        }
        if (getLegacyButtonFlags(&minus) & BUTTON_LEFT_REPEAT) {
            minusOne(r);
            return;
        }
    }
}

// Shows one hint at most, since each match returns. It rebuilds the buttons with the positions
// used in runControls and drawList, so a moved button has to be changed in all three.
void showHints(const LegacyFrame& f)
{
    LegacyImageButton cancel = imageButton(f, 514, 396, 474, 380, 80, 32, 23076, 23077);
    LegacyImageButton ok = imageButton(f, 418, 396, 378, 380, 80, 32, 23331, 23332);
    LegacyImageButton previous = imageButton(f, 136, 51, 122, 39, 28, 24, 23022, 23026);
    if (isLegacyCloseHovered(&f)) {
        legacyHint(BIG5("關閉這個窗口。 "), CP_BIG5);
        return;
    }
    if (getLegacyButtonFlags(&previous) & BUTTON_OVER) {
        legacyHint(BIG5("切換頁數。 "), CP_BIG5);
        return;
    }
    if (getLegacyButtonFlags(&cancel) & BUTTON_OVER) {
        legacyHint(BIG5("不用了。"), CP_BIG5);
        return;
    }
    if (getLegacyButtonFlags(&ok) & BUTTON_OVER) {
        legacyHint(CP949("지정한 아이템과 교환합니다. "), CP_949);
        return;
    }
    for (int slot = 0; slot < LEGACY_EXCHANGE_PAGE_SLOTS; ++slot) {
        const LegacyExchangeRecordData* r = slotRecord(slot);
        if (r == nullptr)
            continue;
        LegacyImageButton plus = plusButton(f, slot), minus = minusButton(f, slot);
        if (getLegacyButtonFlags(&plus) & BUTTON_OVER) {
            legacyHint(BIG5("查看下一天的內容。"), CP_BIG5);
            return;
        }
        if (getLegacyButtonFlags(&minus) & BUTTON_OVER) {
            legacyHint(r->count > 0 ? BIG5("查看前一天的內容。") : BIG5("無法減少交易數量。"), CP_BIG5);
            return;
        }
    }
}

void drawList(const LegacyFrame& f)
{
    const LegacyExchangeStateData& s = LegacyExchangeState;
    DrawParams p{};
    p.colour = -1;
    if (s.hoveredSlot >= 0) {
        int x = f.x + 20 + COLUMN_STEP * column(s.hoveredSlot), y = f.y + 92 + ROW_STEP * row(s.hoveredSlot);
        putBox(x, y, x + 47, y + 47, SLOT_BOX_LAYER, HoverPulseColour, 0);
        // The info panel takes a record index, so the page offset is added to the slot here.
        drawLegacyExchangeInfo(f.x + 298, f.y + 32, s.page * LEGACY_EXCHANGE_PAGE_SLOTS + s.hoveredSlot,
                               s.infoPage);
    }
    for (int slot = 0; slot < LEGACY_EXCHANGE_PAGE_SLOTS; ++slot) {
        const LegacyExchangeRecordData* r = slotRecord(slot);
        if (r == nullptr)
            continue;
        int dx = COLUMN_STEP * column(slot), dy = ROW_STEP * row(slot);
        putSprite(f.x + 44 + dx, f.y + 116 + dy, ICON_LAYER, r->icon, 0, &p);
        // Uses the same test as plusOne, so the price changes colour exactly when one more of this
        // offer would be refused as too few. It looks at the total of all choices, so choosing one
        // offer can change the colour of another.
        int short_ = ShopState.wantedCarried < (int64_t)r->price + s.totalCost;
        putNumber(f, 87 + dx, 120 + dy, short_ ? NOT_ENOUGH_COLOUR : 0, "%7lld", r->price);
        putNumber(f, 82 + dx, 92 + dy, 0, "%2lld", r->count);
        putUnit(f, 155 + dx, 120 + dy);
        LegacyImageButton plus = plusButton(f, slot), minus = minusButton(f, slot);
        drawLegacyImageButton(&plus, BUTTON_LAYER, 1, HoverPulseColour, 0);
        drawLegacyImageButton(&minus, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
    const char* title = serverTextTitle();
    // 288 is half the frame's width of 576, so taking off half the text width centres the title.
    putTextFont(f.x + 288 - getTextWidth(title, 0) / 2, f.y + 8, TEXT_RUN, 0, 0, title, 0);
    for (int i = 0; i < LEGACY_MESSAGE_STATES; ++i) {
        const char* line = legacyStateRow(s.messageState, i);
        if (line != nullptr && line[0] != '\0')
            putTextFont(f.x + 375, f.y + 59 + 20 * i, TEXT_RUN, 0, 0, line, 0);
    }
    putNumber(f, 463, 286, 0, "%7lld", ShopState.wantedCarried);
    putUnit(f, 531, 286);
    putNumber(f, 463, 338, 0, "%7lld", s.totalCost);
    putUnit(f, 531, 338);
    char pages[24];
    snprintf(pages, sizeof pages, "%d/%d", s.page + 1, s.pageCount);
    putTextFont(f.x + 168, f.y + 43, TEXT_RUN, 0, 0, pages, 0);
    LegacyImageButton previous = imageButton(f, 136, 51, 122, 39, 28, 24, 23022, 23026);
    LegacyImageButton next = imageButton(f, 226, 51, 212, 39, 28, 24, 23023, 23027);
    LegacyImageButton ok = imageButton(f, 418, 396, 378, 380, 80, 32, 23331, 23332);
    LegacyImageButton cancel = imageButton(f, 514, 396, 474, 380, 80, 32, 23076, 23077);
    drawLegacyImageButton(&previous, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&next, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (s.chosenCount > 0) {
        drawLegacyImageButton(&ok, BUTTON_LAYER, 1, HoverPulseColour, 0);
    } else {
        // With nothing chosen, OK gets another graphic, no hover box and the forced normal state,
        // matching runControls, which ignores a press on it then.
        ok.normalGraphic = 23333;
        drawLegacyImageButton(&ok, BUTTON_LAYER, 0, HoverPulseColour, 1);
    }
    drawLegacyImageButton(&cancel, BUTTON_LAYER, 1, HoverPulseColour, 0);
}

} // namespace

void drawLegacyExchangeInfo(int x, int y, int record, int page)
{
    // An index out of range or an unused record draws nothing, so callers need not check first.
    if (record < 0 || record >= LEGACY_EXCHANGE_RECORDS || !LegacyExchangeRecord[record].used)
        return;
    const LegacyExchangeRecordData& r = LegacyExchangeRecord[record];
    // Only page 1 picks the second description; another value falls back to the first, which keeps
    // the index inside the two pages.
    int p = page == 1 ? 1 : 0;
    const char* lines[LEGACY_INFO_LINES];
    // Only pointers are gathered, so the texts stay in the record. drawLegacyInfoPanel reads eight
    // entries, so LEGACY_INFO_LINES must not be less than eight.
    for (int line = 0; line < LEGACY_INFO_LINES; ++line)
        lines[line] = r.description[p][line];
    drawLegacyInfoPanel(x, y, r.name, nullptr, 0, lines);
}

void onLegacyExchangeListOpen(void)
{
    // runLegacyFrame can call this again when the frame box could not be made the first time.
    // Dropping the held figure first keeps a second one from being left behind without a handle.
    dropFigure(&legacyExchangeFigure);
    const LegacyFrame& f = LegacyExchangeListFrame;
    legacyExchangeFigure = actionHandleOf(
        createLegacyFigure(LegacyExchangeState.figureGraphic, f.x + FIGURE_X, f.y + FIGURE_Y, FIGURE_LAYER));
}

// Runs one frame of the list: settle the frame box, leave if the player walked away, refresh page
// and totals, find the hovered icon, handle the controls, then sum again and draw. Pieces carried
// are counted anew each frame, so a change in the bag shows at once in prices and checks.
void legacyExchangeListProc(int open)
{
    LegacyFrame& f = LegacyExchangeListFrame;
    LegacyExchangeStateData& s = LegacyExchangeState;
    int result = runLegacyFrame(open, &f, onLegacyExchangeListOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Handing over to the confirmation keeps the server window.
        if (!isWindowKindOpen(76))
            resetServerWindowType();
        dropFigure(&legacyExchangeFigure);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (Action* figure = heldFigure(&legacyExchangeFigure))
        figure->flags &= ~ACT_FLAG_HIDDEN;
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(75);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    keepPageInRange();
    ShopState.wantedCarried = countShopWantedCarried();
    sumChosen();
    int hovered = -1;
    for (int slot = 0; slot < LEGACY_EXCHANGE_PAGE_SLOTS && hovered < 0; ++slot)
        if (slotRecord(slot) != nullptr && (overIcon(f, slot) & BUTTON_OVER))
            hovered = slot;
    // Moving to another icon, or off the icons, starts the description at its first page again.
    if (hovered != s.hoveredSlot)
        s.infoPage = 0;
    s.hoveredSlot = hovered;
    runControls(f);
    // A control or the close box may have closed the list in this frame. runLegacyFrame still
    // returned open in the latter case, so without this check the list would be drawn once more.
    if (!isWindowKindOpen(75))
        return;
    sumChosen();
    showHints(f);
    drawList(f);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// Works on the same records and totals the list left behind and keeps no state of its own. Nothing
// here recounts them, so the summary shows the last values legacyExchangeListProc computed.
void legacyExchangeConfirmProc(int open)
{
    LegacyFrame& f = LegacyExchangeConfirmFrame;
    const LegacyExchangeStateData& s = LegacyExchangeState;
    int result = runLegacyFrame(open, &f, nullptr, 0);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // The server window is reset only when the list is not open either, the counterpart of the
        // check in legacyExchangeListProc.
        if (!isWindowKindOpen(75))
            resetServerWindowType();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(76);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    TextButton yes{f.x + 190, f.y + 334, f.x + 188, f.y + 334, 54, 18, BIG5("是")};
    TextButton no{f.x + 403, f.y + 334, f.x + 401, f.y + 334, 54, 18, CP949("아니오")};
    int yesFlags = getRectButtonFlags(&yes), noFlags = getRectButtonFlags(&no);
    if (yesFlags & BUTTON_LEFT_PRESS) {
        // Whole records only: one that would pass the cap ends the list.
        char text[REPLY_CAP_255 + 1];
        WindowReplyList reply;
        startWindowReplyList(&reply, ExchangeReply, text, (int)sizeof text);
        // Two of record 0 and one of record 13 become "0|2|13|1" before escaping. Offers with a
        // count of 0 are left out.
        for (int i = 0; i < LEGACY_EXCHANGE_RECORDS; ++i) {
            const LegacyExchangeRecordData& r = LegacyExchangeRecord[i];
            if (r.used && r.count > 0)
                addWindowReplyRecord(&reply, {i, (int)r.count});
        }
        replyServerWindowList(0, reply);
        closeWindowKind(76);
        playLegacySe(ANSWER_SOUND);
        return;
    }
    if (noFlags & BUTTON_LEFT_PRESS) {
        closeWindowKind(76);
        playLegacySe(ANSWER_SOUND);
        return;
    }
    if (yesFlags & BUTTON_OVER)
        legacyHint(BIG5("確定。"), CP_BIG5);
    else if (noFlags & BUTTON_OVER)
        legacyHint(BIG5("取消。"), CP_BIG5);
    char text[96];
    int n = 0;
    for (int i = 0; i < LEGACY_EXCHANGE_RECORDS; ++i) {
        const LegacyExchangeRecordData& r = LegacyExchangeRecord[i];
        if (!r.used || r.count <= 0)
            continue;
        // n counts only the offers shown, so the list has no gaps. The fifth one, n = 4, stands in
        // the left column at 34 + 40 = 74 down; twenty would end at 214, above the summary line at
        // 254.
        int x = f.x + 24 + 302 * (n % 2), y = f.y + 34 + 20 * (n / 2);
        putTextFont(x, y, TEXT_RUN, 0, 0, r.name, 0);
        snprintf(text, sizeof text, "x%2d", (int)r.count);
        putTextFont(x + 256, y, TEXT_RUN, 0, 0, text, 0);
        ++n;
    }
    // A Korean text with the wanted item's Big5 name: the name is put in as
    // code page 949, or it would show as other characters.
    char name[2 * SHOP_NAME_SIZE];
    // strnlen stops at the field's size, so a name that fills it without a terminating zero is not
    // read past its end.
    platConvertTextMarked(CP_BIG5, CP_949, ShopState.wantedName,
                          (int)strnlen(ShopState.wantedName, sizeof ShopState.wantedName), name, (int)sizeof name);
    snprintf(text, sizeof text, CP949("%s  %7d 개교환 개수  %7lld 개"), name, ShopState.wantedCarried,
             (long long)s.totalCost);
    putTextFont(LEGACY_SCREEN_CENTRE - getTextWidth(text, 0) / 2, f.y + 254, TEXT_RUN, 0, 0, text, 0, CP_949);
    putTextFont(f.x + 178, f.y + 294, TEXT_RUN, 0, 0, BIG5("交易這些物品，可以嗎？"), 0);
    TextButton* labels[] = {&yes, &no};
    for (TextButton* b : labels) {
        // Any button flag draws the box around the label, so it also marks a button that is merely
        // under the mouse.
        if (getRectButtonFlags(b) != 0)
            putBox(b->hitX - 2, b->hitY - 3, b->hitX + b->hitWidth + 2, b->hitY + b->hitHeight + 1, LABEL_LAYER,
                   HoverPulseColour, 0);
        putTextFont(b->x, b->y, TEXT_RUN, 0, UNIT_COLOUR, b->text, 0, b == &no ? CP_949 : CP_BIG5);
    }
    drawLegacyFrame(&f, 0);
}
