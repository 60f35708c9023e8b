// The fixed table of the 65 window ids: each id's definition row, its group
// and its drag handles. Tests may put rows of their own into the table and
// get the built-in one back with resetWindowTable.
#pragma once

#include "ui/window_controls.h"

#include <cstdint>

enum {
    WINDOW_ID_COUNT = 65,
    WINDOW_DRAG_HANDLE_MAX = 10,
};

// Type bits of a row (the low byte of an open window's flags).
enum {
    WINDOW_CLICK_THROUGH = 0x01,   // never takes the mouse
    WINDOW_FIXED = 0x02,           // cannot be dragged
};

// Layers: a smaller number stays in front.
enum {
    WINDOW_LAYER_OVERLAY = 3,
    WINDOW_LAYER_WINDOW = 4,
    WINDOW_LAYER_HUD = 5,
};

// Groups: which windows close when another opens.
enum {
    WINDOW_GROUP_NONE = 0,
    WINDOW_GROUP_PLAYER = 1,
    WINDOW_GROUP_SERVER = 2,
    WINDOW_GROUP_COMPANION = 4,
};

enum WindowId {
    WINDOW_STATUS_PANEL_LARGE = 1,
    WINDOW_STATUS_PANEL_SMALL = 2,
    WINDOW_STATUS_PANEL_COLLAPSED = 3,
    WINDOW_ACTION_BAR = 4,
    WINDOW_ACTION_BAR_COLLAPSED = 5,
    WINDOW_BOTTOM_BAR = 6,
    WINDOW_CHARACTER_STATUS_WINDOW = 7,
    WINDOW_CHARACTER_DETAIL_WINDOW = 8,
    WINDOW_CHARACTER_TITLE_WINDOW = 9,
    WINDOW_SKILL_WINDOW = 10,
    WINDOW_PRODUCTION_WINDOW = 11,
    WINDOW_GATHERING_WINDOW = 12,
    WINDOW_TARGET_SKILL_WINDOW = 13,
    WINDOW_ITEM_WINDOW = 14,
    WINDOW_PET_LIST_WINDOW = 15,
    WINDOW_PET_ABILITY_WINDOW = 16,
    WINDOW_PET_DETAIL_WINDOW = 17,
    WINDOW_PET_SKILL_WINDOW = 18,
    WINDOW_ALBUM_WINDOW = 19,
    WINDOW_ALBUM_PAGE_WINDOW = 20,
    WINDOW_ADDRESS_BOOK_WINDOW = 21,
    WINDOW_MAIL_COMPOSE_WINDOW = 22,
    WINDOW_PET_MAIL_WINDOW = 23,
    WINDOW_SYSTEM_SETTINGS_WINDOW = 24,
    WINDOW_HOTKEY_LIST_WINDOW = 25,
    WINDOW_BATTLE_COMMAND_BAR = 26,
    WINDOW_BATTLE_ITEM_WINDOW = 27,
    WINDOW_BATTLE_PET_WINDOW = 28,
    WINDOW_SPECTATE_END_WINDOW = 29,
    WINDOW_BATTLE_RESULT_WINDOW = 30,
    WINDOW_DUEL_RECORD_WINDOW = 31,
    WINDOW_BATTLE_STATUS_BOX = 32,
    WINDOW_MAP_INFO_BAR = 33,
    WINDOW_GESTURE_MENU = 34,
    WINDOW_CHAT_BAR = 35,
    WINDOW_MESSAGE_WINDOW_SPARE = 36,
    WINDOW_MESSAGE_WINDOW = 37,
    WINDOW_FEED_BOX_WINDOW = 38,
    WINDOW_MAP_NAME_BANNER = 39,
    WINDOW_MAIL_HISTORY_WINDOW = 40,
    WINDOW_BANK_WINDOW = 41,
    WINDOW_AMOUNT_DIALOG = 42,
    WINDOW_TRADE_WINDOW = 43,
    WINDOW_NAME_PICK_LIST = 44,
    WINDOW_CHARACTER_PICK_LIST = 45,
    WINDOW_TARGET_DETAIL_LIST = 46,
    WINDOW_CONFIRM_DIALOG = 47,
    WINDOW_FAMILY_SETTINGS_WINDOW = 48,
    WINDOW_GROUP_MAIL_WINDOW = 49,
    WINDOW_MESSAGE_BOARD_WINDOW = 50,
    WINDOW_FAMILY_PET_WINDOW = 51,
    WINDOW_CHOICE_BOX = 52,
    WINDOW_SHOP_WINDOW = 53,
    WINDOW_SKILL_MASTER_WINDOW = 54,
    WINDOW_TITLE_SELECT_WINDOW = 55,
    WINDOW_APPEARANCE_WINDOW = 56,
    WINDOW_CHAT_BAR_MINIMAL = 57,
    WINDOW_PROFILE_WINDOW = 58,
    WINDOW_CATALOG_EDIT_WINDOW = 59,
    WINDOW_CATALOG_LIST_WINDOW = 60,
    WINDOW_CATALOG_SEARCH_WINDOW = 61,
    WINDOW_PLAYER_SHEET_WINDOW = 62,
    WINDOW_MINI_MAIL_WINDOW = 63,
    WINDOW_PLAYER_PROFILE_WINDOW = 64,
};

typedef int (*WindowProc)(int arg);
typedef int (*WindowCloseProc)(void);

struct WindowDef {
    int type;
    int layer;
    int x, y;
    int width, height;
    int controlCount;
    const ControlDef* controls;
    WindowProc update;
    WindowProc draw;
    WindowCloseProc close;
};

struct DragHandle {
    int x, y, w, h;   // relative to the window's top-left corner
};
struct DragHandleList {
    int count;
    DragHandle rects[WINDOW_DRAG_HANDLE_MAX];
};

// By id; ids 36 and 37 name the same row; row 0 is never opened.
extern const WindowDef* WindowTable[WINDOW_ID_COUNT];
extern int8_t WindowGroup[WINDOW_ID_COUNT];
extern DragHandleList WindowDragHandles[WINDOW_ID_COUNT];

// The built-in rows, groups and handles.
void resetWindowTable(void);

// The rows of the windows the server opens live a floor above; this hook
// gives the row of such an id, or null to keep the built-in one.
// installClientHooks sets it and resetWindowTable reads it, so a reset
// keeps those rows.
extern const WindowDef* (*UpperWindowRowHook)(int id);
