// The two dispatchers that turn the server's WN and PRW messages into
// windows: each records the one server window in ServerWindowState, the
// player's cell as the walk-away point, and calls the opener of its type.
#pragma once

enum {
    // Types with a rule of their own in the dispatcher.
    SERVER_TYPE_MESSAGE_BOARD = 21,
    SERVER_TYPE_BANK = 23,
    SERVER_TYPE_ITEM_CHOICE = 29,
    SERVER_TYPE_FAMILY_PET = 32,
    SERVER_TYPE_BANK_STORE = 33,
    SERVER_TYPE_FEED_BOX = 34,
    // The server's close order in place of a button set.
    SERVER_BUTTONS_CLOSE = -1,
    // The frame set every server window draws its frame with.
    SERVER_WINDOW_FRAME_SET = 245300,
};

// A WN whose buttons are not the close order. text is the payload as
// received (each opener unescapes what it takes). Returns the opener's
// result: 1 when a window opened or was refreshed, 0 when the message was
// refused or nothing opened.
int openServerWindow(int type, int buttons, int sequence, int object, const char* text);
// A PRW: never refused; typeChar is recorded as the type.
int openCatalogServerWindow(int typeChar, int buttons, int sequence, int object, const char* text);

// 1 while window id (the bank 41 or the feed box 38) is on its way open:
// its opening effect runs.
int isServerWindowOpening(int windowId);

// The openers the dispatchers call: the real ones, or recording ones that
// tests put in their place.
struct ServerWindowOpenersData {
    int (*openMessageWindow)(int x, int y, int width, int height, int frameSet, int buttons, int sequence,
                             int object, const char* text);
    int (*openHealList)(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                        const char* text);
    int (*openBuySellChoice)(const char* text);
    int (*openSkillMasterChoice)(const char* text);
    int (*openTradeChoice)(const char* text);
    int (*openItemExchangeChoice)(const char* text);
    void (*beginServerItemChoice)(const char* text);
    void (*parseMessageBoard)(int buttons, const char* text);
    int (*parseBankText)(const char* text);
    int (*openBankWindow)(int mode, int sequence, int object);
    int (*openFeedBoxWindow)(int sequence, int object);
    int (*isServerWindowOpening)(int windowId);
    int (*openFamilyPetWindow)(int sequence, int object, const char* text);
    void (*refreshFamilyPetWindow)(const char* text);
    void (*openCatalogListWindow)(int buttons, const char* text);
    void (*openCatalogSearchWindow)(int buttons, const char* text);
    void (*openPlayerSheetWindow)(int buttons, const char* text);
    // The opening effect of a window whose row is the table's own.
    void (*openWindowAnimated)(int windowId);
    int (*openShopBuy)(const char* text);
    int (*openShopSell)(const char* text);
    int (*openShopTradeIn)(const char* text);
    int (*openShopGive)(const char* text);
    int (*openShopAppraise)(const char* text);
    int (*openShopRepair)(const char* text);
    int (*openSkillOfferPage)(const char* text);
    int (*openSkillForgetPage)(const char* text);
    int (*openPetSkillOfferPage)(const char* text);
    int (*openPetSkillOfferRacePage)(const char* text);
    int (*openPetChoicePage)(const char* text);
    int (*openPetChoiceRacePage)(const char* text);
    int (*openPetSlotPage)(const char* text);
    int (*openAppearanceWindow)(int sequence, int object, const char* text);
    int (*openNumberBox)(int buttons, int sequence, int object, const char* text);
};
extern ServerWindowOpenersData ServerWindowOpeners;
