// The older shop lists (kinds 63 buy, 64 sell, 68 appraisal, 70 repair): ten
// slots a page in two columns with plus and minus buttons, the information
// panel of the hovered slot, the message area, the carried gold and the
// sum, and OK handing over to the list's confirmation.
#include "ui_legacy/legacy_shop_records.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/shop_state.h"

#include <cstdio>
#include <cstring>

// The two groups of four are listFrame and confirmFrame, in the order buy, sell, appraise, repair,
// because runList and runConfirm index them by list. The fifth value of a frame is its kind. It
// has to agree with legacyListKind() and legacyConfirmKind(), as some paths close or test a window
// by f.kind and others by those functions.
LegacyShopData LegacyShop = {
    0,
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    0,
    {0, 0, 292, 260, 62, {23050}, {}, 0, LEGACY_NO_TAB, {}},
    {
        {0, 0, 576, 432, 63, {23055}, {}, 0, LEGACY_NO_TAB, {}},
        {0, 0, 576, 432, 64, {23055}, {}, 0, LEGACY_NO_TAB, {}},
        {32, 12, 576, 432, 68, {23055}, {}, 0, LEGACY_NO_TAB, {}},
        {32, 12, 576, 432, 70, {23055}, {}, 0, LEGACY_NO_TAB, {}},
    },
    {
        {0, 36, 640, 384, 65, {0}, {}, 0, LEGACY_NO_TAB, {}},
        {0, 36, 640, 384, 66, {0}, {}, 0, LEGACY_NO_TAB, {}},
        {0, 36, 640, 384, 69, {0}, {}, 0, LEGACY_NO_TAB, {}},
        {0, 36, 640, 384, 71, {0}, {}, 0, LEGACY_NO_TAB, {}},
    },
    {96, 86, 448, 288, 67, {0}, {}, 0, LEGACY_NO_TAB, {}},
    {20, 9, 600, 438, 73, {23224}, {}, 0, LEGACY_NO_TAB, {}},
};

namespace {

enum {
    TEXT_RUN = 2,
    INFO_RUN = 4,
    SLOT_LAYER = 213,
    ICON_LAYER = 214,
    INFO_PICTURE = 22541,
    INFO_PICTURE_LAYER = 222,
    FIGURE_LAYER = 213,
    COLUMN_STEP = 176,
    ROW_STEP = 68,
    CONFIRM_SOUND = 78,
};

// Per list: the normal picture, the pressed one, and the one drawn while nothing is chosen.
const int OkGraphics[LEGACY_LISTS][3] = {
    {23073, 23075, 23074},
    {23070, 23071, 23072},
    {23083, 23085, 23084},
    {23080, 23082, 23081},
};

const char* const CancelHints[LEGACY_LISTS] = {
    BIG5("取消。"),
    CP949("매각을 취소합니다. "),
    CP949("감정받는 것을 그만둡니다. "),
    CP949("수리받는 것을 그만둡니다. "),
};
// The code page of the hint in the same row of CancelHints. OkHints, PlusHints and MinusHints need
// no such table, as their texts are shown with CP_949 throughout.
const int CancelHintPages[LEGACY_LISTS] = {CP_BIG5, CP_949, CP_949, CP_949};
const char* const OkHints[LEGACY_LISTS] = {
    CP949("지정한 아이템을 구입합니다. "),
    CP949("지정한 아이템을 매각합니다. "),
    CP949("지정한 아이템을 감정받습니다. "),
    CP949("지정한 아이템을 수리받습니다. "),
};
const char* const PlusHints[LEGACY_LISTS] = {
    CP949("이 아이템의 구입수를 늘립니다. "),
    CP949("이 아이템을 매각합니다. "),
    CP949("이 아이템을 감정받습니다. "),
    CP949("이 아이템을 수리받습니다. "),
};
const char* const MinusHints[LEGACY_LISTS] = {
    CP949("이 아이템의 구입수를 줄입니다. "),
    CP949("이 아이템의 매각을 그만둡니다. "),
    CP949("이 아이템의 감정을 그만둡니다. "),
    CP949("이 아이템의 수리를 그만둡니다. "),
};
// Row 0 is for appraisal and row 1 for repair; drawMessageArea picks by comparing the list with
// LEGACY_LIST_REPAIR.
const char* const ServiceQuestion[2] = {BIG5("你要鑑定什麼物品呢？"), BIG5("你想修理什麼物品呢？")};

// The offsets are relative to the frame and turned into screen positions here, so the buttons are
// built anew on each use and follow the frame.
LegacyImageButton at(const LegacyFrame& f, int x, int y, int hitX, int hitY, int w, int h, int normal, int pressed)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, w, h, normal, pressed};
}

