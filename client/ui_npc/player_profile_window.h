// Another player's profile (window 64), shown when the server answers a
// profile request with PRD: the same layout as the data sheet without its
// mini-mail button. It stays until closed; no server window holds it.
#pragma once

#include "ui/window_table.h"
#include "ui_npc/player_sheet_window.h"

enum {
    PLAYER_PROFILE_C_PLATE = PLAYER_SHEET_C_CLOSE + 1,
    PLAYER_PROFILE_C_BACKGROUND = PLAYER_PROFILE_C_PLATE + 1,
    PLAYER_PROFILE_C_RAISE = PLAYER_PROFILE_C_BACKGROUND + 1,
    PLAYER_PROFILE_C_SIDE = PLAYER_PROFILE_C_RAISE + 1,
    PLAYER_PROFILE_CONTROL_COUNT = PLAYER_PROFILE_C_SIDE + 1,
};

// The profile as PRD sent it (texts unescaped, at most 255 bytes) and the
// pictures of its three categories (246000 where not found).
struct ProfileViewData {
    char name[PLAYER_SHEET_TEXT_SIZE];
    int number;
    char text59[PLAYER_SHEET_TEXT_SIZE];
    char text39[PLAYER_SHEET_TEXT_SIZE];
    char text79[PLAYER_SHEET_TEXT_SIZE];
    int look;
    int saleKey;
    char saleText[PLAYER_SHEET_TEXT_SIZE];
    int buyKey;
    char buyText[PLAYER_SHEET_TEXT_SIZE];
    int describeKey;
    char describeText[PLAYER_SHEET_TEXT_SIZE];
    char freeText[PLAYER_SHEET_TEXT_SIZE];
    int salePicture, buyPicture, describePicture;
};
extern ProfileViewData ProfileView;

extern const WindowDef PlayerProfileWindowRow;

// Opens window 64 at once on what ProfileView holds.
void openPlayerProfileWindow(void);
