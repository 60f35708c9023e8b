// The stacks of an item grid (the item window's bag, the battle items, the
// production, bank, shop and trade grids): each cell's icon with its stack
// count over it.
#pragma once

#include "ui/item_count_text.h"

// Queues the cells of a grid. cellOf(cell, &iconX, &iconY, &count) returns
// 0 for an empty cell; for a filled one it returns 1 and sets the centre of
// the cell's icon and the stack's count (0 or below shows none).
// drawItem(cell, iconX, iconY) queues a filled cell's icon with its marks
// and boxes there.
// Of two entries on one display layer the one queued first shows on top,
// and the controls' text list takes its place in the queue with its first
// text: every count of the grid is queued before any icon, else the first
// counted stack's own icon would hide its count. The count and the icon are
// placed by the same centre.
template <typename CellOf, typename DrawItem>
void drawBagGrid(int cells, CellOf cellOf, DrawItem drawItem)
{
    for (int cell = 0; cell < cells; ++cell) {
        int x = 0, y = 0, count = 0;
        if (cellOf(cell, &x, &y, &count))
            drawItemCountAt(x, y, count);
    }
    for (int cell = 0; cell < cells; ++cell) {
        int x = 0, y = 0, count = 0;
        if (cellOf(cell, &x, &y, &count))
            drawItem(cell, x, y);
    }
}
