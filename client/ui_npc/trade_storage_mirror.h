// The bag column of the storage window follows the own bag slots (the
// trade's own side follows them in trade_data.h).
#pragma once

// Copy bag slot 8 + row into that side's storage row (rows outside 0..19
// are ignored).
void copyBagItemToStorage(int side, int bagRow);
// Mirror an exchange of two bag slots (both 8..27, else nothing).
void swapStorageRows(int side, int a, int b);
