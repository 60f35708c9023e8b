// The older shop and service windows: the buy-or-sell menu (kind 62), the
// buy, sell, appraisal and repair lists (63, 64, 68, 70) with their
// confirmations (65, 66, 69, 71), the healer list (67) and the message
// board (73). Each handler takes its kind's open flag.
#pragma once

#include "base/action.h"
#include "input/text_input.h"
#include "net/window_reply.h"
#include "ui_legacy/legacy_frame.h"
#include "ui_legacy/legacy_info_lines.h"

#include <cstdint>

enum {
    LEGACY_SERVICE_RECORDS = 20,
    LEGACY_SERVICE_NAME_SIZE = 29,
    LEGACY_SERVICE_SECOND_NAME_SIZE = 20,
    LEGACY_PAGE_SLOTS = 10,
    LEGACY_BOARD_POSTS = 4,
    LEGACY_BOARD_NAME_SIZE = 17,
    LEGACY_BOARD_TEXT_SIZE = 256,
    LEGACY_BOARD_LINE_BYTES = 70,
    // Kind 62's flags word.
    LEGACY_MENU_BUY = 1,
    LEGACY_MENU_SELL = 2,
};

// The four list windows, in the order of their state and frame tables.
enum LegacyShopList {
    LEGACY_LIST_BUY,
    LEGACY_LIST_SELL,
    LEGACY_LIST_APPRAISE,
    LEGACY_LIST_REPAIR,
    LEGACY_LISTS,
};

struct LegacyServiceRecord {
    uint8_t used;
    char name[LEGACY_SERVICE_NAME_SIZE];
    char description[LEGACY_INFO_PAGES][LEGACY_INFO_LINES][LEGACY_INFO_LINE_SIZE];
    int32_t icon;
    int32_t price;
    int32_t count;     // 0 or 1
    int32_t bagSlot;
    int32_t flags;     // 0x100 show secondName, 0x200 name in colour 1
    char secondName[LEGACY_SERVICE_SECOND_NAME_SIZE];
};

struct LegacyBoardPost {
    int32_t reserved[2];
    int32_t look;      // the author's graphic, drawn from 1000 on
    int32_t date;      // seconds since 1970, 0 none
    uint8_t deletable;
    char name[LEGACY_BOARD_NAME_SIZE];
    char text[LEGACY_BOARD_TEXT_SIZE];
};

struct LegacyListState {
    int page, pageCount;
    int hoveredSlot;        // -1 none; last frame's value
    int infoPage;           // 0 or 1
    int messageState;
    int64_t costSum;        // price × count over the used records
    int64_t countSum;
    int64_t stackSum;       // buy: bag slots the chosen counts fill
};

struct LegacyShopData {
    int menuFlags;                           // kind 62: LEGACY_MENU_*
    int figureGraphic[LEGACY_LISTS];         // the lists' figures
    LegacyListState list[LEGACY_LISTS];
    LegacyServiceRecord appraise[LEGACY_SERVICE_RECORDS];
    LegacyServiceRecord repair[LEGACY_SERVICE_RECORDS];
    LegacyBoardPost posts[LEGACY_BOARD_POSTS];
    ActionHandle menuFigure;
    ActionHandle listFigure[LEGACY_LISTS];
    TextInputBox boardBox;
    uint8_t boardStarted;
    LegacyFrame menuFrame;
    LegacyFrame listFrame[LEGACY_LISTS];
    LegacyFrame confirmFrame[LEGACY_LISTS];
    LegacyFrame healerFrame;
    LegacyFrame boardFrame;
};
extern LegacyShopData LegacyShop;

void runLegacyShopMenu(int open);       // 62
void runLegacyBuyList(int open);        // 63
void runLegacySellList(int open);       // 64
void runLegacyBuyConfirm(int open);     // 65
void runLegacySellConfirm(int open);    // 66
void runLegacyHealerList(int open);     // 67
void runLegacyAppraiseList(int open);   // 68
void runLegacyAppraiseConfirm(int open);// 69
void runLegacyRepairList(int open);     // 70
void runLegacyRepairConfirm(int open);  // 71
void runLegacyMessageBoard(int open);   // 73

// Information panels at (x, y): nothing for a record outside 0..19 or not
// in use. hideNotice 1 leaves out the equip notice.
void drawLegacyShopInfo(int x, int y, int record, int infoPage, int hideNotice);
void drawLegacyAppraiseInfo(int x, int y, int record, int infoPage);
void drawLegacyRepairInfo(int x, int y, int record, int infoPage);

// The list's sums over its used records (costSum, countSum, stackSum).
void sumLegacyList(int list);
// The plus and minus rules of slot record r of a list; the sound played, 0
// none.
int legacyListPlus(int list, int record);
int legacyListMinus(int list, int record);
// The OK rules: the sound played (the confirmation opens on 78).
int legacyListOk(int list);
// The confirmation's reply in text (size bytes): the chosen records joined
// by "|", whole ones only, as many as stay within the reply's cap escaped.
void legacyConfirmReply(int list, WindowReplyList* reply, char* text, int size);
// The post's date as "%4d/%02d/%02d/%02d:%02d" in local time.
void formatLegacyBoardDate(int32_t seconds, char* out, int size);