LegacyImageButton plusButton(const LegacyFrame& f, int slot)
{
    // Slots run down the first column and then the second, five in each. Slot 7 is column 1, row
    // 2: its sprite goes to 304, 236 and its 28 by 24 hit box starts at 290, 224, which centres
    // the box on the sprite's point.
    int c = slot / 5, r = slot % 5;
    return at(f, 128 + COLUMN_STEP * c, 100 + ROW_STEP * r, 114 + COLUMN_STEP * c, 88 + ROW_STEP * r, 28, 24, 23020,
              23024);
}

LegacyImageButton minusButton(const LegacyFrame& f, int slot)
{
    // The same grid as plusButton, 34 pixels further right.
    int c = slot / 5, r = slot % 5;
    return at(f, 162 + COLUMN_STEP * c, 100 + ROW_STEP * r, 148 + COLUMN_STEP * c, 88 + ROW_STEP * r, 28, 24, 23021,
              23025);
}

int pressed(const LegacyImageButton& b)
{
    return getLegacyButtonFlags(&b) & BUTTON_LEFT_PRESS;
}

// Tests the repeat flag instead of the single press. The page and count buttons use it, while
// cancel and OK go through pressed() and must not fire repeatedly.
int pulsed(const LegacyImageButton& b)
{
    return getLegacyButtonFlags(&b) & BUTTON_LEFT_REPEAT;
}

int over(const LegacyImageButton& b)
{
    return getLegacyButtonFlags(&b) & BUTTON_OVER;
}

void put(const LegacyFrame& f, int x, int y, int colour, const char* text, int codePage = CP_BIG5)
{
    putTextFont(f.x + x, f.y + y, TEXT_RUN, 0, colour, text, 0, codePage);
}

// Returns the slot on the page, 0 to 9, or -1. It isn't a record number: callers add page *
// LEGACY_PAGE_SLOTS, so slot 3 of page 1 is record 13. A slot without a record can't be hovered,
// so a result of 0 or more stands for a record that exists.
int hoveredSlotOf(int list, const LegacyFrame& f)
{
    LegacyListState& s = LegacyShop.list[list];
    LegacyShopRecordView r;
    for (int i = 0; i < LEGACY_PAGE_SLOTS; ++i) {
        if (!legacyShopRecord(list, s.page * LEGACY_PAGE_SLOTS + i, &r))
            continue;
        int c = i / 5, row = i % 5;
        if (getButtonFlagsInRect(f.x + 20 + COLUMN_STEP * c, f.y + 92 + ROW_STEP * row, 48, 48) & BUTTON_OVER)
            return i;
    }
    return -1;
}

int priceColour(int list, const LegacyShopRecordView& r)
{
    // For a sale the eligible test comes before the count, so an item that can't be sold keeps
    // colour 6 whatever its count. Buying ignores the count, and the services look at nothing
    // else.
    switch (list) {
    case LEGACY_LIST_BUY:
        return r.eligible == 0 ? 4 : 0;
    case LEGACY_LIST_SELL:
        return r.eligible == 0 ? 6 : *r.count == 0 ? 7 : 0;
    default:
        return *r.count == 0 ? 7 : 0;
    }
}

void drawMessageArea(int list, const LegacyFrame& f)
{
    LegacyListState& s = LegacyShop.list[list];
    int m = s.messageState;
    // Buying takes its message from the server's texts in states 0 to 2: state 2 shows rows 8 to
    // 11. Selling does so in state 0 alone, and its state 1 has the fixed text below. A missing
    // row leaves its line blank without moving the others.
    if (list == LEGACY_LIST_BUY || (list == LEGACY_LIST_SELL && m == 0)) {
        // The shop's message groups 1 to 3 lie in rows 0 to 11 of the store.
        if (m < 0 || m > 2)
            return;
        for (int i = 0; i < 4; ++i) {
            const char* row = serverTextRow(4 * m + i);
            if (row != nullptr)
                put(f, 375, 59 + 20 * i, 0, row);
        }
        return;
    }
    if (list == LEGACY_LIST_SELL) {
        if (m == 1) {
            put(f, 375, 79, 0, BIG5("　無法再持有"));
            put(f, 375, 99, 0, BIG5("　更高的金額了"));
        }
        return;
    }
    // The services use fixed texts for both of their states and don't read the server's store.
    if (m == 0) {
        put(f, 375, 79, 0, BIG5("歡迎光臨！"));
        put(f, 375, 99, 0, ServiceQuestion[list == LEGACY_LIST_REPAIR]);
    } else if (m == 1) {
        put(f, 375, 79, 0, BIG5("你身上的錢不夠！"));
    }
}

