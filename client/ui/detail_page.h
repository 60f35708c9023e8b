// The detail page (window 8) of the character pages: the base values with
// the + buttons that spend unspent stat points ("LVUP"), the derived values
// and the resistances.
#pragma once

#include "ui/window_controls.h"

enum {
    DETAIL_PAGE_CONTROLS = 41,
    DETAIL_PLUS_FIRST = 27,   // + buttons of VIT, STR, TGH, QUI, MGC
    DETAIL_BASE_VALUES = 5,
    DETAIL_TAB_PROFILE = 33,
    DETAIL_TAB_STATUS = 34,
    DETAIL_TAB_TITLES = 36,
    DETAIL_PLUS_SOUND = 78,
};

extern const ControlDef DetailPageControls[DETAIL_PAGE_CONTROLS];

int updateCharacterDetail(int arg);
void refreshCharacterDetail(void);
int handleCharacterDetailButton(int controlIndex, unsigned bits);

// 1 when a point may go to the base value at index 0..4: points are left and
// the value is below half of the five base values plus the points.
int canRaiseBaseValue(int index);
