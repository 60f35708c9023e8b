// The family settings window (window 48): the own family's name, its hall's
// name, three further texts and the 32 titles with their five rights. The
// leader (whose own title carries bit 128) edits working copies taken at
// opening and sends the changes (GI, GT); other members see the same
// window read-only.
#pragma once

#include "input/text_input.h"
#include "ui/window_table.h"

extern const WindowDef FamilySettingsWindowRow;

enum {
    FAMILY_SETTINGS_CONTROL_COUNT = 76,
    FAMILY_SETTINGS_C_NAME_EDITOR = 0,
    FAMILY_SETTINGS_C_HALL_EDITOR = 1,
    FAMILY_SETTINGS_C_TITLE_EDITOR = 2,   // 2-8, one a row
    FAMILY_SETTINGS_C_NAME = 9,
    FAMILY_SETTINGS_C_HALL = 10,
    FAMILY_SETTINGS_C_TITLE = 11,         // 11-17
    FAMILY_SETTINGS_C_RIGHT = 18,         // 18-52: 18 + 5 * row + column
    FAMILY_SETTINGS_C_LEADER_MARK = 53,
    FAMILY_SETTINGS_C_TEXT = 54,          // 54-56
    FAMILY_SETTINGS_C_ROW_PICTURE = 57,   // 57-63
    FAMILY_SETTINGS_C_CHANGE_NAME = 64,
    FAMILY_SETTINGS_C_CHANGE_HALL = 65,
    FAMILY_SETTINGS_C_UP = 66,
    FAMILY_SETTINGS_C_DOWN = 67,
    FAMILY_SETTINGS_C_THUMB = 68,
    FAMILY_SETTINGS_C_TRACK = 69,
    FAMILY_SETTINGS_C_WHEEL = 70,
    FAMILY_SETTINGS_C_CLOSE = 71,
    FAMILY_SETTINGS_C_CHANGE_TITLES = 72,
    FAMILY_SETTINGS_C_BACKGROUND = 73,
    FAMILY_SETTINGS_C_PLATE = 74,
    FAMILY_SETTINGS_C_RAISE = 75,

    FAMILY_SETTINGS_ROWS = 7,
    FAMILY_SETTINGS_RIGHTS = 5,
    FAMILY_SETTINGS_SCROLL_MAX = 25,
    FAMILY_SETTINGS_TEXT_BYTES = 40,
    FAMILY_SETTINGS_NAME_EDIT_BYTES = 24,
    FAMILY_SETTINGS_TITLE_EDIT_BYTES = 16,
    // editIndex values past the titles.
    FAMILY_EDIT_NAME = 32,
    FAMILY_EDIT_HALL = 33,
    FAMILY_TITLE_LEADER = 128,
};

struct FamilyWorkTitle {
    int bits;
    char name[FAMILY_SETTINGS_TEXT_BYTES + 1];
};

struct FamilySettingsStateData {
    char workName[FAMILY_SETTINGS_TEXT_BYTES + 1];
    char workHall[FAMILY_SETTINGS_TEXT_BYTES + 1];
    FamilyWorkTitle workTitles[32];
    int scroll;      // first shown title row, 0-25
    int editIndex;   // 0-31 a title, 32 the family name, 33 the hall name, -1 nothing
};
extern FamilySettingsStateData FamilySettingsState;
// The box of the name, hall or title being edited.
extern TextInputBox FamilySettingsEditBox;

// When the window is open: its close is requested, with the close sound.
void closeFamilySettingsWindow(void);
// 1 when the own title carries the leader bit.
int isFamilyLeader(void);
// 1 when working title t differs from the server's in what the window
// colours: the name, or the bits unless the server's title is the leader's.
int isFamilyTitleChanged(int t);

// The windows that send the family's names and titles. Each has its cap of
// bytes of text, the terminator apart, that a name or title takes once
// escaped as its field in GI and GT; the senders hold the caps, so no window
// passes another.
enum {
    FAMILY_TEXTS_SETTINGS,        // this window: 256 bytes
    FAMILY_TEXTS_GUILD_DETAILS,   // the older guild book's family details: 128 bytes
};
// GI with the family name (kind 2) or hall name (kind 3), and GT with a
// family title's index (-1 a new one), rights bits and name, as the window
// `from` sends them: the text escaped once as its field into at most that
// window's cap, cut before the first escape or character that would pass it.
void sendFamilyName(int from, int kind, const char* name);
void sendFamilyTitle(int from, int index, int bits, const char* name);
