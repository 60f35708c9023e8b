// The bank counter (window 41): what the bank keeps on the left, what the
// player carries on the right; items and pets move by drag and drop or a
// double click, gold through two number pads, and every move is a request
// over the bank's server window reply. It opens after a ten-frame effect.
#pragma once

#include "base/action_handles.h"
#include "input/text_input.h"
#include "ui/window_table.h"

struct Action;
struct WindowInstance;
struct ItemPopupRecord;

extern const WindowDef BankWindowRow;

enum BankControl {
    BANK_C_AMOUNT_BOX = 0,
    BANK_C_CLOSE = 1,
    BANK_C_OK = 2,
    BANK_C_R_ITEMS = 3,
    BANK_C_R_PETS = 4,
    BANK_C_DEPOSIT = 5,
    BANK_C_L_ITEMS = 6,
    BANK_C_L_PETS = 7,
    BANK_C_WITHDRAW = 8,
    BANK_C_SPARE = 9,
    BANK_C_OWN_PET = 10,      // 10..12
    BANK_C_STORED_PET = 13,   // 13..15
    BANK_C_R_THUMB = 16,
    BANK_C_R_TRACK = 17,
    BANK_C_R_UP = 18,
    BANK_C_R_DOWN = 19,
    BANK_C_R_WHEEL = 20,
    BANK_C_L_THUMB = 21,
    BANK_C_L_TRACK = 22,
    BANK_C_L_UP = 23,
    BANK_C_L_DOWN = 24,
    BANK_C_L_WHEEL = 25,
    BANK_C_DEPOSIT_PAD = 26,
    BANK_C_WITHDRAW_PAD = 27,
    BANK_C_RIGHT_DIGITS = 28,
    BANK_C_LEFT_DIGITS = 29,
    BANK_C_RIGHT_PANEL = 30,
    BANK_C_LEFT_PANEL = 31,
    BANK_C_TITLE = 32,
    BANK_C_RAISE = 33,
    BANK_CONTROL_COUNT = 34,
};

enum {
    BANK_EFFECT_FRAMES = 10,
    BANK_GOLD_LIMIT = 1000000,
    BANK_PET_ROWS_SHOWN = 3,
    BANK_PET_SCROLL_RANGE = 2,
    BANK_PET_SLOT_FIRST = 100,   // stored pets in move requests
    BANK_SOUND_CLICK = 51,
    BANK_SOUND_REFUSED = 55,
    BANK_SOUND_EFFECT = 56,
    BANK_SOUND_CLOSE = 57,
};

struct BankWindowStateData {
    int mode;           // 0: type 23, 1: type 33
    int sequence, object;
    int leftTop, rightTop;
    int popupKey;       // -1 none; 0-99 own slot, 100+ stored row, 200+ own pet, 300+ stored pet
    int popupPage;
    int hoverCellOwn, hoverCellStored;
    int goldSnapshot;
};
extern BankWindowStateData BankWindowState;

// The opening effect while it grows.
extern ActionHandle BankOpening;
// The bank's amount box: it only carries the keyboard focus to a gold pad,
// so it sits above the visible screen.
extern TextInputBox BankAmountBox;
// The digits the two gold pads show.
extern char BankLeftDigits[16];
extern char BankRightDigits[16];

// Starts the opening effect (sound 56, ten frames) and returns it, or opens
// the window at once and returns null when no effect can be made. On its
// tenth frame the effect opens the window only while the recorded server
// window type is still a bank type, in that type's mode with the sequence
// and object then recorded.
Action* openBankWindow(int mode, int sequence, int object, int animate, int direction);
WindowInstance* openBankWindowNow(int mode, int sequence, int object);
// 1 while the opening effect runs.
int isBankWindowOpening(void);

void drawPetRow(int x, int y, int pet, int textRun);
void drawStoredPetRow(int x, int y, int row, int textRun);

// Readers the item moves, drags and popups use (installClientHooks).
int bankWindowTarget(int* sequence, int* object);
int readStorageRowCount(int row, int* count);
int readStorageRowGraphic(int row, int* graphic);
int readStoredPetUsed(int row);
int readStoredItemPopup(int row, ItemPopupRecord* out);
// The gold pads' maxima: never below 0.
int bankDepositMaximum(void);
int bankWithdrawMaximum(void);
