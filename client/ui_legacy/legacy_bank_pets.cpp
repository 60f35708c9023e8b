// The older bank window's pet page: the stored and own pet rows, marking by
// double click (own pets cost the player's level each), the pet's detail
// and technique pages with its figure, and the hints.
#include "ui_legacy/legacy_bank_window.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/pet_values.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_npc/bank_data.h"

#include <cstdio>

namespace {

enum {
    // Row boxes are 18 high, so this pitch leaves a gap of 4 pixels in which no row is hovered.
    ROW_PITCH = 22,
    HOVER_LAYER = 213,
    MARK_LAYER = 213,
    MARK_COLOUR = 251,
    MARKER_LAYER = 218,
    NO_STORE_MARKER = 23348,
    BAR_LAYER = 229,
    POPUP_LAYER = 222,
    DETAIL_PICTURE = 23277,
    TECHNIQUE_PICTURE = 23280,
    TECHNIQUE_MARK = 23281,
    TEXT_RUN = 2,
    INFO_RUN = 4,
    ELEMENT_FULL = 100,
};

const int FirstRowX[BANK_COLUMNS] = {70, 348};
const int FirstRowY = 123;
const int ElementColours[LEGACY_BANK_PET_ELEMENTS] = {250, 254, 249, 251};

int rowX(int column)
{
    return LegacyBankFrame.x + FirstRowX[column];
}

int rowY(int row)
{
    return LegacyBankFrame.y + FirstRowY + ROW_PITCH * row;
}

// Guards the array accesses of the highlight and popup functions. A row of -1, which
// findLegacyBankPetRow returns for no row, fails it.
bool validRow(int column, int row)
{
    return column >= 0 && column < BANK_COLUMNS && row >= 0 && row < BANK_PET_ROWS;
}

void put(int x, int y, int font, const char* text, int codePage = CP_BIG5)
{
    putTextFont(x, y, INFO_RUN, font, 0, text, 0, codePage);
}

// Half the measured width is taken off the centre, so the font measured must be the font drawn.
void putCentred(int cx, int y, int font, const char* text)
{
    put(cx - getTextWidth(text, font) / 2, y, font, text);
}

void putPicture(int x, int y, int layer, int graphic)
{
    DrawParams p{};
    p.colour = -1;
    putSprite(x, y, layer, graphic, 0, &p);
}

// The row's name, cut at its field's size whatever the row holds.
void nameOf(const LegacyBankPetRow& r, char* out, int size)
{
    snprintf(out, (size_t)size, "%.*s", (int)sizeof r.name - 1, r.name);
}

// Above 0 means marked and 0 unmarked. Callers must keep negative states out, since this would
// turn one into a mark. Taking a pet out adds nothing to the fee, so no gold is tested.
void toggleStored(LegacyBankPetRow& r)
{
    r.state = r.state > 0 ? 0 : 1;
    playLegacySe(LEGACY_STEP_SOUND);
}

// Unmarking is allowed whatever the gold, while marking needs spare gold for one more pet.
// legacyBankSpareGold has already taken off the current fee and the set deposit: with 500 gold, a
// fee of 60 and 400 set, 40 is left, so a player of level 40 can mark the pet and one of level 41
// gets the notice. The fee itself changes at the next recountLegacyBank.
void toggleOwn(LegacyBankPetRow& r)
{
    if (r.state > 0) {
        r.state = 0;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (legacyBankSpareGold() >= PlayerRecord.level) {
        r.state = 1;
        playLegacySe(LEGACY_STEP_SOUND);
    } else {
        showLegacyBankNotice(LEGACY_BANK_PETS_PAGE);
        playLegacySe(LEGACY_REFUSE_SOUND);
    }
}

// A hovered stored row takes precedence over an own one. Empty rows and rows with a negative state
// give no hint.
void petHints(int s, int o)
{
    const LegacyBankStateData& st = LegacyBankState;
    if (s >= 0) {
        const LegacyBankPetRow& r = BankColumns[BANK_STORED_COLUMN].pets[s];
        if (r.used && r.state >= 0)
            setHintText(CP949("이 펫을 꺼냅니다. "), CP_949);
    } else if (o >= 0) {
        const LegacyBankPetRow& r = BankColumns[BANK_BAG_COLUMN].pets[o];
        if (!r.used || r.state < 0)
            return;
        // The row's state is already this frame's, but the marked count and the allowance come
        // from the recount made before the page ran.
        if (r.state > 0)
            setHintText(CP949("이 펫을 맡깁니다. "), CP_949);
        else if (st.markedOwnPets < st.petDepositAllowance)
            setHintText(CP949("이 펫은 맡길 수가 있습니다. "), CP_949);
        else
            setHintText(CP949("더 이상 펫을 맡길 수 없습니다. "), CP_949);
    }
}

} // namespace

int findLegacyBankPetRow(int column)
{
    if (column < 0 || column >= BANK_COLUMNS)
        return -1;
    for (int r = 0; r < BANK_PET_ROWS; ++r) {
        int x = rowX(column), y = rowY(r);
        // The same 149 by 18 rectangle that highlightLegacyBankPetRow and the mark box draw;
        // change them together, or the lit area and the clickable area drift apart.
        if (getButtonFlagsInRect(x - 3, y - 2, 149, 18) & BUTTON_OVER)
            return r;
    }
    return -1;
}

void highlightLegacyBankPetRow(int column, int row, int colour)
{
    if (!validRow(column, row))
        return;
    int x = rowX(column), y = rowY(row);
    putBox(x - 3, y - 2, x + 146, y + 16, HOVER_LAYER, colour, 0);
}

void drawLegacyBankPetColumn(int column)
{
    if (column < 0 || column >= BANK_COLUMNS)
        return;
    char name[LEGACY_BANK_PET_NAME_SIZE];
    for (int i = 0; i < BANK_PET_ROWS; ++i) {
        const LegacyBankPetRow& r = BankColumns[column].pets[i];
        int x = rowX(column), y = rowY(i);
        if (r.used) {
            if (r.state > 0)
                putBox(x - 3, y - 2, x + 146, y + 16, MARK_LAYER, MARK_COLOUR, 0);
            nameOf(r, name, sizeof name);
            putTextFont(x + 72 - getTextWidth(name, 1) / 2, y, TEXT_RUN, 1, 0, name, 0);
        }
        // Tested outside the used check, so an empty row with a negative state gets the marker
        // too.
        if (r.state < 0)
            putPicture(x + 72, y + 8, MARKER_LAYER, NO_STORE_MARKER);
    }
}

void drawLegacyBankPetDetail(int x, int y, int column, int row)
{
    if (!validRow(column, row))
        return;
    const LegacyBankPetRow& r = BankColumns[column].pets[row];
    if (!r.used)
        return;
    // runLegacyBankWindow hides the figure at the start of each frame, and clearing the flag here
    // shows it again. The figure is therefore visible only on frames that draw this page. Without
    // a figure the rest of the popup is still drawn.
    Action* figure = heldFigure(&LegacyBankState.figure);
    if (figure != nullptr) {
        figure->animId = r.graphic;
        figure->x = x + 74;
        figure->y = y + 220;
        figure->posX = (float)figure->x;
        figure->posY = (float)figure->y;
        figure->flags &= ~ACT_FLAG_HIDDEN;
    }
    for (int i = 0; i < LEGACY_BANK_PET_ELEMENTS; ++i) {
        // The values come from outside: a bar never reaches past its full length.
        int v = r.elements[i] < 0 ? 0 : r.elements[i] > ELEMENT_FULL ? ELEMENT_FULL : r.elements[i];
        // A full value of 100 gives 70 pixels and 50 gives 35. A value of 1 rounds down to 0, and
        // then no bar is drawn.
        int len = v * 7 / 10;
        if (len > 0)
            putBox(x + 191, y + 70 + 4 * i, x + 191 + len, y + 73 + 4 * i, BAR_LAYER, ElementColours[i], 1);
    }
    char text[48];
    nameOf(r, text, sizeof text);
    putCentred(x + 136, y + 5, 0, text);
    snprintf(text, sizeof text, "%3d", r.level);
    put(x + 191, y + 30, 0, text);
    snprintf(text, sizeof text, "%4d/%4d", r.lp, r.maxLp);
    put(x + 191, y + 90, 0, text);
    snprintf(text, sizeof text, "%4d/%4d", r.fp, r.maxFp);
    put(x + 191, y + 110, 0, text);
    for (int i = 0; i < LEGACY_BANK_PET_STATS; ++i) {
        snprintf(text, sizeof text, "%3d", r.stats[i]);
        put(x + 191, y + 130 + 20 * i, 0, text);
    }
    snprintf(text, sizeof text, "%2d", r.extra);
    put(x + 191, y + 230, 0, text);
    putCentred(x + 227, y + 50, 0, petRaceName(r.race));
    put(x + 240, y + 9, 0, "1/2");
    putPicture(x + 136, y + 130, POPUP_LAYER, DETAIL_PICTURE);
}

void drawLegacyBankPetTechniques(int x, int y, int column, int row)
{
    if (!validRow(column, row))
        return;
    const LegacyBankPetRow& r = BankColumns[column].pets[row];
    if (!r.used)
        return;
    char text[LEGACY_BANK_TECHNIQUE_SIZE];
    // Counts the lines drawn, apart from the slot index, so empty slots leave no gaps: with only
    // slots 0 and 3 filled, the names appear at y + 29 and y + 51.
    int n = 0;
    for (int i = 0; i < LEGACY_BANK_PET_TECHNIQUES; ++i) {
        // The precision stops the read at the field's size even if the name has no terminating
        // zero.
        snprintf(text, sizeof text, "%.*s", LEGACY_BANK_TECHNIQUE_SIZE - 1, r.techniques[i]);
        if (text[0] == '\0')
            continue;
        put(x + 75, y + 29 + 22 * n, 0, text);
        putPicture(x + 137, y + 38 + 22 * n, POPUP_LAYER + 1, TECHNIQUE_MARK);
        ++n;
    }
    char name[LEGACY_BANK_PET_NAME_SIZE];
    nameOf(r, name, sizeof name);
    putCentred(x + 136, y + 5, 0, name);
    put(x + 240, y + 9, 0, "2/2");
    putPicture(x + 136, y + 130, POPUP_LAYER, TECHNIQUE_PICTURE);
}

void runLegacyBankPetsPage(void)
{
    LegacyBankStateData& st = LegacyBankState;
    const LegacyFrame& f = LegacyBankFrame;
    expireLegacyBankNotice(LEGACY_BANK_PETS_PAGE);
    int s = findLegacyBankPetRow(BANK_STORED_COLUMN);
    int o = findLegacyBankPetRow(BANK_BAG_COLUMN);
    // Moving to another row, or off the rows, goes back to the detail page. This compares with the
    // rows saved at the end of the previous frame.
    if (s != st.lastHoverPets[0] || o != st.lastHoverPets[1])
        st.petDetailPage = 0;
    int events = MouseState.events;
    LegacyBankPetRow* stored = s >= 0 ? &BankColumns[BANK_STORED_COLUMN].pets[s] : nullptr;
    LegacyBankPetRow* own = o >= 0 ? &BankColumns[BANK_BAG_COLUMN].pets[o] : nullptr;
    // One action per frame, with a stored row tried first. A double click on an empty or negative
    // row does nothing by itself, and the right button flips between the two popup pages.
    if ((events & MOUSE_LEFT_DOUBLE) && stored != nullptr && stored->used && stored->state >= 0)
        toggleStored(*stored);
    else if ((events & MOUSE_LEFT_DOUBLE) && own != nullptr && own->used && own->state >= 0)
        toggleOwn(*own);
    else if ((events & MOUSE_RIGHT_DOWN) && (s >= 0 || o >= 0))
        st.petDetailPage = !st.petDetailPage;
    int column = s >= 0 ? BANK_STORED_COLUMN : BANK_BAG_COLUMN;
    int row = s >= 0 ? s : o;
    if (row >= 0) {
        // The window is 560 wide, so a stored row's popup opens in the right half and an own row's
        // in the left half.
        int x = f.x + (column == BANK_STORED_COLUMN ? 283 : 5), y = f.y + 50;
        highlightLegacyBankPetRow(column, row, HoverPulseColour);
        if (st.petDetailPage == 0)
            drawLegacyBankPetDetail(x, y, column, row);
        else
            drawLegacyBankPetTechniques(x, y, column, row);
    }
    // Drawn after the clicks are handled, so a new mark shows in the same frame.
    drawLegacyBankPetColumn(BANK_STORED_COLUMN);
    drawLegacyBankPetColumn(BANK_BAG_COLUMN);
    drawLegacyBankFeeLine(LEGACY_BANK_PETS_PAGE);
    putPicture(f.x + 280, f.y + 180, 212, 23342);
    petHints(s, o);
    // Must come after the comparison above; saved any earlier, the hovered rows would never differ
    // and the popup page would not reset.
    st.lastHoverPets[0] = s;
    st.lastHoverPets[1] = o;
}
