// The choice box (window 52): a picture, a title, a short message and up to
// three labelled choices. The server opens it for four window types (buy or
// sell, learn or forget skills, trade, give or receive an item); each has an
// opener that reads the server's text and a reply that answers with WN.
#pragma once

#include "ui/window_table.h"

enum {
    CHOICE_BOX_LABELS = 3,
    CHOICE_BOX_ROWS = 5,
    CHOICE_BOX_CONTROLS = 3,
    CHOICE_BOX_PICTURE = 0,
    CHOICE_BOX_LABEL_AREA = 1,
    CHOICE_BOX_BACKGROUND = 2,
    // Callback value when the player walked away.
    CHOICE_WALKED_AWAY = -1,
    // The message is wrapped at this many bytes a row.
    CHOICE_ROW_WIDTH = 20,
    CHOICE_MESSAGE_MAX = 255,
};

typedef void (*ChoiceBoxCallback)(int position);

struct ChoiceBoxData {
    int serverType;   // the server window type when the box opened
    const char* title;
    int graphic;
    const char* const* rows;
    int rowCount;
    const char* labels[CHOICE_BOX_LABELS];
    int labelCodePages[CHOICE_BOX_LABELS];
    const char* hints[CHOICE_BOX_LABELS];
    int labelCount;
    ChoiceBoxCallback callback;
    int armed;        // the box's close still owes the type reset
    int titleX;
};
extern ChoiceBoxData ChoiceBox;

extern const WindowDef ChoiceBoxRow;

// Opens window 52 with the opening effect. labelCodePages may be null (all
// Big5); at most three labels are taken. An open box is disarmed and closed
// first. Returns 1 when the box opens, 0 when no window can.
int openChoiceBox(const char* title, int graphic, const char* const* rows, int rowCount, const char* const* labels,
                  const int* labelCodePages, int labelCount, const char* const* hints, ChoiceBoxCallback callback);

// The server's choice openers, each taking the WN text; 1 when the box
// opens, 0 when nothing opened.
int openBuySellChoice(const char* text);
int openSkillMasterChoice(const char* text);
int openTradeChoice(const char* text);
int openItemExchangeChoice(const char* text);

// Their answers: each sends one WN with buttons 0 for the positions it
// knows, nothing for the others.
void replyBuySellChoice(int position);
void replyChoiceNumber(int position);
void replyChoiceFirst(int position);

// The picture each opener last read, by opener: buy or sell, skills, trade,
// item exchange (the older skill-master windows show the skills one).
enum { CHOICE_KIND_BUY_SELL, CHOICE_KIND_SKILLS, CHOICE_KIND_TRADE, CHOICE_KIND_ITEM_EXCHANGE, CHOICE_KINDS };
extern int ChoicePicture[CHOICE_KINDS];
// The label codes of the buy-or-sell box by position (1 buy, 2 sell,
// 3 never mind).
extern int BuySellCodes[CHOICE_BOX_LABELS];
// The rows of the server's text the open box shows (ChoiceBox.rows).
extern const char* ChoiceRowPointers[CHOICE_BOX_ROWS];

int updateChoiceBox(int arg);
int drawChoiceBox(int arg);
int closeChoiceBox(void);
int choiceLabelControl(int controlIndex, unsigned bits);
