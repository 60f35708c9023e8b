// The family title chooser (window 55): a family leader gives a member one
// of the family's titles (GuildTitle rows 1 to 31) with "BGT".
#pragma once

#include "ui/window_controls.h"

enum {
    TITLE_SELECT_CONTROLS = 29,
    FAMILY_TITLE_ROWS = 10,
    FAMILY_TITLE_SCROLL_MAX = 21,
    FAMILY_TITLE_FIRST = 1,
    FAMILY_TITLE_LAST = 31,
    // Controls.
    TITLE_SELECT_NAME_FIRST = 0,
    TITLE_SELECT_MEMBER = 10,
    TITLE_SELECT_CANCEL = 11,
    TITLE_SELECT_OK = 12,
    TITLE_SELECT_THUMB = 13,
    TITLE_SELECT_TRACK = 14,
    TITLE_SELECT_UP = 15,
    TITLE_SELECT_DOWN = 16,
    TITLE_SELECT_AREA = 17,
    TITLE_SELECT_ROW_FIRST = 19,
};

struct TitleTargetMemberData {
    int row;        // GuildMember row
    int memberId;
};
extern TitleTargetMemberData TitleTargetMember;
// The first offered row minus 1, 0..21.
extern int FamilyTitleScroll;
// The chosen list position: the family title index minus 1.
extern int FamilyTitleChoice;

extern const ControlDef TitleSelectControls[TITLE_SELECT_CONTROLS];

// What the family member list's title button does: the member becomes the
// target, its current family title index is marked, window 55 opens.
// Returns the window, or null.
struct WindowInstance;
WindowInstance* openFamilyTitleChoiceFor(int memberRow, int currentTitleIndex);

int updateTitleSelect(int arg);
int drawTitleSelect(int arg);
int closeTitleSelect(int controlIndex, unsigned bits);
int confirmFamilyTitle(int controlIndex, unsigned bits);
int scrollFamilyTitles(int controlIndex, unsigned bits);
int scrollFamilyTitlesByWheel(int controlIndex, unsigned bits);
int handleFamilyTitleRow(int controlIndex, unsigned bits);