void drawSlots(int list, const LegacyFrame& f)
{
    LegacyListState& s = LegacyShop.list[list];
    DrawParams p{};
    p.colour = -1;
    char text[32];
    for (int i = 0; i < LEGACY_PAGE_SLOTS; ++i) {
        LegacyShopRecordView r;
        // A slot without a record draws nothing, buttons included. runControls and slotHints skip
        // it by the same test, so no invisible button reacts.
        if (!legacyShopRecord(list, s.page * LEGACY_PAGE_SLOTS + i, &r))
            continue;
        int c = i / 5, row = i % 5;
        int dx = COLUMN_STEP * c, dy = ROW_STEP * row;
        putSprite(f.x + 44 + dx, f.y + 116 + dy, ICON_LAYER, r.icon, 0, &p);
        snprintf(text, sizeof text, "%7d", r.price);
        put(f, 87 + dx, 120 + dy, priceColour(list, r), text);
        snprintf(text, sizeof text, "%2d", *r.count);
        put(f, 82 + dx, 92 + dy, 0, text);
        if (list == LEGACY_LIST_BUY && r.eligible == 0)
            put(f, 21 + dx, 123 + dy, 6, BIG5("Ｘ"));
        LegacyImageButton plus = plusButton(f, i), minus = minusButton(f, i);
        drawLegacyImageButton(&plus, SLOT_LAYER, 1, HoverPulseColour, 0);
        drawLegacyImageButton(&minus, SLOT_LAYER, 1, HoverPulseColour, 0);
    }
}

// Buy and sell share one panel; the last argument turns off the notice about equipping for a sale.
void drawInfo(int list, int x, int y, int record, int infoPage)
{
    switch (list) {
    case LEGACY_LIST_BUY:
        drawLegacyShopInfo(x, y, record, infoPage, 0);
        break;
    case LEGACY_LIST_SELL:
        drawLegacyShopInfo(x, y, record, infoPage, 1);
        break;
    case LEGACY_LIST_APPRAISE:
        drawLegacyAppraiseInfo(x, y, record, infoPage);
        break;
    default:
        drawLegacyRepairInfo(x, y, record, infoPage);
        break;
    }
}

// The hint of the hovered slot's buttons, or of the slot itself.
int slotHints(int list, const LegacyFrame& f, int hovered)
{
    LegacyListState& s = LegacyShop.list[list];
    // Plus and minus of the whole page are tried before the hovered slot's name, since the mouse
    // can be over a button while no slot icon is hovered.
    for (int i = 0; i < LEGACY_PAGE_SLOTS; ++i) {
        LegacyShopRecordView r;
        if (!legacyShopRecord(list, s.page * LEGACY_PAGE_SLOTS + i, &r))
            continue;
        LegacyImageButton plus = plusButton(f, i), minus = minusButton(f, i);
        if (over(plus)) {
            // At the limit the hint says that the count can't be raised, in place of what the
            // button does. Minus does the same at 0.
            if (*r.count >= legacyListCountMax(list, r))
                setHintText(BIG5("無法增加交易數量。"));
            else
                setHintText(PlusHints[list], CP_949);
            return 1;
        }
        if (over(minus)) {
            if (*r.count == 0)
                setHintText(BIG5("無法減少交易數量。"));
            else
                setHintText(MinusHints[list], CP_949);
            return 1;
        }
    }
    LegacyShopRecordView r;
    // Buying shows no name hint. The range test on hovered has to come before the record lookup,
    // as -1 would point into the page before.
    if (list == LEGACY_LIST_BUY || hovered < 0 || !legacyShopRecord(list, s.page * LEGACY_PAGE_SLOTS + hovered, &r))
        return 0;
    // The two marks stand the other way round than in the live windows.
    char hint[64];
    if (r.flags & SHOP_FLAG_SECOND_NAME)
        snprintf(hint, sizeof hint, "%s[kok]", r.secondName);
    else
        snprintf(hint, sizeof hint, "%s[han]", r.name);
    setHintText(hint);
    return 1;
}

