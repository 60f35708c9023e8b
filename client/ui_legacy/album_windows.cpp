// The older album: the record window (kind 24) with its figure, values and
// stepping buttons, and the list (kind 23) of 15 records a page.
#include "ui_legacy/legacy_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/album_records.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>
#include <initializer_list>

// Shared by both windows: the record window steps it, and a click in the list sets it before
// opening the record.
int albumIndex;
int albumListPage;
// Set by the record window's list button so that the list opens on the page of the shown record;
// cleared when the record window opens or the list closes.
uint8_t albumFromRecord;
ActionHandle albumFigure;

LegacyFrame AlbumRecordFrame = {0, 0, 272, 438, 24, {22890}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame AlbumListFrame = {0, 0, 272, 438, 23, {22880}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    BUTTON_LAYER = 212,
    VALUE_LAYER = 213,
    ROW_BOX_LAYER = 214,
    BAR_OUTLINE_LAYER = 215,
    FIGURE_X = 136,
    FIGURE_Y = 145,
    TEXT_RUN = 2,
};

// Indexed by a record's race, so the order of the texts must not change.
const char* const KindTexts[10] = {
    BIG5("人形系"), BIG5("龍系"), BIG5("不死系"), BIG5("飛行系"), BIG5("昆蟲系"),
    BIG5("植物系"), BIG5("野獸系"), BIG5("特殊系"), BIG5("金屬系"), BIG5("邪魔系"),
};

// The hints are in two code pages, and each must be passed to hintOver with its own: the first two
// as Big5, the last two as 949.
const char* const StepHint = BIG5("切換頁數。 ");
const char* const FastHint = BIG5("快速切換 10 頁窗口。");
const char* const ListHint = CP949("앨범 리스트 윈도우에 돌아옵니다. ");
const char* const RowHint = CP949("이 monster의 앨범 윈도우를 엽니다. ");

// For each element bar, the outline colour and then the fill colour.
const int BarColours[4][2] = {{250, 2}, {254, 6}, {249, 1}, {251, 3}};

// Positions are relative to the frame, so buttons are rebuilt on each call and follow it. The
// sprite point is the middle of the hit area: 130, 418 for a 20 by 20 area at 120, 408. The last
// field takes the sprite number after normal, so the two graphics must be neighbours.
LegacyImageButton buttonAt(const LegacyFrame& f, int spriteX, int spriteY, int hitX, int hitY, int hitW, int hitH,
                           int normal)
{
    return LegacyImageButton{f.x + spriteX, f.y + spriteY, f.x + hitX, f.y + hitY, hitW, hitH, normal, normal + 1};
}

// A ctrlKey of 0 leaves only the mouse.
int pressedOrRepeated(const LegacyImageButton& b, int ctrlKey)
{
    return (getLegacyButtonFlags(&b) & BUTTON_LEFT_REPEAT) || (ctrlKey && isCtrlKeyRepeated(ctrlKey));
}


void hintOver(const LegacyImageButton& b, const char* hint, int codePage)
{
    if (getLegacyButtonFlags(&b) & BUTTON_OVER)
        setHintText(hint, codePage);
}

} // namespace

const char* legacyKindText(int kind)
{
    // An unknown kind gives an empty text, so callers need no range check.
    return kind >= 0 && kind < 10 ? KindTexts[kind] : "";
}

void putLegacyText(const LegacyFrame& f, int x, int y, int font, int colour, const char* text, int codePage)
{
    putTextFont(f.x + x, f.y + y, TEXT_RUN, font, colour, text, 0, codePage);
}

void putLegacyCentredText(const LegacyFrame& f, int cx, int y, int font, const char* text, int codePage)
{
    // Half the width is subtracted, truncated: a text 61 wide centred on 154 starts at 124.
    putLegacyText(f, cx - getTextWidth(text, font) / 2, y, font, 0, text, codePage);
}

void drawAlbumPips(int x, int y, int value, int layer)
{
    // A value draws one pip more than its number, so 0 still shows one and 9 shows ten; anything
    // outside draws none.
    if (value < 0 || value > 9)
        return;
    DrawParams p{};
    p.colour = -1;
    // Pips are 8 apart and alternate between two sprites, starting with 22901. Value 3 puts four
    // at x + 4, 12, 20 and 28.
    for (int i = 0; i <= value; ++i)
        putSprite(x + 4 + 8 * i, y + 8, layer, i % 2 == 0 ? 22901 : 22902, 0, &p);
}

void onAlbumRecordOpen(void)
{
    albumFromRecord = 0;
    // A figure that is still held is kept, so opening again does not make a second one. Without a
    // record it starts with graphic 0, and drawAlbumRecord sets the right one or hides it.
    if (heldFigure(&albumFigure) == nullptr) {
        const AlbumRecord* r = currentAlbumRecord(albumIndex);
        albumFigure = actionHandleOf(createLegacyFigure(r != nullptr ? r->graphic : 0, AlbumRecordFrame.x + FIGURE_X,
                                                        AlbumRecordFrame.y + FIGURE_Y, LEGACY_FIGURE_LAYER));
    }
}

