// The item description box: the item's name as title, eight lines of one
// description page and, for shop goods, a footer. Every window that shows
// items calls one of the show entry points each frame while the mouse rests
// on an item; the box is placed by the mouse once per item and stays there.
#pragma once

#include <cstdint>

// Keys of the items the box can show: own slot 0-27, storage row + 100,
// trade row + 200, shop row + 300, the requested item 400.
enum {
    ITEM_POPUP_STORAGE_KEY = 100,
    ITEM_POPUP_TRADE_KEY = 200,
    ITEM_POPUP_SHOP_KEY = 300,
    ITEM_POPUP_REQUESTED_KEY = 400,
    ITEM_POPUP_NO_KEY = -1,
    ITEM_POPUP_LINE_SIZE = 96,       // bytes a description line takes
    ITEM_POPUP_PAGE_LINES = 8,
    ITEM_POPUP_FRAME = 244317,
    ITEM_POPUP_LAYER = 230,
    ITEM_POPUP_TEXT_RUN = 5,
};

// What the box shows of an item kept by a window above this floor (storage,
// trade and shop rows, the item a shop asks for).
struct ItemPopupRecord {
    const char* name;
    const char* secondName;
    int flags;               // ITEM_SECOND_NAME_SHOWN, ITEM_NAME_COLOURED
    const char* lines;       // description lines of ITEM_POPUP_LINE_SIZE bytes
    int pageCount;
    int count;               // shop rows
    int canEquip;            // shop rows: 0 when the player cannot equip it
};
// Readers of those records, set by installClientHooks: 1 and the record
// filled when the row holds an item. A null reader shows nothing.
struct ItemPopupSourcesData {
    int (*storedItem)(int row, ItemPopupRecord* out);
    int (*tradeItem)(int side, int row, ItemPopupRecord* out);
    int (*shopItem)(int row, ItemPopupRecord* out);
    int (*requestedItem)(ItemPopupRecord* out);
};
extern ItemPopupSourcesData ItemPopupSources;

// Which item the box showed last (ITEM_POPUP_NO_KEY at start) and where the
// box went when that key was new.
extern int ItemPopupKey;
extern int16_t itemPopupX, itemPopupY;

void showItemInfo(int slot, int page);
void showStoredItemInfo(int row, int page);
void showTradeItemInfo(int side, int row, int page);
// markFlag set: goods the player cannot equip get the footer line.
void showShopItemInfo(int row, int page, int markFlag);
void showRequestedItemInfo(int page);

// Queues a box at (x, y): title (may be null), lineCount lines lineStride
// bytes apart (empty ones skipped) and an optional footer. Also used for
// the prompts of the item window's picking modes.
void drawItemInfoPopup(int x, int y, const char* title, int titleColour, const char* lines, int lineStride,
                       int lineCount, const char* footer, int footerColour);
