// The older set's settings pages (system menu, logout, chat, word
// registration, music, sound effects, cursor, item move, scan-line sync,
// chat button) and its gold drop pad. The button tables of the saving pages
// are built once at start-up; the handlers run only under the registry.
#pragma once

#include "ui_legacy/legacy_frame.h"

enum {
    SYSTEM_MENU_KIND = 3,
    LOGOUT_PAGE_KIND = 4,
    CHAT_PAGE_KIND = 5,
    WORD_PAGE_KIND = 6,
    BGM_PAGE_KIND = 7,
    SE_PAGE_KIND = 8,
    CURSOR_PAGE_KIND = 9,
    ITEM_MOVE_PAGE_KIND = 10,
    SCAN_LINE_PAGE_KIND = 11,
    CHAT_BUTTON_PAGE_KIND = 12,
    GOLD_PAD_KIND = 15,

    SYSTEM_MENU_ROWS = 8,
    CHAT_PAGE_ROWS = 18,
    BGM_PAGE_ROWS = 5,
    SE_PAGE_ROWS = 8,
    TOGGLE_PAGE_ROWS = 4,

    WORD_PAGE_LINES = 8,
    WORD_PAGES = 3,
    GOLD_PAD_DIGITS = 7,
    SETTINGS_CHAT_COLOURS = 10,
    SETTINGS_VOLUME_MAX = 15,
};

extern LegacyFrame SystemMenuFrame, LogoutPageFrame, ChatPageFrame, WordPageFrame, BgmPageFrame, SePageFrame,
    CursorPageFrame, ItemMovePageFrame, ScanLinePageFrame, ChatButtonPageFrame, GoldPadFrame;

extern LegacyTextButton SystemMenuButtons[SYSTEM_MENU_ROWS];
extern LegacyTextButton ChatPageButtons[CHAT_PAGE_ROWS];
extern LegacyTextButton BgmPageButtons[BGM_PAGE_ROWS];
extern LegacyTextButton SePageButtons[SE_PAGE_ROWS];
extern LegacyTextButton CursorPageButtons[TOGGLE_PAGE_ROWS];
extern LegacyTextButton ItemMovePageButtons[TOGGLE_PAGE_ROWS];
extern LegacyTextButton ScanLinePageButtons[TOGGLE_PAGE_ROWS];
extern LegacyTextButton ChatButtonPageButtons[TOGGLE_PAGE_ROWS];

// The amount on the gold drop pad and the chosen row of the word page.
extern int GoldDropAmount;
extern int WordRegistrationRow;
// How many times the settings tables were built (once in a running client).
extern int settingsTableBuilds;

// Start-up initialisers, in the order they run.
void initSystemMenuButtons(void);
void initChatSettingsButtons(void);
void initBgmSettingsButtons(void);
void initSeSettingsButtons(void);
void initCursorSettingsButtons(void);
void initItemMoveSettingsButtons(void);
void initScanLineSyncButtons(void);
void initChatButtonSettingsButtons(void);

void systemMenuProc(int open);
void logoutMenuProc(int open);
void chatSettingsProc(int open);
void wordRegistrationProc(int open);
void bgmSettingsProc(int open);
void seSettingsProc(int open);
void cursorSettingsProc(int open);
void itemMoveSettingsProc(int open);
void scanLineSyncSettingsProc(int open);
void chatButtonSettingsProc(int open);
void goldDropPadProc(int open);

// The settings into the record and save.dat, as a saving page does when it
// closes.
void saveLegacySettings(void);