static void drawAlbumRecord(const LegacyFrame& f, AlbumRecord* r)
{
    char text[32];
    DrawParams p{};
    p.colour = -1;
    Action* figure = heldFigure(&albumFigure);
    // An empty entry hides the figure left from the record shown before and draws no values.
    if (r == nullptr || !r->used) {
        if (figure != nullptr)
            figure->flags |= ACT_FLAG_HIDDEN;
        return;
    }
    // Showing a record is what removes the new mark that the list draws beside it.
    r->isNew = 0;
    if (figure != nullptr) {
        figure->animId = r->graphic;
        // The hidden flag may be left from an empty entry. The pick flags are taken off on every
        // draw too.
        figure->flags &= ~(ACT_FLAG_HIDDEN | ACT_FLAG_PICK | ACT_FLAG_PICK_BOX);
    }
    snprintf(text, sizeof text, "%03d", r->id);
    putLegacyText(f, 46, 170, 1, 0, text, CP_BIG5);
    putLegacyCentredText(f, 154, 168, 0, r->name, CP_BIG5);
    putSprite(f.x + 44, f.y + 207, VALUE_LAYER, r->badge1 == 0 ? 22904 : 22903, 0, &p);
    // Other values of badge2 draw nothing, while badge1 has a sprite either way.
    if (r->badge2 == 1 || r->badge2 == 2)
        putSprite(f.x + 98, f.y + 207, VALUE_LAYER, r->badge2 == 1 ? 22905 : 22906, 0, &p);
    putLegacyCentredText(f, 215, 193, 1, legacyKindText(r->race), CP_BIG5);
    snprintf(text, sizeof text, "%2d", r->headValue);
    putLegacyText(f, 195, 325, 1, 0, text, CP_BIG5);
    for (int i = 0; i < 4; ++i)
        drawAlbumPips(f.x + 45, f.y + 228 + 24 * i, r->ratings[i], VALUE_LAYER);
    drawAlbumPips(f.x + 45, f.y + 324, r->ratings[4], VALUE_LAYER);
    // Each bar is three boxes, each one pixel further right and down, at 7 pixels a point. A value
    // of 5 is 35 wide, running from 187 to 222 for the outline.
    for (int k = 0; k < 4; ++k) {
        int v = r->elements[k];
        int y = f.y + 240 + 20 * k, x = f.x + 187;
        putBox(x, y, x + 7 * v, y + 9, BAR_OUTLINE_LAYER, BarColours[k][0], 1);
        putBox(x + 1, y + 1, x + 1 + 7 * v, y + 10, ROW_BOX_LAYER, BarColours[k][1], 1);
        putBox(x + 2, y + 2, x + 2 + 7 * v, y + 11, ROW_BOX_LAYER, BarColours[k][1], 1);
    }
    putLegacyText(f, 10, 354, 0, 0, r->line1, CP_BIG5);
    putLegacyText(f, 10, 374, 0, 0, r->line2, CP_BIG5);
}

