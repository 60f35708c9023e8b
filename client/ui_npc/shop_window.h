// The shop window (window 53): five rows of goods or chosen own items with
// counts, the bag grid, totals against the carried gold, the confirmation
// panel and the one reply to the server.
#pragma once

#include "net/window_reply.h"
#include "ui/window_table.h"

// The window's table row (npc_window_rows.cpp lists it).
extern const WindowDef ShopWindowRow;

// The confirmation's replies, each escaped as one field, sent alike by the
// older confirmations: buy and trade-in records (index, count) and sell
// records (bag slot, count) within 255 bytes, the give count "1|n" within
// 256, the services' bag slots within 255.
extern const WindowReplyRow ShopPairsReply;
extern const WindowReplyRow ShopGiveReply;
extern const WindowReplyRow ShopSlotsReply;

enum ShopControl {
    SHOP_C_CONFIRM = 0,
    SHOP_C_CLOSE = 1,
    SHOP_C_OK = 2,
    SHOP_C_CANCEL = 3,
    SHOP_C_SELECT_ALL = 4,
    SHOP_C_NPC_NAME = 5,
    SHOP_C_SIDE_TOTAL = 6,
    SHOP_C_TOTAL = 7,
    SHOP_C_GOLD = 8,
    SHOP_C_NPC = 9,
    SHOP_C_THUMB = 10,
    SHOP_C_TRACK = 11,
    SHOP_C_UP = 12,
    SHOP_C_DOWN = 13,
    SHOP_C_PAGE_UP = 14,
    SHOP_C_PAGE_DOWN = 15,
    SHOP_C_WHEEL = 16,
    SHOP_C_NAME1 = 17,
    SHOP_C_NAME2 = 22,
    SHOP_C_NOTE = 27,
    SHOP_C_PRICE = 32,
    SHOP_C_COUNT = 37,
    SHOP_C_MINUS = 42,
    SHOP_C_PLUS = 47,
    SHOP_C_ICON = 52,
    SHOP_C_PLATE = 57,
    SHOP_C_BAG = 62,
    SHOP_C_LIST = 63,
    SHOP_C_DECORATION = 64,
    SHOP_C_TAB = 65,
    SHOP_CONTROL_COUNT = 66,
};

enum {
    SHOP_ROW_SPACING = 55,
    SHOP_CLICK_SOUND = 51,
    SHOP_REFUSAL_SOUND = 55,
    SHOP_CLOSE_SOUND = 57,
    SHOP_CONFIRM_SOUND = 78,
    SHOP_ANSWER_SOUND = 79,
    SHOP_SOUND_X = 320,
    SHOP_DRAG_KIND_ROW = 9,
    SHOP_DRAG_BOX_COLOUR = 254,
    SHOP_NOT_CHOOSABLE_GRAPHIC = 23040,
    SHOP_CELL_SIZE = 48,
    SHOP_CONFIRM_LAYER = 226,
    SHOP_POPUP_RECORD = 100,
    SHOP_POPUP_GIVE = 200,
};

// The confirmation: 20 entries, the header and question, two numbers.
struct ShopConfirmEntry {
    int shown;
    int icon;
    int count;
    int extra;
    int nameColour;
    char name[32];
};
struct ShopConfirmData {
    ShopConfirmEntry entries[20];
    char header[96];
    char question[64];
    int number[2];
    int numberX[2];
    int numberShown[2];
};
extern ShopConfirmData ShopConfirm;

// The open shop window, or null.
WindowInstance* shopWindow(void);
ControlInstance* shopControl(int index);
// Shows a button's normal, hover or held image (held: base + 1).
void showShopButton(int index, int base, unsigned bits);
// The player's answer on the confirmation: 0 yes (the reply goes out and
// the shop closes), 1 no.
void replyShop(int position);
// Sends the cancel reply and closes the shop.
void cancelShop(void);
// Switches the row controls to what ShopRows holds.
void applyShopRows(void);
// Puts the scroll thumb where ShopState.scroll stands.
void placeShopThumb(void);
// Called by the close handler once per shop.
void closeShopWindow(void);

// Handlers.
int shopConfirmPanel(int controlIndex, unsigned bits);
int shopOkButton(int controlIndex, unsigned bits);
int shopCancelButton(int controlIndex, unsigned bits);
int shopSelectAllButton(int controlIndex, unsigned bits);
int shopRecordIcon(int controlIndex, unsigned bits);
int shopGiveIcon(int controlIndex, unsigned bits);
int shopChosenIcon(int controlIndex, unsigned bits);
int shopBagGrid(int controlIndex, unsigned bits);
int shopListPanel(int controlIndex, unsigned bits);
int shopCountMinusButton(int controlIndex, unsigned bits);
int shopCountPlusButton(int controlIndex, unsigned bits);

// Drag of a chosen row (kind 9), value its list position.
void startShopRowDrag(int pos);
int shopRowDragCallback(int event, unsigned mouseBits, int pos);

// Draws an icon at a screen point on the window layer.
void drawShopIcon(int x, int y, int graphic);
// The last hovered record of the icon areas (page handling).
extern int ShopLastHovered;
// The gold the shop shows.
extern char ShopGoldText[16];
