// The trade window (window 43): the own offer built from the bag, the pets
// and the carried gold, shown to the partner by sliding the own offer panel
// over the bag panel, then confirmed, withdrawn or cancelled.
#pragma once

#include "input/text_input.h"
#include "ui/window_table.h"

#include <cstdint>

extern const WindowDef TradeWindowRow;

enum TradeControl {
    TRADE_C_GOLD_FIELD = 0,
    TRADE_C_CLOSE = 1,
    TRADE_C_SHOW = 2,
    TRADE_C_CONFIRM = 3,
    TRADE_C_RETRACT = 4,
    TRADE_C_PAD = 5,
    TRADE_C_OWN_THUMB = 6,
    TRADE_C_OWN_TRACK = 7,
    TRADE_C_OWN_PANEL = 8,
    TRADE_C_BAG_THUMB = 9,
    TRADE_C_BAG_TRACK = 10,
    TRADE_C_BAG_PANEL = 11,
    TRADE_C_PARTNER_THUMB = 12,
    TRADE_C_PARTNER_TRACK = 13,
    TRADE_C_PARTNER_PANEL = 14,
    TRADE_C_PARTNER_NAME = 15,
    TRADE_C_MARK = 16,
    TRADE_C_OWN_NAME = 17,
    TRADE_C_PICTURE = 18,
    TRADE_C_RAISE = 19,
    TRADE_CONTROL_COUNT = 20,
};

enum {
    TRADE_DRAG_OFFERED_ITEM = 6,
    TRADE_DRAG_OFFERED_PET = 7,
    TRADE_TEXT_MAX = 1024,             // bytes of one offer text
    TRADE_REQUEST_SPACING_MS = 500,
    TRADE_SLIDE_SPEED = 23,
    TRADE_PANEL_LEFT_X = 15,
    TRADE_PANEL_RIGHT_X = 287,
    TRADE_PANEL_Y = 28,
    TRADE_SOUND_CLICK = 51,
    TRADE_SOUND_REFUSED = 55,
    TRADE_SOUND_CLOSE = 57,
    TRADE_SOUND_CONFIRM = 78,
    TRADE_TAB_ITEMS = 0,
    TRADE_TAB_PETS = 1,
    TRADE_TAB_GOLD = 2,
};

struct TradeWindowStateData {
    uint8_t slideStep;    // 0 editing, 1 sliding to the shown layout, 3 shown, 2 sliding back
    uint8_t slideSpeed;
    uint8_t bagTab, ownTab, partnerTab;
    int bagScroll, ownScroll, partnerScroll;
    uint8_t hoverPanel;   // 0 bag, 1 own offer, 2 partner, 255 none
    int popupKey;         // 0-99 own slot, 200+ partner row, 300+ own pet, 500+ partner pet; -1 none
    int popupPage;
    int lastHoverBag, lastHoverOwn, lastHoverPartner;
};
extern TradeWindowStateData TradeWindowState;
// The gold box (it only carries the keyboard focus to the gold pad, above the
// visible screen) and the pad's last result.
extern TextInputBox TradeGoldBox;
extern int TradePadResult;

// The offer's texts: "slot|position" (and "pet|position") pairs joined by
// "|", into buffers of TRADE_TEXT_MAX + 1 bytes. Bag slots run 8 to 27 and
// positions 0 to 19, so the longest, 20 item pairs, is 109 bytes.
void buildTradeOfferTexts(char* items, char* pets);

// The partner's pet row: texts in font 8 over the row picture.
void drawTradePetRow(int x, int y, int side, int row, int textRun);

// Drags of an offered item position (kind 6) and pet position (kind 7).
int offeredItemDragProc(int event, unsigned mouseBits, int position);
int offeredPetDragProc(int event, unsigned mouseBits, int position);
void startOfferedItemDrag(int position);
void startOfferedPetDrag(int position);