void albumRecordProc(int open)
{
    LegacyFrame& f = AlbumRecordFrame;
    int result = runLegacyFrame(open, &f, onAlbumRecordOpen, LEGACY_CLOSE_ENABLED);
    // The file is written once on closing, not on each step, and the figure is dropped with the
    // window.
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        writeAlbumFile();
        dropFigure(&albumFigure);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    LegacyImageButton list = buttonAt(f, 48, 418, 8, 408, 80, 20, 22891);
    LegacyImageButton previous = buttonAt(f, 130, 418, 120, 408, 20, 20, 22895);
    LegacyImageButton next = buttonAt(f, 226, 418, 216, 408, 20, 20, 22897);
    LegacyImageButton back10 = buttonAt(f, 102, 418, 92, 408, 20, 20, 22893);
    LegacyImageButton forward10 = buttonAt(f, 254, 418, 244, 408, 20, 20, 22899);
    // Assumes a step; the branches that leave albumIndex alone set it back to 0, so the sound
    // plays only for a real one. The chain lets one button act per frame, the list button first.
    int stepped = 1;
    if (getLegacyButtonFlags(&list) & BUTTON_LEFT_PRESS) {
        // Has to be set by the time onAlbumListOpen runs, as that chooses the page from it.
        albumFromRecord = 1;
        openWindowKind(23);
        stepped = 0;
    } else if (pressedOrRepeated(previous, 'Z')) {
        albumIndex = albumIndex <= 0 ? LEGACY_ALBUM_RECORDS - 1 : albumIndex - 1;
    } else if (pressedOrRepeated(next, 'X')) {
        albumIndex = albumIndex >= LEGACY_ALBUM_RECORDS - 1 ? 0 : albumIndex + 1;
    } else if (getLegacyButtonFlags(&back10) & BUTTON_LEFT_REPEAT) {
        albumIndex -= 10;
        // One correction is enough because the index was in range before the step: 3 becomes -7,
        // which lands 7 before the end.
        if (albumIndex < 0)
            albumIndex += LEGACY_ALBUM_RECORDS;
    } else if (getLegacyButtonFlags(&forward10) & BUTTON_LEFT_REPEAT) {
        albumIndex += 10;
        if (albumIndex >= LEGACY_ALBUM_RECORDS)
            albumIndex -= LEGACY_ALBUM_RECORDS;
    } else {
        stepped = 0;
    }
    if (stepped)
        playLegacySe(LEGACY_STEP_SOUND);
    // Drawn after the buttons are handled, so a step shows its record in the same frame.
    drawAlbumRecord(f, currentAlbumRecord(albumIndex));
    char text[32];
    snprintf(text, sizeof text, "%3d/%3d", albumIndex + 1, LEGACY_ALBUM_RECORDS);
    putLegacyText(f, 150, 411, 1, 0, text, CP_BIG5);
    for (const LegacyImageButton* b : {&list, &previous, &next, &back10, &forward10})
        drawLegacyImageButton(b, BUTTON_LAYER, 0, 0, 0);
    hintOver(previous, StepHint, CP_BIG5);
    hintOver(next, StepHint, CP_BIG5);
    hintOver(back10, FastHint, CP_BIG5);
    hintOver(forward10, FastHint, CP_BIG5);
    hintOver(list, ListHint, CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

void onAlbumListOpen(void)
{
    // With 15 rows a page, index 37 opens page 2, the third one. Opened any other way, the list
    // starts at the first page.
    albumListPage = albumFromRecord ? albumIndex / ALBUM_PAGE_ROWS : 0;
}

// Goes through the rows twice: once for the mouse on the page as it stands, then, after a possible
// page change, to draw the page now current.
void albumListProc(int open)
{
    LegacyFrame& f = AlbumListFrame;
    int result = runLegacyFrame(open, &f, onAlbumListOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Otherwise the next opening from elsewhere would jump to the record's page.
        albumFromRecord = 0;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (albumListPage < 0 || albumListPage >= ALBUM_LIST_PAGES)
        albumListPage = 0;
    int hoveredRow = -1, took = 0;
    for (int row = 0; row < ALBUM_PAGE_ROWS; ++row) {
        int index = albumListPage * ALBUM_PAGE_ROWS + row;
        const AlbumRecord* r = currentAlbumRecord(index);
        if (r == nullptr || !r->used)
            continue;
        // The areas are 20 high at a spacing of 24, so they do not overlap and at most one row is
        // hovered.
        int bits = getButtonFlagsInRect(f.x + 42, f.y + 39 + 24 * row, 230 - 42, 20);
        if (!(bits & BUTTON_OVER))
            continue;
        hoveredRow = row;
        setHintText(RowHint, CP_949);
        if (bits & BUTTON_LEFT_PRESS) {
            albumIndex = index;
            openWindowKind(24);
            // Keeps the page from turning in the frame in which a row opened its record.
            took = 1;
        }
    }
    LegacyImageButton previous = buttonAt(f, 78, 413, 64, 403, 28, 20, 22881);
    LegacyImageButton next = buttonAt(f, 189, 413, 175, 403, 28, 20, 22883);
    if (!took) {
        if (pressedOrRepeated(previous, 'Z')) {
            albumListPage = albumListPage <= 0 ? ALBUM_LIST_PAGES - 1 : albumListPage - 1;
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (pressedOrRepeated(next, 'X')) {
            albumListPage = albumListPage >= ALBUM_LIST_PAGES - 1 ? 0 : albumListPage + 1;
            playLegacySe(LEGACY_STEP_SOUND);
        }
    }
    DrawParams p{};
    p.colour = -1;
    char text[32];
    for (int row = 0; row < ALBUM_PAGE_ROWS; ++row) {
        const AlbumRecord* r = currentAlbumRecord(albumListPage * ALBUM_PAGE_ROWS + row);
        // Empty entries leave a gap, so a record keeps its row whatever its neighbours hold.
        if (r == nullptr || !r->used)
            continue;
        snprintf(text, sizeof text, "%03d", r->id);
        putLegacyText(f, 46, 42 + 24 * row, 1, 0, text, CP_BIG5);
        putLegacyCentredText(f, 154, 40 + 24 * row, 0, r->name, CP_BIG5);
        if (r->isNew)
            putSprite(f.x + 23, f.y + 48 + 24 * row, VALUE_LAYER, 22885, 0, &p);
    }
    snprintf(text, sizeof text, "%2d/%2d", albumListPage + 1, ALBUM_LIST_PAGES);
    putLegacyText(f, 115, 406, 1, 0, text, CP_BIG5);
    drawLegacyImageButton(&previous, BUTTON_LAYER, 0, 0, 0);
    drawLegacyImageButton(&next, BUTTON_LAYER, 0, 0, 0);
    // The box reaches 2 pixels past the row's mouse area on each side: 37 to 61 around 39 to 59
    // for row 0.
    if (hoveredRow >= 0)
        putBox(f.x + 40, f.y + 37 + 24 * hoveredRow, f.x + 232, f.y + 61 + 24 * hoveredRow, ROW_BOX_LAYER,
               HoverPulseColour, 0);
    hintOver(previous, StepHint, CP_BIG5);
    hintOver(next, StepHint, CP_BIG5);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
