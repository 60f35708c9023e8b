// Fixtures of the older trade and item-target windows: own bag rows copied
// into the trade rows, the partner list the client never fills, and the
// screen points of the trade window's controls.
#pragma once

#include <initializer_list>

// Bag slots 8 + row for each row, tradeable unless listed in untradeable;
// then the own trade rows are copied from the bag. Row r holds "I<r>" with
// icon 27000 + r and count r + 1.
void putTradeBag(std::initializer_list<int> rows, std::initializer_list<int> untradeable = {});
// Marks own rows as offered (the older window's mark).
void offerOwnRows(std::initializer_list<int> rows);
// Kind 51's names "P0", "P1"... with the count given (the names stop at 10).
void putTradePartners(int count);
// Candidates "C0".. of the item-target list and detail rows "D0".. whose
// target id is 40 + i.
void putItemTargetCandidates(int count);
void putItemTargetDetails(int count);

// Screen points of the trade window (frame at its fixed place).
struct ScreenPoint {
    int x, y;
};
ScreenPoint tradeShowButton(void);
ScreenPoint tradeOkButton(void);
ScreenPoint tradeCancelButton(void);
ScreenPoint tradeCloseButton(void);
ScreenPoint tradeOwnCell(int row);
ScreenPoint tradeOwnPageButton(int page);