// Prepares a list when its window opens. The services start again with their greeting, while buy
// and sell keep the message state they had.
void onListOpen(int list)
{
    LegacyFrame& f = LegacyShop.listFrame[list];
    if (list == LEGACY_LIST_APPRAISE || list == LEGACY_LIST_REPAIR)
        LegacyShop.list[list].messageState = 0;
    // The old figure is dropped before the handle is overwritten; otherwise a figure left from an
    // earlier opening would stay with no handle to reach it.
    dropFigure(&LegacyShop.listFigure[list]);
    LegacyShop.listFigure[list] =
        actionHandleOf(createLegacyFigure(LegacyShop.figureGraphic[list], f.x + 469, f.y + 245, FIGURE_LAYER));
}

// The opening call takes no arguments, so each list needs its own small function to carry its
// number.
void onBuyOpen(void)
{
    onListOpen(LEGACY_LIST_BUY);
}
void onSellOpen(void)
{
    onListOpen(LEGACY_LIST_SELL);
}
void onAppraiseOpen(void)
{
    onListOpen(LEGACY_LIST_APPRAISE);
}
void onRepairOpen(void)
{
    onListOpen(LEGACY_LIST_REPAIR);
}

// Indexed by list in runList, so the order has to match the LEGACY_LIST_ values.
void (*const OnOpen[LEGACY_LISTS])(void) = {onBuyOpen, onSellOpen, onAppraiseOpen, onRepairOpen};

// One control of the frame, the first that applies.
void runControls(int list, const LegacyFrame& f, int hovered)
{
    LegacyListState& s = LegacyShop.list[list];
    int kind = legacyListKind(list);
    int pages = legacyListPageCount(list);
    // The places of these four buttons are written out again in drawList and listHints. A button
    // that moves has to move in all three, or its picture, hint and click part ways.
    LegacyImageButton cancel = at(f, 514, 396, 474, 380, 80, 32, 23076, 23077);
    LegacyImageButton ok = at(f, 418, 396, 378, 380, 80, 32, OkGraphics[list][0], OkGraphics[list][1]);
    LegacyImageButton previous = at(f, 140, 51, 126, 39, 28, 24, 23022, 23026);
    LegacyImageButton next = at(f, 230, 51, 216, 39, 28, 24, 23023, 23027);
    if (pressed(cancel)) {
        // Buy and sell tell the server about the cancel; the services just close with a sound.
        if (list == LEGACY_LIST_BUY || list == LEGACY_LIST_SELL) {
            replyServerWindowRow(SERVER_REPLY_CANCEL, ButtonOnlyReply, {}, {});
        } else {
            playLegacySe(LEGACY_CLOSE_SOUND);
        }
        closeWindowKind(kind);
        return;
    }
    // With nothing chosen OK does nothing. This relies on runList having called sumLegacyList
    // before the controls run.
    if (pressed(ok) && s.countSum > 0) {
        playLegacySe(legacyListOk(list));
        return;
    }
    int step = pulsed(previous) ? -1 : pulsed(next) ? 1 : 0;
    if (step != 0) {
        // Adding pages keeps the sum from going negative, so paging wraps at both ends: with 3
        // pages, back from page 0 gives (0 - 1 + 3) % 3 = 2 and forward from page 2 gives (2 + 1 +
        // 3) % 3 = 0. It needs a page count of at least 1.
        s.page = (s.page + step + pages) % pages;
        if (list == LEGACY_LIST_APPRAISE || list == LEGACY_LIST_REPAIR)
            s.messageState = 0;
        playLegacySe(LEGACY_STEP_SOUND);
        return;
    }
    // A right click over a slot flips the information panel between its pages 0 and 1.
    if (hovered >= 0 && (MouseState.events & MOUSE_RIGHT_DOWN)) {
        s.infoPage = !s.infoPage;
        return;
    }
    for (int i = 0; i < LEGACY_PAGE_SLOTS; ++i) {
        int record = s.page * LEGACY_PAGE_SLOTS + i;
        LegacyShopRecordView r;
        if (!legacyShopRecord(list, record, &r))
            continue;
        LegacyImageButton plus = plusButton(f, i), minus = minusButton(f, i);
        // The plus and minus functions return the sound to play, with 0 meaning that nothing
        // changed and nothing is heard.
        int sound = 0;
        if (pulsed(plus))
            sound = legacyListPlus(list, record);
        else if (pulsed(minus))
            sound = legacyListMinus(list, record);
        if (sound != 0)
            playLegacySe(sound);
    }
}

