// What only the openers of the older shop windows would fill: the live
// shop's goods, the service records, the board posts, the menu's flags word
// and the lists' page counts and figures; and the server window they answer.
#pragma once

#include <cstdint>

enum { SHOP_FIXTURE_SEQUENCE = 41, SHOP_FIXTURE_OBJECT = 9000, SHOP_FIXTURE_FIGURE = 100500 };

// A server window of the type with its buttons, sequence and object above.
void openShopServerWindow(int type, int buttons);
// A good of the live shop (buy list): price a piece, pieces per bag slot.
void putShopGood(int record, const char* name, int icon, int price, int limit, int eligible);
// An own item the shop buys (sell list).
void putSellItem(int record, const char* name, int icon, int price, int bagSlot, int limit, int eligible);
// An appraisal (list 2) or repair (list 3) record.
void putServiceRecord(int list, int record, const char* name, int icon, int price, int bagSlot);
void putBoardPost(int index, const char* name, const char* text, int32_t date, int deletable, int look);
void setListPages(int list, int pageCount);
// Own bag slots 8 .. 8 + used - 1 taken, the rest free.
void fillBag(int used);
