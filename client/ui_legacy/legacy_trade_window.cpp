// The older trade window (kind 52): the partner's offer on the left half,
// the own offer on the right, each on an items, pets or gold page; the show,
// trade-OK and cancel buttons drive the own trade state with TROP, TRCL and
// TROC, at most one request every 500 ms. The own offer is kept in the own
// rows themselves: an item row is offered while its blocked field is 1, a
// pet row while its offered mark is 1.
#include "ui_legacy/legacy_trade_windows.h"

#include "base/key_states.h"
#include "base/options.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/action_bar.h"
#include "ui/colour_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/pet_values.h"
#include "ui/sprite_button.h"
#include "ui_legacy/digit_keys.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/legacy_trade_state.h"
#include "ui_npc/trade_data.h"

#include <cstdio>
#include <cstring>
#include <string>

LegacyFrame LegacyTradeFrame = {40, 0, 560, 364, LEGACY_TRADE_KIND, {23230}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

// A cell is 47 pixels wide in a pitch of 52, which leaves a 5-pixel gap that belongs to no cell.
enum {
    CELL_SIZE = 47,
    CELL_PITCH = 52,
    CELL_COLUMNS = 5,
    PET_PITCH = 22,
    FIGURE_PRIORITY = 228,
    PICKED_LAYER = 230,
    PAGE_LAYER = 212,
    BUTTON_LAYER = 212,
    OFFER_BOX_LAYER = 213,
    ICON_LAYER = 214,
    HOVER_LAYER = 214,
    MARK_LAYER = 218,
    POPUP_LAYER = 222,
    PAD_LAYER = 222,
    PAD_BUTTON_LAYER = 223,
    PICKED_COLOUR = 254,
    OFFER_COLOUR = 251,
    NOT_TRADEABLE_MARK = 23040,
    MARK_SOUND = 79,
    UNMARK_SOUND = 54,
    CONFIRM_SOUND = 78,
    PAD_OPEN_SOUND = 56,
    GOLD_DIGITS = 7,
    FLAG_FIRST_NAME_TAG = 0x100,
    FLAG_SECOND_NAME_TAG = 0x200,
};

// Top left corners of the page tabs, in page order: items, pets, gold. Each tab is 80 by 16
// pixels, sizes written out where the tabs are tested and drawn.
const int PartnerPageHits[3][2] = {{13, 65}, {102, 65}, {190, 65}};
const int OwnPageHits[3][2] = {{292, 65}, {380, 65}, {468, 65}};
// The first index is the side, with the left half first, so TRADE_PARTNER must be 0 and TRADE_OWN
// 1. The pet origins and page pictures follow the same order.
const int CellOrigin[TRADE_SIDES][2] = {{13, 94}, {291, 94}};
const int PetOrigin[TRADE_SIDES][2] = {{70, 123}, {348, 123}};
const int PagePicture[TRADE_SIDES][3] = {{23231, 23233, 23234}, {23241, 23243, 23244}};

LegacyTradeStateData& S = LegacyTradeState;

int fx(void)
{
    return LegacyTradeFrame.x;
}

int fy(void)
{
    return LegacyTradeFrame.y;
}

void putWindowText(int x, int y, int font, int colour, const char* text, int codePage = CP_BIG5)
{
    putTextFont(fx() + x, fy() + y, 2, font, colour, text, 0, codePage);
}

// Centres on cx: a text 60 pixels wide with cx 131 starts at 101.
void putCentred(int cx, int y, int font, const char* text, int codePage = CP_BIG5)
{
    putWindowText(cx - getTextWidth(text, font) / 2, y, font, 0, text, codePage);
}

void putPicture(int x, int y, int layer, int graphic)
{
    DrawParams p{};
    p.colour = -1;
    putSprite(fx() + x, fy() + y, layer, graphic, 0, &p);
}

// The comparison is strict: with the last request at tick 1000 and a spacing of 500, tick 1500 is
// still refused and 1501 passes. Callers store the new tick themselves after sending.
int spacingPassed(void)
{
    return platTickCount() - lastHudRequestTick > (uint32_t)LEGACY_TRADE_SPACING_MS;
}

// Takes a draw point and a hit corner separately, both relative to the frame, and turns them into
// screen positions.
LegacyImageButton imageButton(int drawX, int drawY, int hitX, int hitY, int w, int h, int normal, int down)
{
    return LegacyImageButton{fx() + drawX, fy() + drawY, fx() + hitX, fy() + hitY, w, h, normal, down};
}

// A negative amount in the player record counts as 0, so it cannot become a negative limit for the
// offer.
int carriedGold(void)
{
    return PlayerRecord.gold < 0 ? 0 : PlayerRecord.gold;
}

// Row and icon are cleared together; the picked row is purely local state, so nothing is sent.
void dropPick(void)
{
    S.pickedOwnRow = -1;
    S.pickedIcon = 0;
}

// Gives the focus to the chat line only when no box has it, so a box in use keeps it.
void focusChatLineIfFree(void)
{
    if (FocusedTextBox == nullptr)
        setTextInputFocus(&ChatLineBox);
}

// Cells 0..19 of a side under the mouse, -1 none.
int findLegacyTradeCell(int side)
{
    // Cells run left to right, five to a row. Cell 7 is column 2 of row 1, so on the own side it
    // starts at 291 + 104 = 395 and 94 + 52 = 146 from the frame's corner. A mouse in a gap finds
    // nothing.
    for (int i = 0; i < TRADE_ITEM_ROWS; ++i) {
        int x = fx() + CellOrigin[side][0] + CELL_PITCH * (i % CELL_COLUMNS);
        int y = fy() + CellOrigin[side][1] + CELL_PITCH * (i / CELL_COLUMNS);
        if (isMouseInRect(x, y, x + CELL_SIZE, y + CELL_SIZE, -1))
            return i;
    }
    return -1;
}

// Must use the same arithmetic as findLegacyTradeCell, or icons and highlights would stand apart
// from the clickable cells.
void cellOrigin(int side, int cell, int* x, int* y)
{
    *x = fx() + CellOrigin[side][0] + CELL_PITCH * (cell % CELL_COLUMNS);
    *y = fy() + CellOrigin[side][1] + CELL_PITCH * (cell / CELL_COLUMNS);
}

void highlightLegacyTradeCell(int side, int cell, int colour)
{
    int x, y;
    cellOrigin(side, cell, &x, &y);
    putBox(x, y, x + CELL_SIZE, y + CELL_SIZE, OFFER_BOX_LAYER, colour, 0);
}

// Draws the used item rows of one side. The blocked field decides the marking: above 0 gets the
// offer box, -1 gets the not-tradeable mark, and 0 gets neither.
void drawLegacyTradeColumn(int side)
{
    DrawParams p{};
    p.colour = -1;
    char text[16];
    for (int i = 0; i < TRADE_ITEM_ROWS; ++i) {
        const TradeItemRecord& r = TradeItems[side][i];
        if (!r.used)
            continue;
        int x, y;
        cellOrigin(side, i, &x, &y);
        // Only an own row can be picked up, so the pick box is limited to that side.
        if (side == TRADE_OWN && S.pickedOwnRow == i)
            putBox(x + 2, y + 2, x + CELL_SIZE - 2, y + CELL_SIZE - 2, PAGE_LAYER, PICKED_COLOUR, 0);
        if (r.blocked > 0)
            putBox(x + 2, y + 2, x + CELL_SIZE - 2, y + CELL_SIZE - 2, OFFER_BOX_LAYER, OFFER_COLOUR, 0);
        if (r.blocked == -1)
            putSprite(x + 24, y + 24, MARK_LAYER, NOT_TRADEABLE_MARK, 0, &p);
        putSprite(x + 24, y + 24, ICON_LAYER, r.graphic, 0, &p);
        // A count of 0 prints no number.
        if (r.count > 0) {
            snprintf(text, sizeof text, "%3d", r.count);
            putTextFont(x + 21, y + 31, 2, 1, 0, text, 0);
        }
    }
}

// A row's hit area is 18 pixels high in a pitch of 22, so the strips between rows belong to no
// pet. The same rectangle is used for the highlight and the offer box.
int findLegacyTradePetRow(int side)
{
    for (int i = 0; i < TRADE_PET_ROWS; ++i) {
        int x = fx() + PetOrigin[side][0];
        int y = fy() + PetOrigin[side][1] + PET_PITCH * i;
        if (isMouseInRect(x - 3, y - 2, x + 146, y + 16, -1))
            return i;
    }
    return -1;
}

void highlightLegacyTradePetRow(int side, int row, int colour)
{
    int x = fx() + PetOrigin[side][0];
    int y = fy() + PetOrigin[side][1] + PET_PITCH * row;
    putBox(x - 3, y - 2, x + 146, y + 16, HOVER_LAYER, colour, 0);
}

void drawLegacyTradePetColumn(int side)
{
    char name[TRADE_NAME_SIZE];
    for (int i = 0; i < TRADE_PET_ROWS; ++i) {
        const TradePetRecord& r = TradePets[side][i];
        if (!r.used)
            continue;
        int x = fx() + PetOrigin[side][0];
        int y = fy() + PetOrigin[side][1] + PET_PITCH * i;
        if (r.offered == 1)
            putBox(x - 3, y - 2, x + 146, y + 16, OFFER_BOX_LAYER, OFFER_COLOUR, 0);
        // The name is cut to the buffer first, so the width used for centring is that of the text
        // drawn.
        snprintf(name, sizeof name, "%s", r.name);
        putTextFont(x + 72 - getTextWidth(name, 0) / 2, y, 2, 0, 0, name, 0);
    }
}

// Draws one page of a partner item's description. The caller must pass a used row and a page that
// is not negative; the loop itself stops at the last line the row holds.
void drawLegacyPartnerItemPopup(int x, int y, int row, int page)
{
    const TradeItemRecord& r = TradeItems[TRADE_PARTNER][row];
    char name[TRADE_ITEM_NAME_SIZE];
    char second[TRADE_SECOND_NAME_SIZE];
    snprintf(name, sizeof name, "%s", r.name);
    snprintf(second, sizeof second, "%s", r.secondName);
    drawCentredItemName(x, y, 272, 2, 0, name, second, r.flags);
    int first = page * TRADE_DESCRIPTION_PAGE_LINES;
    char line[TRADE_DESCRIPTION_LINE_SIZE];
    for (int i = 0; i < TRADE_DESCRIPTION_PAGE_LINES && first + i < TRADE_DESCRIPTION_LINES; ++i) {
        snprintf(line, sizeof line, "%s", r.description[first + i]);
        // A blank line draws nothing but keeps its 18 pixels, so the spacing of the description
        // survives.
        if (line[0] != '\0')
            drawColourText(x + 10, y + 34 + 18 * i, 2, 1, 0, line, 0, 0);
    }
    DrawParams p{};
    p.colour = -1;
    putSprite(x + 136, y + 92, POPUP_LAYER, 22541, 0, &p);
}

// Moves the shared figure, gives it the pet's picture and makes it visible. The window hides the
// figure at the start of every frame, so it shows only in frames where this runs. The whole and
// floating positions are set together to keep them equal.
void showFigure(int x, int y, int graphic)
{
    Action* a = heldFigure(&S.figure);
    if (a == nullptr)
        return;
    a->animId = graphic;
    a->x = x;
    a->y = y;
    a->posX = (float)x;
    a->posY = (float)y;
    a->flags &= ~ACT_FLAG_HIDDEN;
}

// First page of a pet's popup. It uses the single figure, so a detail drawn later in the frame
// would take the figure over.
void drawLegacyTradePetDetail(int x, int y, int side, int row)
{
    const TradePetRecord& r = TradePets[side][row];
    showFigure(x + 74, y + 220, r.graphic);
    char text[64];
    snprintf(text, sizeof text, "%s", r.name);
    putTextFont(x + 20, y + 10, 2, 0, 0, text, 0);
    snprintf(text, sizeof text, "%d", r.level);
    putTextFont(x + 180, y + 10, 2, 0, 0, text, 0);
    putTextFont(x + 20, y + 34, 2, 0, 0, petRaceName(r.race), 0);
    snprintf(text, sizeof text, "%d/%d", r.lp, r.lpMax);
    putTextFont(x + 150, y + 58, 2, 0, 0, text, 0);
    snprintf(text, sizeof text, "%d/%d", r.fp, r.fpMax);
    putTextFont(x + 150, y + 82, 2, 0, 0, text, 0);
    for (int i = 0; i < TRADE_PET_ELEMENTS; ++i) {
        // Each element is limited to 0..100 and drawn at half scale: 70 gives a bar of 35 pixels,
        // and 130 counts as 100 and gives 50.
        int v = r.elements[i] < 0 ? 0 : r.elements[i] > 100 ? 100 : r.elements[i];
        putBox(x + 20, y + 106 + 4 * i, x + 20 + v / 2, y + 108 + 4 * i, POPUP_LAYER, 240 + i, 1);
    }
    for (int i = 0; i < TRADE_PET_VALUES; ++i) {
        snprintf(text, sizeof text, "%d", r.detailValues[i]);
        putTextFont(x + 150, y + 130 + 20 * i, 2, 0, 0, text, 0);
    }
    snprintf(text, sizeof text, "%2d", r.extra);
    putTextFont(x + 150, y + 230, 2, 0, 0, text, 0);
    putTextFont(x + 220, y + 250, 2, 0, 0, "1/2", 0);
    DrawParams p{};
    p.colour = -1;
    putSprite(x + 136, y + 146, POPUP_LAYER, 23277, 0, &p);
}

// Second page of the popup. It leaves the figure hidden by not calling showFigure.
void drawLegacyTradePetTechniques(int x, int y, int side, int row)
{
    const TradePetRecord& r = TradePets[side][row];
    DrawParams p{};
    p.colour = -1;
    char text[32];
    for (int i = 0; i < TRADE_PET_SKILLS; ++i) {
        // The slot picture is drawn for empty slots too; only the name depends on the slot being
        // used.
        putSprite(x + 137, y + 38 + 22 * i, POPUP_LAYER + 1, 23281, 0, &p);
        if (r.skills[i].used) {
            snprintf(text, sizeof text, "%s", r.skills[i].name);
            putTextFont(x + 75, y + 29 + 22 * i, 2, 0, 0, text, 0);
        }
    }
    snprintf(text, sizeof text, "%s", r.name);
    putTextFont(x + 20, y + 10, 2, 0, 0, text, 0);
    putTextFont(x + 220, y + 250, 2, 0, 0, "2/2", 0);
    putSprite(x + 136, y + 146, POPUP_LAYER, 23280, 0, &p);
}

// The description page follows the hovered row: back to 0 when it changes.
void followHover(int slot, int hovered, int* page)
{
    // Each page has its own slot: 0 partner items, 1 partner pets, 2 own items, 3 own pets.
    // Leaving all rows gives -1, which also counts as a change.
    if (S.lastHover[slot] != hovered)
        *page = 0;
    S.lastHover[slot] = hovered;
}

// Builds the hint for a row with a name tag, or returns null so that the caller picks its ordinary
// hint. The first-name flag wins when both are set. The result points into out and lives as long
// as that buffer.
const char* taggedName(const TradeItemRecord& r, char* out, int size)
{
    if (r.flags & FLAG_FIRST_NAME_TAG) {
        snprintf(out, (size_t)size, "%.28s[kok]", r.name);
        return out;
    }
    if (r.flags & FLAG_SECOND_NAME_TAG) {
        snprintf(out, (size_t)size, "%.16s[han]", r.secondName);
        return out;
    }
    return nullptr;
}

// Counts everything afresh from the rows, so the totals cannot drift from the marks. The partner's
// used rows all count, while own rows need their offer mark, so an own item with blocked -1 is
// left out.
void recount(void)
{
    S.partnerItemCount = S.partnerPetCount = S.ownOfferedItems = S.ownOfferedPets = 0;
    for (int i = 0; i < TRADE_ITEM_ROWS; ++i) {
        S.partnerItemCount += TradeItems[TRADE_PARTNER][i].used != 0;
        S.ownOfferedItems += TradeItems[TRADE_OWN][i].used && TradeItems[TRADE_OWN][i].blocked == 1;
    }
    for (int i = 0; i < TRADE_PET_ROWS; ++i) {
        S.partnerPetCount += TradePets[TRADE_PARTNER][i].used != 0;
        S.ownOfferedPets += TradePets[TRADE_OWN][i].used && TradePets[TRADE_OWN][i].offered == 1;
    }
}

void appendNumber(char* out, int size, int n)
{
    size_t len = strlen(out);
    char one[16];
    // The separator comes before every number but the first: 8 and then 11 give "8|11".
    snprintf(one, sizeof one, len > 0 ? "|%d" : "%d", n);
    // A number that would not fit whole is left out.
    if (len + strlen(one) < (size_t)size)
        memcpy(out + len, one, strlen(one) + 1);
}

const char* partnerPageHint(int page)
{
    return page == 0   ? CP949("트레이드하는 상대의 아이템 페이지로 전환합니다. ")
           : page == 1 ? CP949("트레이드하는 상대의 펫페이지로 전환합니다. ")
                       : CP949("트레이드하는 상대의 골드 페이지로 전환합니다. ");
}

const char* ownPageHint(int page)
{
    return page == 0   ? CP949("아이템 페이지로 전환합니다. ")
           : page == 1 ? CP949("펫페이지로 전환합니다. ")
                       : CP949("골드 페이지로 전환합니다. ");
}

const char* showHint(int page)
{
    return page == 0   ? CP949("선택한 아이템을 상대에게 보이게 합니다. ")
           : page == 1 ? CP949("선택한 펫을 상대에게 보이게 합니다. ")
                       : CP949("지정 금액을 상대에게 보이게 합니다. ");
}

} // namespace

