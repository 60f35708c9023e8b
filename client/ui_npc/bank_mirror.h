// The bank's bag column follows the bag: the item update and swap handlers
// call these whether or not the bank is open.
#pragma once

// Copies bag slot 8 + row into that row of the column (rows outside 0..19
// and columns outside 0..1 are ignored).
void copyBagItemToStorage(int column, int row);
// Swaps rows slotA - 8 and slotB - 8 when both slots are bag slots 8..27.
void swapStorageRows(int column, int slotA, int slotB);
