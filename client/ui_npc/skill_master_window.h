// The skill master window (window 54): the page the openers prepared in
// SkillMasterState, the player's skills or pets in the right list, the pet
// skills on offer as cards on the left, the question panel of the last step
// of a pet lesson, and the replies that carry the player's choices.
#pragma once

#include "net/window_reply.h"
#include "ui/window_table.h"

struct WindowInstance;
struct ControlInstance;

// The window's table row (npc_window_rows.cpp lists it).
extern const WindowDef SkillMasterWindowRow;
// Every answer of the window and its question panel: a number (a choice, a
// slot), escaped once.
extern const WindowReplyRow SkillMasterReply;

enum SkillMasterControl {
    SKM_C_QUESTION = 0,
    SKM_C_CLOSE = 1,
    SKM_C_OK = 2,
    SKM_C_BACK = 3,
    SKM_C_NPC_NAME = 4,
    SKM_C_SLOT_COUNTER = 5,
    SKM_C_FEE = 6,
    SKM_C_GOLD = 7,
    SKM_C_NPC = 8,
    SKM_C_R_THUMB = 9,
    SKM_C_R_TRACK = 10,
    SKM_C_R_UP = 11,
    SKM_C_R_DOWN = 12,
    SKM_C_R_PAGE_UP = 13,
    SKM_C_R_PAGE_DOWN = 14,
    SKM_C_R_WHEEL = 15,
    SKM_C_R_MARK = 16,
    SKM_C_L_THUMB = 17,
    SKM_C_L_TRACK = 18,
    SKM_C_L_UP = 19,
    SKM_C_L_DOWN = 20,
    SKM_C_L_PAGE_UP = 21,
    SKM_C_L_PAGE_DOWN = 22,
    SKM_C_L_WHEEL = 23,
    SKM_C_LINE = 24,          // 24..33
    SKM_C_ROW = 34,           // 34..43 row images
    SKM_C_ROW_SECOND = 44,    // 44..48 second texts of rows 0..4
    SKM_C_ROW_NAME = 49,      // 49..58
    SKM_C_ROW_LEVEL = 59,     // 59..68 (x 454)
    SKM_C_ROW_SLOTS = 69,     // 69..78 (x 492)
    SKM_C_CARD = 79,          // 79..83
    SKM_C_CARD_BAR = 84,      // 84..88
    SKM_C_CARD_NAME = 89,     // 89..93
    SKM_C_CARD_VALUE = 94,    // 94..98
    SKM_C_CARD_COST = 99,     // 99..103
    SKM_C_PANEL = 104,
    SKM_C_TITLE_TAG = 105,
    SKM_C_RAISE = 106,
    SKM_CONTROL_COUNT = 107,
};

enum {
    SKM_LINES = 10,
    SKM_RIGHT_ROWS = 10,
    SKM_SECOND_ROWS = 5,
    SKM_CARDS = 5,
    SKM_ROW_NONE = -1,
    SKM_CLICK_SOUND = 51,
    SKM_REFUSAL_SOUND = 55,
    SKM_CLOSE_SOUND = 57,
    SKM_PANEL_SOUND = 78,
    SKM_ANSWER_SOUND = 79,
    SKM_QUESTION_LAYER = 226,
};

// The open skill master window, or null; its control index.
WindowInstance* skillMasterWindow(void);
ControlInstance* skillMasterControl(int index);
// Runs the page set-up of the current page kind on the open window.
void setUpSkillMasterPage(void);

// What the list fillers left for the rows and cards (tests read them).
struct SkillMasterRowView {
    char name[32];
    char second[16];
    char level[8];
    char slots[8];
    int on;
};
struct SkillMasterCardView {
    int entry;   // learn entry shown, -1 none
    char value[8];
    char cost[16];
    int costColour;
};
struct SkillMasterViewData {
    SkillMasterRowView rows[SKM_RIGHT_ROWS];
    // Row map of pages 1, 3, 13: the entry a display position names, -1 none.
    int rowMap[15];
    SkillMasterCardView cards[SKM_CARDS];
    char counter[16];
    char fee[16];
    char gold[16];
    char lines[SKM_LINES][96];
};
extern SkillMasterViewData SkillMasterView;

// The question panel's lines as they were last drawn (tests read them).
struct SkillMasterQuestionData {
    char lines[7][96];
};
extern SkillMasterQuestionData SkillMasterQuestion;

// The question panel's handler and its lines.
int skillMasterQuestionPanel(int controlIndex, unsigned bits);
void fillSkillMasterQuestion(void);
// The panel on or off (the window fixed while it is on).
void setSkillMasterQuestionOn(int on);