// Turns the offer marks into the two lists that TROP carries. Items are written as bag slots, the
// row plus TRADE_BAG_FIRST_SLOT, but pets as plain rows: pets 0 and 2 give "0|2". Both buffers
// must hold size bytes; a size of 0 or less writes nothing, and no marked rows give an empty text.
void buildLegacyOfferTexts(char* items, char* pets, int size)
{
    if (size <= 0)
        return;
    items[0] = pets[0] = '\0';
    for (int i = 0; i < TRADE_ITEM_ROWS; ++i)
        if (TradeItems[TRADE_OWN][i].used && TradeItems[TRADE_OWN][i].blocked == 1)
            appendNumber(items, size, i + TRADE_BAG_FIRST_SLOT);
    for (int i = 0; i < TRADE_PET_ROWS; ++i)
        if (TradePets[TRADE_OWN][i].used && TradePets[TRADE_OWN][i].offered == 1)
            appendNumber(pets, size, i);
}

// Takes back an offer already shown, and does nothing while ownState is 0 or less, so it can be
// called after any change. The own state returns to 0 and a partner's OK drops back to 1, because
// that OK was given to the offer now withdrawn.
void withdrawLegacyOffer(void)
{
    if (TradeState.ownState <= 0)
        return;
    sendTRCL(Connection.socket);
    TradeState.ownState = 0;
    if (TradeState.partnerState == 2)
        TradeState.partnerState = 1;
}

