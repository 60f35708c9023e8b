// The bag grid of the older item-skill and material windows: 20 cells in
// four rows of five, with the icons, counts, the hovered cell, the chosen
// marks and the drag source.
#include "ui_legacy/item_skill_windows.h"

#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui_legacy/legacy_windows.h"

#include <cstdio>

namespace {

// Finds and draws the cells of a bag grid inside whatever frame the caller passes in. It keeps no
// state: the caller asks legacyBagCellAt for the cell under the mouse and gives it to
// drawLegacyBagGrid together with its own marks and drag source. Both use the same column and row
// arithmetic, so a change of cell size must reach the hit areas, icons and boxes alike.
enum {
    COLUMNS = 5,
    CELL_W = 52,
    CELL_H = 53,
    HIT_SIZE = 48,
    ICON_LAYER = 212,
    BOX_LAYER = 213,
    CHOSEN_COLOUR = 251,
    DRAG_COLOUR = 254,
    FLAG_SECOND_NAME = 0x100,
    FLAG_HIGHLIGHT = 0x200,
};

// The box lies 2 pixels inside the hover box, so both stay visible on one cell.
void cellBox(const LegacyFrame& f, int cell, int colour)
{
    int c = cell % COLUMNS, r = cell / COLUMNS;
    putBox(f.x + 10 + CELL_W * c, f.y + 38 + CELL_H * r, f.x + 54 + CELL_W * c, f.y + 82 + CELL_H * r, BOX_LAYER,
           colour, 0);
}

} // namespace

// Cell 7 is column 2, row 1, so it starts at 8 + 104 = 112 and 36 + 53 = 89 and covers 48 pixels
// each way. Points in the gaps between cells give -1.
int legacyBagCellAt(const LegacyFrame& f, int x, int y)
{
    for (int cell = 0; cell < LEGACY_BAG_CELLS; ++cell) {
        int c = cell % COLUMNS, r = cell / COLUMNS;
        int x1 = f.x + 8 + CELL_W * c, y1 = f.y + 36 + CELL_H * r;
        if (x >= x1 && x < x1 + HIT_SIZE && y >= y1 && y < y1 + HIT_SIZE)
            return cell;
    }
    return -1;
}

void drawLegacyBagGrid(const LegacyFrame& f, int hovered, const uint8_t* chosen, int chosenCell, int dragSource)
{
    DrawParams d{};
    d.colour = -1;
    char text[16];
    for (int cell = 0; cell < LEGACY_BAG_CELLS; ++cell) {
        const ItemRecordData* item = legacyBagItem(cell);
        if (item == nullptr)
            continue;
        int c = cell % COLUMNS, r = cell / COLUMNS;
        putSprite(f.x + 32 + CELL_W * c, f.y + 60 + CELL_H * r, ICON_LAYER, item->graphic, 0, &d);
        if (item->count > 0) {
            snprintf(text, sizeof text, "%3d", item->count);
            putLegacyText(f, 29 + CELL_W * c, 67 + CELL_H * r, 1, 0, text, CP_BIG5);
        }
    }
    if (hovered >= 0 && hovered < LEGACY_BAG_CELLS) {
        int c = hovered % COLUMNS, r = hovered / COLUMNS;
        putBox(f.x + 8 + CELL_W * c, f.y + 36 + CELL_H * r, f.x + 56 + CELL_W * c, f.y + 84 + CELL_H * r, BOX_LAYER,
               HoverPulseColour, 0);
    }
    // A non-null array marks many cells, must have an entry for every cell and makes chosenCell
    // irrelevant. With null only chosenCell is marked, and -1 marks none.
    for (int cell = 0; cell < LEGACY_BAG_CELLS; ++cell)
        if (chosen != nullptr ? chosen[cell] != 0 : cell == chosenCell)
            cellBox(f, cell, CHOSEN_COLOUR);
    if (dragSource >= 0 && dragSource < LEGACY_BAG_CELLS)
        cellBox(f, dragSource, DRAG_COLOUR);
}

// Returns 0 with the hint untouched when neither flag is set, so a caller can supply its own. Flag
// 0x100 wins when both are set.
int setMarkedItemHint(const ItemRecordData& item)
{
    char text[64];
    if (item.flags & FLAG_SECOND_NAME) {
        snprintf(text, sizeof text, "%s[kok]", item.name);
        setHintText(text);
        return 1;
    }
    if (item.flags & FLAG_HIGHLIGHT) {
        snprintf(text, sizeof text, "%s[han]", item.secondName);
        setHintText(text);
        return 1;
    }
    return 0;
}