void drawList(int list, const LegacyFrame& f, int hovered)
{
    LegacyListState& s = LegacyShop.list[list];
    char text[32];
    if (hovered >= 0) {
        int c = hovered / 5, row = hovered % 5;
        // The same origin and steps as in hoveredSlotOf, so the box frames the icon the mouse was
        // tested against.
        int x = f.x + 20 + COLUMN_STEP * c, y = f.y + 92 + ROW_STEP * row;
        putBox(x, y, x + 47, y + 47, SLOT_LAYER, HoverPulseColour, 0);
        drawInfo(list, f.x + 298, f.y + 32, s.page * LEGACY_PAGE_SLOTS + hovered, s.infoPage);
    }
    drawSlots(list, f);
    const char* title = serverTextTitle();
    putLegacyCentredText(f, 288, 8, 0, title, CP_BIG5);
    drawMessageArea(list, f);
    snprintf(text, sizeof text, "%7d", legacyShown(legacyGold()));
    put(f, 463, 286, 0, text);
    snprintf(text, sizeof text, "%7d", legacyShown(s.costSum));
    // Just the buy list changes the colour of the sum when it is above the carried gold.
    put(f, 463, 338, list == LEGACY_LIST_BUY && legacyGold() < s.costSum ? 6 : 0, text);
    snprintf(text, sizeof text, "%d/%d", s.page + 1, legacyListPageCount(list));
    put(f, 172, 43, 0, text);
    LegacyImageButton cancel = at(f, 514, 396, 474, 380, 80, 32, 23076, 23077);
    LegacyImageButton ok = at(f, 418, 396, 378, 380, 80, 32, OkGraphics[list][0], OkGraphics[list][1]);
    LegacyImageButton previous = at(f, 140, 51, 126, 39, 28, 24, 23022, 23026);
    LegacyImageButton next = at(f, 230, 51, 216, 39, 28, 24, 23023, 23027);
    drawLegacyImageButton(&previous, SLOT_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&next, SLOT_LAYER, 1, HoverPulseColour, 0);
    // Follows the rule of runControls: while countSum is 0, OK takes its third picture and is
    // drawn without the hover colour.
    if (s.countSum > 0) {
        drawLegacyImageButton(&ok, SLOT_LAYER, 1, HoverPulseColour, 0);
    } else {
        ok.normalGraphic = OkGraphics[list][2];
        drawLegacyImageButton(&ok, SLOT_LAYER, 0, 0, 1);
    }
    drawLegacyImageButton(&cancel, SLOT_LAYER, 1, HoverPulseColour, 0);
}

void listHints(int list, const LegacyFrame& f, int hovered)
{
    // These copies serve the hover test alone and are never drawn, so their graphics are 0.
    LegacyImageButton cancel = at(f, 514, 396, 474, 380, 80, 32, 0, 0);
    LegacyImageButton ok = at(f, 418, 396, 378, 380, 80, 32, 0, 0);
    LegacyImageButton previous = at(f, 140, 51, 126, 39, 28, 24, 0, 0);
    LegacyImageButton next = at(f, 230, 51, 216, 39, 28, 24, 0, 0);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (over(previous) || over(next))
        setHintText(BIG5("切換頁數。 "));
    else if (over(cancel))
        setHintText(CancelHints[list], CancelHintPages[list]);
    else if (over(ok))
        setHintText(OkHints[list], CP_949);
    else
        slotHints(list, f, hovered);
}

