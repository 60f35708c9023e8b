// The heal list (server window type 19): the people a healer can treat, with
// their injury and the fee, in the message window. A pick answers the
// person's number, the complete-treatment row 7, cancel the button.
#pragma once

struct WindowInstance;

enum {
    HEAL_LIST_ROWS = 6,
    HEAL_NAME_SIZE = 17,
    HEAL_INJURY_ICON = 22520,   // + injury level 0 to 4
};

struct HealRequestRow {
    int level;                  // 0: an empty row
    int injury;
    char name[HEAL_NAME_SIZE];  // "???" for a longer name
    int cost;
};
// Rows 0 to 5 and the total row (level 1, the sum of the costs).
extern HealRequestRow HealRows[HEAL_LIST_ROWS + 1];
// The sum of the injuries of the listed people.
extern int HealInjuredTotal;

int openHealList(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                 const char* text);
// Per frame while the heal list shows: costs, injury icons, carried gold
// and the hints. Never closes the window.
int updateHealList(WindowInstance* window, int hoveredButtonBit, int hoveredRow, int listMouseBits);