// Runs the pad that asks how many of a stack to move, and draws it if it stays open. Source and
// target are trade rows; TRADE_BAG_FIRST_SLOT is added wherever a bag slot is needed.
void runLegacyTradeCountPad(int x, int y)
{
    // Taking the focus away each frame keeps typed digits for the pad's amount instead of a text
    // box.
    if (FocusedTextBox != nullptr)
        setTextInputFocus(nullptr);
    int source = S.countPadSource;
    int target = S.countPadTarget;
    // The pad's rows come from the window; a row outside the bag closes it.
    if (source < 0 || source >= TRADE_ITEM_ROWS || target < 0 || target >= TRADE_ITEM_ROWS) {
        S.countPadOpen = 0;
        return;
    }
    // Read from the bag again each frame, so the limit follows a stack that shrinks while the pad
    // is open.
    int maximum = ItemRecord[source + TRADE_BAG_FIRST_SLOT].count;
    if (maximum < 0)
        maximum = 0;
    // Refers to the stored state, so the amount lasts from one frame to the next.
    int& amount = S.countPadAmount;
    LegacyImageButton digits[10];
    for (int k = 0; k < 10; ++k) {
        // Digits 0 to 4 form the lower row and 5 to 9 the upper one. Digit 7 sits at x 16 + 24 * 2
        // = 64 and y 111.
        int hx = k < 5 ? 16 + 24 * k : 16 + 24 * (k - 5);
        int hy = k < 5 ? 135 : 111;
        digits[k] = LegacyImageButton{x + 100, y + 100, x + hx, y + hy, 20, 20, 0, 23320 + k};
    }
    LegacyImageButton back = {x + 100, y + 100, x + 138, y + 111, 52, 12, 0, 23311};
    LegacyImageButton all = {x + 100, y + 100, x + 138, y + 127, 52, 12, 0, 23312};
    LegacyImageButton clear = {x + 100, y + 100, x + 138, y + 143, 52, 12, 0, 23313};
    LegacyImageButton ok = {x + 100, y + 100, x + 24, y + 167, 72, 18, 0, amount == 0 ? 23314 : 23315};
    LegacyImageButton cancel = {x + 100, y + 100, x + 107, y + 167, 72, 18, 0, 23316};
    int close = 0;
    for (int k = 0; k < 10; ++k)
        if (getLegacyButtonFlags(&digits[k]) & BUTTON_LEFT_PRESS) {
            // The guard keeps the product within a 32-bit int: 99999999 can still become
            // 999999999, and anything larger takes no further digit.
            if (amount <= 99999999)
                amount = amount * 10 + k;
            playLegacySe(LEGACY_STEP_SOUND);
        }
    if (getLegacyButtonFlags(&back) & BUTTON_LEFT_PRESS) {
        amount /= 10;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (getLegacyButtonFlags(&all) & BUTTON_LEFT_PRESS) {
        amount = maximum;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (getLegacyButtonFlags(&clear) & BUTTON_LEFT_PRESS) {
        amount = 0;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (getLegacyButtonFlags(&ok) & BUTTON_LEFT_PRESS) {
        // Zero is refused and the pad stays open.
        if (amount == 0) {
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else {
            sendMI(Connection.socket, source + TRADE_BAG_FIRST_SLOT, target + TRADE_BAG_FIRST_SLOT, amount);
            amount = 0;
            close = 1;
        }
    } else if (getLegacyButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        close = 1;
    }
    // Typed digits count only if the pad stays open. The limit is applied after both clicks and
    // keys: with 30 in the stack, 4 followed by 5 makes 45, which is cut to 30 with the refusal
    // sound.
    if (!close) {
        applyDigitKeys(&amount, GOLD_DIGITS);
        if (amount > maximum) {
            amount = maximum;
            playLegacySe(LEGACY_REFUSE_SOUND);
        }
    }
    if (close) {
        // Hands the focus back to the chat line after the pad had cleared it.
        focusChatLineIfFree();
        S.countPadOpen = 0;
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    char text[16];
    snprintf(text, sizeof text, "%7d", maximum);
    putTextFont(x + 88, y + 46, 2, 1, 0, text, 0);
    snprintf(text, sizeof text, "%7d", amount);
    putTextFont(x + 88, y + 86, 2, 1, 0, text, 0);
    for (const LegacyImageButton& b : digits)
        drawLegacyImageButton(&b, PAD_BUTTON_LAYER, 1, HoverPulseColour, 0);
    for (const LegacyImageButton* b : {&back, &all, &clear, &ok, &cancel})
        drawLegacyImageButton(b, PAD_BUTTON_LAYER, 1, HoverPulseColour, 0);
    DrawParams p{};
    p.colour = -1;
    putSprite(x + 100, y + 100, PAD_LAYER, 23310, 0, &p);
}

// Runs the partner's item page: hover, description paging, popup and then the grid. While the
// count pad is open no cell counts as hovered, so neither popup nor paging reacts.
void runLegacyPartnerItemsPage(void)
{
    int cell = S.countPadOpen ? -1 : findLegacyTradeCell(TRADE_PARTNER);
    followHover(0, cell, &S.partnerItemPage);
    if (cell >= 0) {
        const TradeItemRecord& r = TradeItems[TRADE_PARTNER][cell];
        if (MouseState.events & MOUSE_RIGHT_DOWN) {
            ++S.partnerItemPage;
            // Wraps after the last page: with a pageCount of 3 the pages go 0, 1, 2, 0.
            if (S.partnerItemPage >= r.pageCount)
                S.partnerItemPage = 0;
            playLegacySe(LEGACY_STEP_SOUND);
        }
        // The row's page count is the server's: the page shown stays within
        // the lines a row holds.
        if (S.partnerItemPage < 0 || S.partnerItemPage * TRADE_DESCRIPTION_PAGE_LINES >= TRADE_DESCRIPTION_LINES)
            S.partnerItemPage = 0;
        if (r.used) {
            highlightLegacyTradeCell(TRADE_PARTNER, cell, HoverPulseColour);
            drawLegacyPartnerItemPopup(fx() + 283, fy() + 104, cell, S.partnerItemPage);
            char tagged[64];
            // A tagged name replaces the general hint.
            if (const char* t = taggedName(r, tagged, sizeof tagged))
                setHintText(t);
            else
                setHintText(CP949("상대가 건네주려 하고 있는 아이템입니다. "), CP_949);
        }
    }
    drawLegacyTradeColumn(TRADE_PARTNER);
    putPicture(141, 180, PAGE_LAYER, PagePicture[TRADE_PARTNER][0]);
}

// Like the item page, but a pet has exactly two popup pages, so a right click flips between 0 and
// 1. The popup itself needs a used row.
void runLegacyPartnerPetsPage(void)
{
    int row = S.countPadOpen ? -1 : findLegacyTradePetRow(TRADE_PARTNER);
    followHover(1, row, &S.partnerPetDetailPage);
    if (row >= 0) {
        if (MouseState.events & MOUSE_RIGHT_DOWN) {
            S.partnerPetDetailPage ^= 1;
            playLegacySe(LEGACY_STEP_SOUND);
        }
        if (TradePets[TRADE_PARTNER][row].used) {
            highlightLegacyTradePetRow(TRADE_PARTNER, row, HoverPulseColour);
            if (S.partnerPetDetailPage == 0)
                drawLegacyTradePetDetail(fx() + 283, fy() + 50, TRADE_PARTNER, row);
            else
                drawLegacyTradePetTechniques(fx() + 283, fy() + 50, TRADE_PARTNER, row);
            setHintText(CP949("상대가 건네주려 하고 있는 펫입니다. "), CP_949);
        }
    }
    drawLegacyTradePetColumn(TRADE_PARTNER);
    putPicture(141, 180, PAGE_LAYER, PagePicture[TRADE_PARTNER][1]);
}

// Shows the partner's amount without any input; the number comes from TradeState.
void runLegacyPartnerGoldPage(void)
{
    char text[16];
    snprintf(text, sizeof text, "%7d", TradeState.partnerGold);
    putWindowText(146, 150, 0, 0, text);
    if (isMouseInRect(fx() + 115, fy() + 146, fx() + 235, fy() + 170, -1))
        setHintText(CP949("상대가 건네주려 하고 있는 금액입니다. "), CP_949);
    putPicture(141, 180, PAGE_LAYER, PagePicture[TRADE_PARTNER][2]);
}

// Runs the own item page, where rows are marked for the offer, moved within the bag, or read. The
// count pad runs first because it can close itself, and the code after it looks at countPadOpen
// again.
void runLegacyOwnItemsPage(void)
{
    if (S.countPadOpen)
        runLegacyTradeCountPad(fx() + 44, fy() + 96);
    int cell = S.countPadOpen ? -1 : findLegacyTradeCell(TRADE_OWN);
    followHover(2, cell, &S.ownItemPage);
    // With the pad open the page sees no mouse events, so a click on the pad cannot also pick or
    // mark an item.
    unsigned events = S.countPadOpen ? 0 : MouseState.events;
    // An index outside the rows is cleared before anything uses it to reach the bag.
    if (S.pickedOwnRow < 0 || S.pickedOwnRow >= TRADE_ITEM_ROWS)
        dropPick();
    if (cell >= 0) {
        TradeItemRecord& r = TradeItems[TRADE_OWN][cell];
        int slot = cell + TRADE_BAG_FIRST_SLOT;
        // The double click is tested before the single one, since it must mark the row and not
        // pick it up. Only 0 and 1 swap; a row at -1 cannot be offered. The shown offer is
        // withdrawn because its contents have changed, and a pick left from an earlier click is
        // dropped.
        if ((events & MOUSE_LEFT_DOUBLE) && r.used && (r.blocked == 0 || r.blocked == 1)) {
            r.blocked = (int16_t)(r.blocked == 0 ? 1 : 0);
            playLegacySe(r.blocked ? MARK_SOUND : UNMARK_SOUND);
            withdrawLegacyOffer();
            dropPick();
        } else if (events & MOUSE_LEFT_DOWN) {
            int picked = S.pickedOwnRow;
            if (picked < 0) {
                if (r.used && r.blocked >= 0) {
                    // Picking an item up already withdraws the offer, before any move, because the
                    // offer names bag slots that the move may change.
                    withdrawLegacyOffer();
                    S.pickedOwnRow = cell;
                    S.pickedIcon = r.graphic;
                    playLegacySe(LEGACY_STEP_SOUND);
                }
            } else if (picked == cell) {
                dropPick();
            } else {
                int ctrl = (KeyStateTable[VK_CONTROL] & KEY_HELD) != 0;
                // The setting swaps the meaning of Ctrl. When it is on, Ctrl+click asks for an
                // amount and a plain click moves the item; when it is off, the two are reversed.
                int wantsAmount = ItemMoveSetting ? ctrl : !ctrl;
                // The pad opens only for a counted stack dropped on an empty cell; other drops
                // continue with the branches below.
                if (ItemRecord[picked + TRADE_BAG_FIRST_SLOT].count > 0 && !r.used && wantsAmount) {
                    S.countPadOpen = 1;
                    S.countPadSource = picked;
                    S.countPadTarget = cell;
                    S.countPadAmount = 0;
                    dropPick();
                    playLegacySe(PAD_OPEN_SOUND);
                } else if (r.used && r.blocked < 0) {
                    dropPick();
                } else {
                    // A move without the pad is sent with amount 0, a value the pad itself
                    // refuses. The local rows are not changed here.
                    sendMI(Connection.socket, picked + TRADE_BAG_FIRST_SLOT, slot, 0);
                    dropPick();
                    playLegacySe(LEGACY_STEP_SOUND);
                }
            }
        } else if (events & MOUSE_RIGHT_DOWN) {
            // With an item in hand, a right click only lets go of it; otherwise it turns the
            // description page, wrapping at the bag record's page count.
            if (S.pickedOwnRow >= 0) {
                dropPick();
                playLegacySe(LEGACY_STEP_SOUND);
            } else {
                ++S.ownItemPage;
                if (S.ownItemPage >= ItemRecord[slot].pageCount)
                    S.ownItemPage = 0;
            }
        }
    } else if (((events & MOUSE_LEFT_DOWN) || ((events & MOUSE_RIGHT_DOWN) && S.pickedOwnRow >= 0))) {
        if (S.pickedOwnRow >= 0) {
            dropPick();
            playLegacySe(LEGACY_STEP_SOUND);
        }
    }
    DrawParams p{};
    p.colour = -1;
    if (S.pickedOwnRow >= 0 && S.pickedIcon != 0)
        putSprite(MouseState.x, MouseState.y, PICKED_LAYER, S.pickedIcon, 0, &p);
    // The row is looked up again after the clicks, so the hint tells the mark as it is now.
    if (cell >= 0 && TradeItems[TRADE_OWN][cell].used) {
        const TradeItemRecord& r = TradeItems[TRADE_OWN][cell];
        highlightLegacyTradeCell(TRADE_OWN, cell, HoverPulseColour);
        drawLegacyItemInfo(fx() + 5, fy() + 104, cell + TRADE_BAG_FIRST_SLOT, S.ownItemPage);
        char tagged[64];
        if (const char* t = taggedName(r, tagged, sizeof tagged))
            setHintText(t);
        else if (r.blocked == 1)
            setHintText(CP949("이 아이템을 트레이드합니다. "), CP_949);
        else if (r.blocked == 0)
            setHintText(CP949("이 아이템은 트레이드할 수 있습니다. "), CP_949);
        else
            setHintText(GBK("此物品无法交易。"), CP_GBK);
    }
    drawLegacyTradeColumn(TRADE_OWN);
    putPicture(419, 180, PAGE_LAYER, PagePicture[TRADE_OWN][0]);
}

// Runs the own pet page. Pets are marked by double click like items, but they cannot be picked up
// or moved, so there is no pick to drop.
void runLegacyOwnPetsPage(void)
{
    int row = S.countPadOpen ? -1 : findLegacyTradePetRow(TRADE_OWN);
    followHover(3, row, &S.ownPetDetailPage);
    if (row >= 0) {
        TradePetRecord& r = TradePets[TRADE_OWN][row];
        if ((MouseState.events & MOUSE_LEFT_DOUBLE) && r.used && (r.offered == 0 || r.offered == 1)) {
            r.offered = (int16_t)(r.offered == 0 ? 1 : 0);
            // The marks changed, so an offer already shown is taken back and must be shown again.
            withdrawLegacyOffer();
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (MouseState.events & MOUSE_RIGHT_DOWN) {
            S.ownPetDetailPage ^= 1;
            playLegacySe(LEGACY_STEP_SOUND);
        }
        if (r.used) {
            highlightLegacyTradePetRow(TRADE_OWN, row, HoverPulseColour);
            if (S.ownPetDetailPage == 0)
                drawLegacyTradePetDetail(fx() + 5, fy() + 50, TRADE_OWN, row);
            else
                drawLegacyTradePetTechniques(fx() + 5, fy() + 50, TRADE_OWN, row);
            setHintText(r.offered == 1 ? CP949("이 펫을 트레이드합니다. ") : CP949("이 펫은 트레이드할 수 있습니다. "),
                        CP_949);
        }
    }
    drawLegacyTradePetColumn(TRADE_OWN);
    putPicture(419, 180, PAGE_LAYER, PagePicture[TRADE_OWN][1]);
}

// Edits the offered gold with the on-screen digits and the keyboard, then limits it to what the
// player carries. Every frame works on TradeState.ownGold directly, the same value TROP sends.
void runLegacyOwnGoldPage(void)
{
    int gold = carriedGold();
    int& amount = TradeState.ownGold;
    LegacyImageButton digits[10];
    for (int k = 0; k < 10; ++k) {
        // Same layout as the count pad: 0 to 4 below, 5 to 9 above. Digit 6 has its hit corner at
        // x 332 + 24 = 356, y 198.
        int hx = k < 5 ? 332 + 24 * k : 332 + 24 * (k - 5);
        int hy = k < 5 ? 222 : 198;
        digits[k] = imageButton(hx + 10, hy + 10, hx, hy, 20, 20, 0, 23250 + k);
    }
    LegacyImageButton back = imageButton(480, 204, 454, 198, 52, 12, 0, 23260);
    LegacyImageButton all = imageButton(480, 220, 454, 214, 52, 12, 0, 23261);
    LegacyImageButton clear = imageButton(480, 236, 454, 230, 52, 12, 0, 23262);
    int changed = 0;
    const char* hint = nullptr;
    for (int k = 0; k < 10; ++k) {
        int bits = getLegacyButtonFlags(&digits[k]);
        if (bits & BUTTON_LEFT_PRESS) {
            // Stops before an int could overflow; the limit by carried gold follows further down.
            if (amount <= 99999999)
                amount = amount * 10 + k;
            changed = 1;
        }
        if (bits & BUTTON_OVER)
            hint = amount < gold ? BIG5("請指定金額。") : CP949("더 이상 금액을 지정(일)것은 할 수 없습니다. ");
    }
    int backBits = getLegacyButtonFlags(&back);
    int allBits = getLegacyButtonFlags(&all);
    int clearBits = getLegacyButtonFlags(&clear);
    if (allBits & BUTTON_LEFT_PRESS) {
        amount = gold;
        changed = 1;
    } else if (clearBits & BUTTON_LEFT_PRESS) {
        amount = 0;
        changed = 1;
    } else if (backBits & BUTTON_LEFT_PRESS) {
        amount /= 10;
        changed = 1;
    }
    // Any press counts as a change, even clearing an amount that is already 0.
    if (changed) {
        playLegacySe(LEGACY_STEP_SOUND);
        withdrawLegacyOffer();
    }
    // Typed digits bypass the changed flag, so the old amount is kept and compared to learn
    // whether the offer must be withdrawn.
    int before = amount;
    applyDigitKeys(&amount, GOLD_DIGITS);
    if (amount != before)
        withdrawLegacyOffer();
    // Applied after buttons and keys: with 500 carried, an entry of 5001 becomes 500.
    if (amount > gold)
        amount = gold;
    if (amount < 0)
        amount = 0;
    char text[16];
    snprintf(text, sizeof text, "%7d", gold);
    putWindowText(421, 118, 0, 0, text);
    snprintf(text, sizeof text, "%7d", amount);
    putWindowText(421, 158, 0, 0, text);
    for (const LegacyImageButton& b : digits)
        drawLegacyImageButton(&b, OFFER_BOX_LAYER, 1, HoverPulseColour, 0);
    for (const LegacyImageButton* b : {&back, &all, &clear})
        drawLegacyImageButton(b, OFFER_BOX_LAYER, 1, HoverPulseColour, 0);
    putPicture(419, 180, PAGE_LAYER, PagePicture[TRADE_OWN][2]);
    if (allBits & BUTTON_OVER)
        hint = BIG5("選定所有金額。");
    else if (clearBits & BUTTON_OVER)
        hint = CP949("지정 금액을 0 G 합니다. ");
    else if (backBits & BUTTON_OVER)
        hint = BIG5("減少一位數。 ");
    // The hints mix Big5 and CP949 text, so the code page is chosen with the same conditions that
    // chose the text. A new hint needs a matching case here.
    if (hint != nullptr)
        setHintText(hint, (allBits | backBits) & BUTTON_OVER          ? CP_BIG5
                          : (clearBits & BUTTON_OVER)                  ? CP_949
                          : amount < gold                             ? CP_BIG5
                                                                      : CP_949);
}

// Runs one frame of the whole window. Tabs and buttons are handled first, then the chosen page of
// each side runs and draws itself, and the totals, labels and hints follow. The own state is 0
// with nothing shown, 1 after TROP and 2 after the trade OK.
void runLegacyTradeWindow(int open)
{
    LegacyFrame& f = LegacyTradeFrame;
    int state = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        focusChatLineIfFree();
        dropFigure(&S.figure);
        // The own trade OK and cancel have told the server already; a second
        // TROC 0 would cancel a trade just confirmed.
        if (!S.endedBySelf)
            sendTROC(Connection.socket, 0);
        // Cleared once used, so the next trade closed from outside reports its cancel again.
        S.endedBySelf = 0;
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    // The mark is set just before a close is requested, so it has to last only until the closing
    // frame; any open frame clears a leftover one.
    S.endedBySelf = 0;
    // Made on the first open frame, and again if the handle no longer leads to a figure.
    if (heldFigure(&S.figure) == nullptr)
        S.figure = actionHandleOf(createLegacyFigure(0, f.x + 74, f.y + 247, FIGURE_PRIORITY));
    // Hidden at the start of each frame; a pet detail drawn later in the frame shows it again, so
    // the figure disappears once no pet is hovered.
    if (Action* a = heldFigure(&S.figure))
        a->flags |= ACT_FLAG_HIDDEN;
    if (S.partnerPage < 0 || S.partnerPage > 2)
        S.partnerPage = 0;
    if (S.ownPage < 0 || S.ownPage > 2)
        S.ownPage = 0;
    int hoverPartner = -1, hoverOwn = -1;
    if (!S.countPadOpen)
        for (int i = 0; i < 3; ++i) {
            // The tab of the page already shown takes no hover and therefore no click.
            if (hoverPartner < 0 && i != S.partnerPage &&
                isMouseInRect(f.x + PartnerPageHits[i][0], f.y + PartnerPageHits[i][1], f.x + PartnerPageHits[i][0] + 80,
                              f.y + PartnerPageHits[i][1] + 16, -1))
                hoverPartner = i;
            if (hoverOwn < 0 && i != S.ownPage &&
                isMouseInRect(f.x + OwnPageHits[i][0], f.y + OwnPageHits[i][1], f.x + OwnPageHits[i][0] + 80,
                              f.y + OwnPageHits[i][1] + 16, -1))
                hoverOwn = i;
        }
    TradeStateData& t = TradeState;
    // Below state 2 the own OK no longer stands, so its pressed look is removed here, whichever
    // path lowered the state.
    if (t.ownState <= 1)
        S.tradeOkShown = 0;
    LegacyImageButton show = imageButton(419, 314, 377, 303, 84, 22, 23264, 23265);
    LegacyImageButton tradeOk = imageButton(166, 346, 104, 335, 124, 22, 23270, 23271);
    LegacyImageButton cancel = imageButton(394, 346, 332, 335, 124, 22, 23272, 23273);
    int showBits = getLegacyButtonFlags(&show);
    int okBits = getLegacyButtonFlags(&tradeOk);
    int cancelBits = getLegacyButtonFlags(&cancel);
    uint32_t now = platTickCount();
    // While the pad is open neither the tabs nor the three buttons react, so the offer cannot be
    // sent halfway through a move.
    if (!S.countPadOpen) {
        if (hoverPartner >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
            S.partnerPage = hoverPartner;
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (hoverOwn >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
            S.ownPage = hoverOwn;
            // The gold page needs typed digits for the amount, so the chat line loses the focus
            // there and gets it back on the other pages.
            setTextInputFocus(hoverOwn == LEGACY_TRADE_PAGE_GOLD ? nullptr : &ChatLineBox);
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (showBits & BUTTON_LEFT_PRESS) {
            if (spacingPassed()) {
                // The button is a switch: a shown offer is withdrawn, and otherwise the marks and
                // the gold are sent and the state becomes 1. Both ways count towards the spacing.
                if (t.ownState != 0) {
                    withdrawLegacyOffer();
                } else {
                    char items[LEGACY_TROP_TEXT_SIZE], pets[LEGACY_TROP_TEXT_SIZE];
                    buildLegacyOfferTexts(items, pets, LEGACY_TROP_TEXT_SIZE);
                    sendTROP(Connection.socket, items, pets, t.ownGold);
                    t.ownState = 1;
                }
                playLegacySe(LEGACY_STEP_SOUND);
                lastHudRequestTick = now;
            }
        } else if (okBits & BUTTON_LEFT_PRESS) {
            if (t.ownState == 1) {
                // An OK needs something from the partner: at state 0 or less it is refused, and no
                // request is sent.
                if (t.partnerState <= 0) {
                    playLegacySe(LEGACY_REFUSE_SOUND);
                } else if (spacingPassed()) {
                    sendTROC(Connection.socket, 1);
                    t.ownState = 2;
                    S.tradeOkShown = 1;
                    // The partner agreed earlier, so this OK completes the trade. The mark is set
                    // before the close so that the closing frame sends no cancel.
                    if (t.partnerState == 2) {
                        S.endedBySelf = 1;
                        closeWindowKind(LEGACY_TRADE_KIND);
                    }
                    lastHudRequestTick = now;
                    playLegacySe(CONFIRM_SOUND);
                }
            } else if (t.ownState == 2) {
                if (spacingPassed()) {
                    withdrawLegacyOffer();
                    lastHudRequestTick = now;
                    playLegacySe(CONFIRM_SOUND);
                }
            } else {
                playLegacySe(LEGACY_REFUSE_SOUND);
            }
        } else if (cancelBits & BUTTON_LEFT_PRESS) {
            // Cancel does not wait for the request spacing. It sends its own TROC 0 and sets the
            // mark so the closing frame does not send another.
            sendTROC(Connection.socket, 0);
            S.endedBySelf = 1;
            closeWindowKind(LEGACY_TRADE_KIND);
            playLegacySe(LEGACY_CLOSE_SOUND);
        }
    }
    // The pages run after the tabs, so a newly chosen page appears in the same frame.
    switch (S.partnerPage) {
    case LEGACY_TRADE_PAGE_ITEMS: runLegacyPartnerItemsPage(); break;
    case LEGACY_TRADE_PAGE_PETS: runLegacyPartnerPetsPage(); break;
    default: runLegacyPartnerGoldPage(); break;
    }
    switch (S.ownPage) {
    case LEGACY_TRADE_PAGE_ITEMS: runLegacyOwnItemsPage(); break;
    case LEGACY_TRADE_PAGE_PETS: runLegacyOwnPetsPage(); break;
    default: runLegacyOwnGoldPage(); break;
    }
    // Has to follow the pages, because a double click there may just have changed a mark.
    recount();
    if (hoverPartner >= 0)
        putBox(f.x + PartnerPageHits[hoverPartner][0], f.y + PartnerPageHits[hoverPartner][1],
               f.x + PartnerPageHits[hoverPartner][0] + 80, f.y + PartnerPageHits[hoverPartner][1] + 16, HOVER_LAYER,
               HoverPulseColour, 0);
    if (hoverOwn >= 0)
        putBox(f.x + OwnPageHits[hoverOwn][0], f.y + OwnPageHits[hoverOwn][1], f.x + OwnPageHits[hoverOwn][0] + 80,
               f.y + OwnPageHits[hoverOwn][1] + 16, HOVER_LAYER, HoverPulseColour, 0);
    char text[48];
    snprintf(text, sizeof text, "%s", t.partnerName);
    putCentred(131, 9, 0, text);
    snprintf(text, sizeof text, "%.16s", PlayerRecord.name);
    putCentred(431, 9, 0, text);
    snprintf(text, sizeof text, "%2d", S.partnerItemCount);
    putWindowText(36, 38, 1, 0, (std::string(text) + GBK(" 个")).c_str(), CP_GBK);
    putWindowText(129, 38, 1, 0, (std::to_string(S.partnerPetCount) + GBK(" 只")).c_str(), CP_GBK);
    snprintf(text, sizeof text, "%7d", t.partnerGold);
    putWindowText(198, 38, 1, 0, (std::string(text) + BIG5("金幣")).c_str());
    snprintf(text, sizeof text, "%2d", S.ownOfferedItems);
    putWindowText(314, 38, 1, 0, (std::string(text) + GBK(" 个")).c_str(), CP_GBK);
    putWindowText(407, 38, 1, 0, (std::to_string(S.ownOfferedPets) + GBK(" 只")).c_str(), CP_GBK);
    snprintf(text, sizeof text, "%7d", t.ownGold);
    putWindowText(476, 38, 1, 0, (std::string(text) + BIG5("金幣")).c_str());
    // Partner state 2 reads as agreed, 1 as an offer shown, and anything else as closed.
    const char* stateText = t.partnerState == 2 ? "TRADE OK" : t.partnerState == 1 ? "OPEN" : "CLOSE";
    putCentred(142, 305, 1, stateText);
    if (S.countPadOpen) {
        drawLegacyToggleButton(&tradeOk, BUTTON_LAYER, 0, HoverPulseColour, 0);
        drawLegacyToggleButton(&show, BUTTON_LAYER, 1, HoverPulseColour, 0);
        drawLegacyImageButton(&cancel, BUTTON_LAYER, 1, HoverPulseColour, 1);
    } else {
        // The OK button looks pressed while the own OK stands, and the show button as long as an
        // offer is out.
        drawLegacyToggleButton(&tradeOk, BUTTON_LAYER, 1, HoverPulseColour, S.tradeOkShown);
        drawLegacyToggleButton(&show, BUTTON_LAYER, 1, HoverPulseColour, t.ownState > 0);
        drawLegacyImageButton(&cancel, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
    // One hint is chosen here, in order: trade OK, cancel or close, a partner tab, an own tab,
    // show. Each text goes with its own code page.
    if (okBits & BUTTON_OVER)
        setHintText(S.tradeOkShown ? CP949("트레이드 OK 상태입니다. ") : CP949("트레이드합니다. "), CP_949);
    else if ((cancelBits & BUTTON_OVER) || isLegacyCloseHovered(&f))
        setHintText(GBK("还是算了。"), CP_GBK);
    else if (hoverPartner >= 0)
        setHintText(partnerPageHint(hoverPartner), CP_949);
    else if (hoverOwn >= 0)
        setHintText(ownPageHint(hoverOwn), CP_949);
    else if (showBits & BUTTON_OVER)
        setHintText(showHint(S.ownPage), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
