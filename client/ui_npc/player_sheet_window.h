// The player data sheet (window 62) the server opens with a PRW "(", usually
// after a catalog search result was picked: another player's public data,
// the three catalog categories with their pictures and a free text. Its
// mini-mail button opens the mini mail to that player when the carried gold
// pays for it.
#pragma once

#include "ui/window_table.h"

enum {
    PLAYER_SHEET_TEXT_SIZE = 256,     // a text of the sheet: at most 255 bytes
    PLAYER_SHEET_FREE_LINES = 4,
    PLAYER_SHEET_FREE_LINE_BYTES = 28,
    CATALOG_PICTURE_NONE = 246000,    // a category the local lists do not hold

    // Controls of the sheet; the profile view (window 64) uses the same
    // numbers up to PLAYER_SHEET_C_CLOSE.
    PLAYER_SHEET_C_NAME = 0,
    PLAYER_SHEET_C_NUMBER = 1,
    PLAYER_SHEET_C_TEXT_59 = 2,       // the texts at y 59, 39 and 79
    PLAYER_SHEET_C_TEXT_39 = 3,
    PLAYER_SHEET_C_TEXT_79 = 4,
    PLAYER_SHEET_C_PORTRAIT = 5,
    PLAYER_SHEET_C_CATEGORY = 6,      // 6, 8, 10: the sale, buy and description pictures
    PLAYER_SHEET_C_CATEGORY_TEXT = 7, // 7, 9, 11: their texts
    PLAYER_SHEET_C_FREE_LINE = 12,    // 12-15
    PLAYER_SHEET_C_CLOSE = 16,
    // The sheet's own controls; they lie over the plate and background.
    PLAYER_SHEET_C_MAIL_BUTTON = 17,
    PLAYER_SHEET_C_PLATE = 18,
    PLAYER_SHEET_C_BACKGROUND = 19,
    PLAYER_SHEET_C_RAISE = 20,
    PLAYER_SHEET_C_SIDE = 21,         // the side strip the window is dragged by
    PLAYER_SHEET_CONTROL_COUNT = 22,

    MINI_MAIL_BUTTON = 244251,
    MINI_MAIL_BUTTON_HOVERED = 244253,
};

// The sheet as the server sent it (texts unescaped, cut to 255 bytes) and
// the pictures of its three categories (246000 where not found).
struct PlayerSheetData {
    int key;                                      // the player's key: the mini mail's recipient
    char name[PLAYER_SHEET_TEXT_SIZE];
    int number;                                   // shown as "%d" beside the name
    char text59[PLAYER_SHEET_TEXT_SIZE];
    char text39[PLAYER_SHEET_TEXT_SIZE];
    char text79[PLAYER_SHEET_TEXT_SIZE];
    int look;                                     // character graphic
    int saleKey;
    char saleText[PLAYER_SHEET_TEXT_SIZE];
    int buyKey;
    char buyText[PLAYER_SHEET_TEXT_SIZE];
    int describeKey;
    char describeText[PLAYER_SHEET_TEXT_SIZE];
    char freeText[PLAYER_SHEET_TEXT_SIZE];
    int salePicture, buyPicture, describePicture;
};
extern PlayerSheetData PlayerSheet;

extern const WindowDef PlayerSheetWindowRow;

// The PRW "(" parser: unescapes the text and fills PlayerSheet from its 14
// fields, the category pictures included. The dispatcher opens the window.
void openPlayerSheetWindow(int buttons, const char* text);
// The category picture of a key in catalog list 0 (sale, buy) or 1
// (description): the entry's graphic, or 246000 when no entry in use has it.
int catalogPictureOf(int key, int list);
// The mini mail's hover hint with the cost filled in.
void showMiniMailCostHint(void);
