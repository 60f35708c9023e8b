// The address book window (window 21): the name cards, the family roster
// and the mini-mail contacts, each in a detail view (three cards a page) or
// a list view (nine rows a page), sorted by the saved sort mode. From every
// entry the player opens its mail history, writes to it, deletes it (Ctrl
// held on the confirmation) or asks for its profile; the window itself never
// changes the lists, it asks the server.
#pragma once

#include "ui/window_table.h"

extern const WindowDef AddressBookWindowRow;

enum {
    ADDRESS_BOOK_CONTROLS = 111,
    // Controls.
    AB_C_FAMILY_SETTINGS = 0,
    AB_C_VIEW_LEFT = 1,
    AB_C_VIEW_RIGHT = 2,
    AB_C_SORT_LEFT = 3,
    AB_C_SORT_RIGHT = 4,
    AB_C_PAGE_UP = 5,
    AB_C_PAGE_DOWN = 6,
    AB_C_VIEW_LABEL = 7,
    AB_C_SORT_LABEL = 8,
    AB_C_CLOSE = 9,
    AB_C_TAB = 10,              // 10-12: cards, family, mini mail
    AB_C_MINI_HEADING = 13,
    AB_C_SCROLL_UP = 14,
    AB_C_SCROLL_DOWN = 15,
    AB_C_THUMB = 16,
    AB_C_TRACK = 17,
    AB_C_WHOLE = 18,
    AB_C_GROUP_MAIL = 19,
    AB_C_FAMILY_SERVER = 20,
    AB_C_TITLE_ARROW = 21,      // 21 + 2k left (never shown), 22 + 2k right; k card 0-2
    AB_C_CARD = 27,             // 27 + 8k: the card's controls (AB_CARD_*)
    AB_C_CARD_BACK = 51,        // 51-53
    AB_C_ROW = 54,              // 54 + 5k: the list row's controls (AB_ROW_*), k 0-8
    AB_C_ROW_AREA = 99,         // 99-107
    AB_C_BACKGROUND = 108,
    AB_C_FRAME = 109,
    AB_C_SPARE = 110,           // an area without a use, off

    // Offsets inside a card.
    AB_CARD_HISTORY = 0,
    AB_CARD_SEND = 1,
    AB_CARD_DELETE = 2,
    AB_CARD_NAME = 3,
    AB_CARD_LEVEL = 4,
    AB_CARD_FAMILY = 5,
    AB_CARD_TITLE = 6,
    AB_CARD_SERVER = 7,
    AB_CARD_CONTROLS = 8,
    // Offsets inside a list row.
    AB_ROW_HISTORY = 0,
    AB_ROW_SEND = 1,
    AB_ROW_DELETE = 2,
    AB_ROW_NAME = 3,
    AB_ROW_SERVER = 4,
    AB_ROW_CONTROLS = 5,

    AB_DETAIL_CARDS = 3,
    AB_LIST_ROWS = 9,
    AB_ORDER_SIZE = 200,
    AB_TABS = 3,
    AB_SORT_MODES = 5,
    AB_SERVER_NAMES = 13,
    AB_BLINK_FRAMES = 16,
    AB_DELETE_TEXT_SIZE = 512,

    // Tabs (the same numbers as the mail kinds and the address orders).
    AB_TAB_CARDS = 0,
    AB_TAB_FAMILY = 1,
    AB_TAB_CONTACTS = 2,
};


struct AddressBookStateData {
    int tab;
    int detailFirst;            // first position of the detail view
    int listFirst;              // first position of the list view
    int sortMode;               // 0-4, the label's mode
    int order[AB_ORDER_SIZE];   // position -> record index of the tab
    int blinkCounter;           // 0-15
    int blink;                  // 0 or 1, flipped every 16 frames
    int deleteTarget;           // record index whose deletion is asked
    int deleteKey;              // its member id or contact key at the asking
    int hoveredRow;             // list row under the mouse this frame, -1 none
    char deleteText[AB_DELETE_TEXT_SIZE];
};
extern AddressBookStateData AddressBookState;

// Entries of a tab: 60 cards, the roster count but at least 100, 20
// contacts.
int addressBookCount(int tab);
// The server name and its colour for a server number; numbers outside
// 0..12 give entry 0.
const char* addressServerName(int server);
int addressServerColour(int server);
// The family server table's name; numbers outside 0..12 give entry 0.
const char* familyServerName(int server);
// The family's server number and the own member id in GuildInfo.
int familyServerNumber(void);
int ownFamilyMemberId(void);
// 1 when the own family title lets the player give member row r a title,
// and when it lets the player delete member row r.
int canRetitleMember(int row);
int canDeleteMember(int row);