// Runs one list for a frame: sums and hovered slot first, then one control, then hints and
// drawing. The order matters, as the controls read the sums and the drawing shows what they
// changed.
void runList(int list, int open)
{
    LegacyFrame& f = LegacyShop.listFrame[list];
    LegacyListState& s = LegacyShop.list[list];
    int result = runLegacyFrame(open, &f, OnOpen[list], LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // While its confirmation holds the slot the server window goes on.
        if (!isWindowKindOpen(legacyConfirmKind(list)))
            resetServerWindowType();
        // The figure goes away in either case, even when the confirmation takes over; onListOpen
        // makes a new one when the list returns.
        dropFigure(&LegacyShop.listFigure[list]);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // Walking away closes the list without a cancel reply, for buy and sell as well.
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(f.kind);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    // The figure can be gone while its handle remains, hence the null test. Its hidden flag is
    // cleared on every open frame.
    Action* figure = heldFigure(&LegacyShop.listFigure[list]);
    if (figure != nullptr)
        figure->flags &= ~ACT_FLAG_HIDDEN;
    legacyListPageCount(list);
    sumLegacyList(list);
    int hovered = hoveredSlotOf(list, f);
    // Moving to another slot, or off the slots, goes back to the first information page.
    if (hovered != s.hoveredSlot)
        s.infoPage = 0;
    s.hoveredSlot = hovered;
    runControls(list, f, hovered);
    // Cancel and OK can close this window inside runControls. Drawing on would show a list that is
    // no longer open.
    if (!isWindowKindOpen(f.kind))
        return;
    // Summed a second time because plus and minus may just have changed a count; without it the
    // shown sum and the OK button would lag a frame behind.
    sumLegacyList(list);
    listHints(list, f, hovered);
    drawList(list, f, hovered);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// The panel shared by the goods and the service records.
void drawInfoPanel(int x, int y, const LegacyShopRecordView& r, int infoPage, int lines, int notice)
{
    char name[64];
    // A stack shows its size after the name: held 12 appends (12), while 0 or 1 leaves the name
    // alone.
    if (r.held >= 2)
        snprintf(name, sizeof name, "%s(%d)", r.name, r.held);
    else
        snprintf(name, sizeof name, "%s", r.name);
    drawCentredItemName(x, y, 272, INFO_RUN, 0, name, r.secondName, r.flags);
    // Any page number other than 1 shows page 0, so the description index stays within the two
    // pages.
    int page = infoPage == 1 ? 1 : 0;
    for (int i = 0; i < lines; ++i) {
        const char* line = r.description[page * LEGACY_INFO_LINES + i];
        if (line[0] != '\0')
            drawColourText(x + 10, y + 34 + 18 * i, INFO_RUN, 1, 0, line, 0, 0);
    }
    // The notice sits where an eighth line would be: 34 + 18 * 7 = 160. That is why the goods
    // panel, which can show it, asks for 7 lines and the service panels for 8.
    if (notice && r.eligible == 0)
        putTextFont(x + 10, y + 160, INFO_RUN, 0, 4, BIG5("＊現在無法裝備"), 0, CP_BIG5);
    DrawParams p{};
    p.colour = -1;
    putSprite(x + 136, y + 92, INFO_PICTURE_LAYER, INFO_PICTURE, 0, &p);
}

} // namespace

// An index without a record draws nothing. hideNotice is turned round on the way: 0 here means
// that the notice may show.
void drawLegacyShopInfo(int x, int y, int record, int infoPage, int hideNotice)
{
    LegacyShopRecordView r;
    if (legacyShopRecord(LEGACY_LIST_BUY, record, &r))
        drawInfoPanel(x, y, r, infoPage, 7, hideNotice == 0);
}

void drawLegacyAppraiseInfo(int x, int y, int record, int infoPage)
{
    LegacyShopRecordView r;
    if (legacyShopRecord(LEGACY_LIST_APPRAISE, record, &r))
        drawInfoPanel(x, y, r, infoPage, 8, 0);
}

void drawLegacyRepairInfo(int x, int y, int record, int infoPage)
{
    LegacyShopRecordView r;
    if (legacyShopRecord(LEGACY_LIST_REPAIR, record, &r))
        drawInfoPanel(x, y, r, infoPage, 8, 0);
}

// Works out the three sums of a list from its records over all pages, not just the page shown.
// Nothing updates the sums when a count changes, so callers run this before they rely on them.
void sumLegacyList(int list)
{
    LegacyListState& s = LegacyShop.list[list];
    s.costSum = s.countSum = s.stackSum = 0;
    for (int i = 0; i < LEGACY_SERVICE_RECORDS; ++i) {
        LegacyShopRecordView r;
        if (!legacyShopRecord(list, i, &r))
            continue;
        // The product is taken in 64 bits: a price of 1000000 times 3000 is 3000000000, more than
        // a 32-bit int holds.
        s.costSum += (int64_t)r.price * *r.count;
        s.countSum += *r.count;
        if (list == LEGACY_LIST_BUY && *r.count > 0) {
            // Bag slots needed, rounded up: 7 pieces at 3 a stack take (7 + 3 - 1) / 3 = 3 slots.
            // A limit below 1 is counted as 2, which also keeps the division from meeting a zero.
            int64_t limit = r.limit < 1 ? 2 : r.limit;
            s.stackSum += (*r.count + limit - 1) / limit;
        }
    }
}

// Raises a record's count if the list allows it and returns the sound to play, or 0 when there is
// nothing to do. A list or record out of range also gives 0.
int legacyListPlus(int list, int record)
{
    LegacyShopRecordView r;
    if (list < 0 || list >= LEGACY_LISTS || !legacyShopRecord(list, record, &r))
        return 0;
    LegacyListState& s = LegacyShop.list[list];
    // The view is a local copy, but its count points at the stored one, so writing through this
    // reference changes the record itself.
    int& count = *r.count;
    switch (list) {
    case LEGACY_LIST_BUY:
        if (count >= SHOP_BUY_COUNT_MAX)
            return 0;
        ++count;
        return LEGACY_STEP_SOUND;
    case LEGACY_LIST_SELL:
        // An item that can't be sold, or one already at its limit, is left alone without a sound
        // or a message.
        if (r.eligible == 0 || count >= r.limit)
            return 0;
        sumLegacyList(list);
        // In 64 bits: a large price or count must not wrap past the cap.
        if ((int64_t)r.price * ((int64_t)count + 1) + legacyGold() + s.costSum <= SHOP_GOLD_CAP) {
            ++count;
            s.messageState = 0;
            return LEGACY_STEP_SOUND;
        }
        // A sale refused for the gold cap leaves the count as it was and switches the message area
        // to its fixed text.
        s.messageState = 1;
        return LEGACY_REFUSE_SOUND;
    // The services take an item or leave it, so the count is 0 or 1 and a second plus does
    // nothing.
    default:
        if (count >= 1)
            return 0;
        count = 1;
        s.messageState = 0;
        return LEGACY_STEP_SOUND;
    }
}

int legacyListMinus(int list, int record)
{
    LegacyShopRecordView r;
    if (list < 0 || list >= LEGACY_LISTS || !legacyShopRecord(list, record, &r))
        return 0;
    LegacyListState& s = LegacyShop.list[list];
    int& count = *r.count;
    if (count <= 0 || (list == LEGACY_LIST_SELL && r.eligible == 0))
        return 0;
    // A service choice drops straight to 0; buy and sell go down by one. The test above has made
    // sure that the count is at least 1.
    count = list == LEGACY_LIST_APPRAISE || list == LEGACY_LIST_REPAIR ? 0 : count - 1;
    s.messageState = 0;
    return LEGACY_STEP_SOUND;
}

// Checks the whole choice and opens the confirmation, or sets a message and returns the refusing
// sound. An empty choice isn't refused here; runControls doesn't call this with countSum at 0.
int legacyListOk(int list)
{
    if (list < 0 || list >= LEGACY_LISTS)
        return 0;
    LegacyListState& s = LegacyShop.list[list];
    sumLegacyList(list);
    // Selling is left out, as it brings gold in. Money is tested before bag room, so when both are
    // short the player reads about the money.
    if (list != LEGACY_LIST_SELL && legacyGold() < s.costSum) {
        s.messageState = 1;
        return LEGACY_REFUSE_SOUND;
    }
    // Uses the rounded-up stackSum, not the number of pieces: 7 pieces at 3 a stack ask for 3 free
    // slots.
    if (list == LEGACY_LIST_BUY && countFreeBagSlots() < s.stackSum) {
        s.messageState = 2;
        return LEGACY_REFUSE_SOUND;
    }
    openWindowKind(legacyConfirmKind(list));
    return CONFIRM_SOUND;
}

// The four entries pass their list number to runList, which takes the frame, the texts and the
// rules from it.
void runLegacyBuyList(int open)
{
    runList(LEGACY_LIST_BUY, open);
}

void runLegacySellList(int open)
{
    runList(LEGACY_LIST_SELL, open);
}

void runLegacyAppraiseList(int open)
{
    runList(LEGACY_LIST_APPRAISE, open);
}

void runLegacyRepairList(int open)
{
    runList(LEGACY_LIST_REPAIR, open);
}
