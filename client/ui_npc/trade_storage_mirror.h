// The own side of the trade window and the bag column of the storage window
// follow the own bag slots.
#pragma once

// Copy bag slot 8 + row into that side's trade row or storage row (rows
// outside 0..19 are ignored).
void copyBagItemToTrade(int side, int bagRow);
// Mirror an exchange of two bag slots (both 8..27, else nothing).
void swapTradeRows(int side, int a, int b);
