// The older set's server message windows: the message box (kind 53), the
// selection list (54), the trade menu (74), the item exchange list and its
// confirmation (75, 76), the give-or-receive menu (83) and the give count
// with its confirmation (84, 85). Each shows the shared server texts and
// answers the open server window with one WN.
#pragma once

#include "base/action.h"
#include "input/text_input.h"
#include "ui_legacy/legacy_frame.h"
#include "ui_legacy/legacy_info_lines.h"

#include <cstdint>

enum {
    LEGACY_EXCHANGE_RECORDS = 20,
    LEGACY_EXCHANGE_PAGE_SLOTS = 10,
    LEGACY_EXCHANGE_PAGES = LEGACY_EXCHANGE_RECORDS / LEGACY_EXCHANGE_PAGE_SLOTS,
    LEGACY_EXCHANGE_COUNT_MAX = 20,
    LEGACY_EXCHANGE_NAME_SIZE = 29,
    LEGACY_MESSAGE_STATES = 4,
    LEGACY_GIVE_COUNT_MAX = 999,
    // The reply texts hold at most this many bytes once escaped.
    LEGACY_REPLY_TEXT_MAX = 255,
};

void legacyMessageBoxProc(int open);          // 53
void legacySelectListProc(int open);          // 54
void legacyTradeMenuProc(int open);           // 74
void legacyExchangeListProc(int open);        // 75
void legacyExchangeConfirmProc(int open);     // 76
void legacyGiveReceiveMenuProc(int open);     // 83
void legacyGiveReceiveCountProc(int open);    // 84
void legacyGiveReceiveConfirmProc(int open);  // 85

// Kinds 53 and 54, as their opener sets them: the store lines shown (from
// the title line on), where the first sits in the frame, the first line
// that can be picked and a pickable row's width in characters. input is
// the message box's text box while its input line shows.
struct LegacyMessageBoxStateData {
    int lineCount;
    int textX, textY;
    int firstRow;
    int rowChars;
    TextInputBox* input;
};
extern LegacyMessageBoxStateData LegacyMessageBoxState;
extern TextInputBox LegacyMessageInputBox;

// An offer of the exchange list: the item, its description pages, the
// wanted pieces one piece costs and the pieces the player chose (0..20).
struct LegacyExchangeRecordData {
    uint8_t used;
    char name[LEGACY_EXCHANGE_NAME_SIZE];
    char description[LEGACY_INFO_PAGES][LEGACY_INFO_LINES][LEGACY_INFO_LINE_SIZE];
    int32_t icon;
    int32_t price;
    int32_t count;
};
extern LegacyExchangeRecordData LegacyExchangeRecord[LEGACY_EXCHANGE_RECORDS];

struct LegacyExchangeStateData {
    int page;            // 0 .. pageCount - 1
    int pageCount;       // 1 or 2
    int hoveredSlot;     // slot of the page under the mouse, -1 none
    int infoPage;        // 0 or 1
    int messageState;    // 0 normal, 1 too few wanted pieces, 2 no bag room
    int64_t totalCost;   // wanted pieces the chosen counts cost
    int chosenCount;     // pieces chosen over all offers
    int figureGraphic;
};
extern LegacyExchangeStateData LegacyExchangeState;

// Kind 83: non-zero while the player receives. Kind 84: its message state
// (0..3), information page and figure.
extern int legacyGiveReceiveDirection;
struct LegacyGiveStateData {
    int messageState;
    int infoPage;
    int figureGraphic;
};
extern LegacyGiveStateData LegacyGiveState;

extern LegacyFrame LegacyMessageBoxFrame;
extern LegacyFrame LegacySelectListFrame;
extern LegacyFrame LegacyTradeMenuFrame;
extern LegacyFrame LegacyExchangeListFrame;
extern LegacyFrame LegacyExchangeConfirmFrame;
extern LegacyFrame LegacyGiveReceiveMenuFrame;
extern LegacyFrame LegacyGiveCountFrame;
extern LegacyFrame LegacyGiveConfirmFrame;
extern ActionHandle legacyTradeMenuFigure;
extern ActionHandle legacyGiveMenuFigure;
extern ActionHandle legacyExchangeFigure;
extern ActionHandle legacyGiveCountFigure;

// The figures' opening calls.
void onLegacyTradeMenuOpen(void);
void onLegacyGiveReceiveMenuOpen(void);
void onLegacyExchangeListOpen(void);
void onLegacyGiveReceiveCountOpen(void);

// The information panel of exchange record 0..19 (nothing for another index
// or an unused record) and of the give block, page 0 or 1.
void drawLegacyExchangeInfo(int x, int y, int record, int page);
void drawLegacyGiveItemInfo(int x, int y, int page);

// Shared by the eight windows: store line i from the title line on (null
// outside the store); message row i of state s (rows 4 s .. 4 s + 3; null
// outside); the reply of the open server window with one text field, cut so
// that it escapes into at most LEGACY_REPLY_TEXT_MAX bytes.
const char* legacyStoreLine(int i);
const char* legacyStateRow(int state, int i);
void replyLegacyWindow(int buttons, const char* text);
// The hint line in Big5 or code page 949.
void legacyHint(const char* text, int codePage);
