// The status page (window 7) of the character pages: name, job, family and
// titles, race, experience, LP, FP, DP, the injury icon, the four element
// bars and the battle row with its two buttons ("POS").
#pragma once

#include "ui/window_controls.h"

enum {
    STATUS_PAGE_CONTROLS = 73,
    STATUS_ELEMENT_FIRST = 25,    // 4 rows of 10 segments
    STATUS_ELEMENT_SEGMENTS = 10,
    STATUS_FRONT_ROW_BUTTON = 23,
    STATUS_BACK_ROW_BUTTON = 24,
    STATUS_ROW_MARKER = 22,
    STATUS_INJURY_ICON = 15,
    STATUS_TAB_PROFILE = 17,
    STATUS_TAB_DETAIL = 19,
    STATUS_TAB_TITLES = 20,
};

extern const ControlDef StatusPageControls[STATUS_PAGE_CONTROLS];

int updateCharacterStatus(int arg);
// Fills the page's controls from the PlayerRecord and the family records.
void refreshCharacterStatus(void);
int handleCharacterStatusButton(int controlIndex, unsigned bits);

// The number of segments an element value shows: value / 10, at most 10,
// none for a negative value.
int elementSegmentCount(int value);
// The injury icon for an injury value 0..100.
int injuryIconGraphic(int injury);
// The race text for a race value; empty outside 0..9.
const char* raceNameText(int race);
// The family title's name for the own title index; empty outside 0..31.
const char* familyTitleNameText(int index);
// The name of the title at a TitleRecord row; empty outside 0..47.
const char* titleNameText(int row);
