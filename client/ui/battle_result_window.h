// Back in the field after a battle: the battle result window (window 30),
// filled once when it opens from the result the server sent (the party's
// rows with injury, name, experience and level-up marks, the items won and
// the skills that gained), and the duel record window (window 31). Both
// close after five seconds or on a click.
#pragma once

#include "ui/window_controls.h"

#include <array>

enum {
    BATTLE_RESULT_CONTROLS = 66,
    DUEL_RECORD_CONTROLS = 4,
    RESULT_CLOSE_AFTER_MS = 5000,
    RESULT_SKILL_ROWS_SHOWN = 10,
    RESULT_SKILL_ROW_CONTROLS = 14,
    // Controls of window 30.
    RESULT_CLOSE_AREA = 0,
    RESULT_ROW_MARK = 1,         // + row 0-3
    RESULT_ROW_ICON = 5,
    RESULT_ROW_NAME = 9,
    RESULT_ROW_EXPERIENCE = 13,
    RESULT_SKILL_MARK = 17,      // + skill row 0-13
    RESULT_SKILL_NAME = 31,
    RESULT_SKILL_EXPERIENCE = 45,
    RESULT_ITEM_NAME = 59,       // + item 0-2
    RESULT_INJURY_ICON = 243220, // + injury level 0-4
    // Controls of window 31.
    DUEL_OK_BUTTON = 0,
    DUEL_TITLE_TEXT = 1,
    DUEL_RECORD_TEXT = 2,
    DUEL_TOTAL_TEXT = 3,
};

extern const std::array<ControlDef, BATTLE_RESULT_CONTROLS> BattleResultControls;
extern const ControlDef DuelRecordControls[DUEL_RECORD_CONTROLS];

int updateBattleResultWindow(int arg);
int drawBattleResultWindow(int arg);
int updateDuelRecordWindow(int arg);
int drawDuelRecordWindow(int arg);
int handleResultClose(int controlIndex, unsigned bits);
int handleDuelOk(int controlIndex, unsigned bits);
