// The mail history window (window 40): the ten stored mails of one card
// owner, family member or mini-mail contact (MailHistoryView), one at a
// time. It opens at the oldest unread mail, marks the shown mail read,
// pages with wrap-around, answers through the compose window and, while the
// mouse is over it, shows the writer's figure beside a non-empty mail.
#pragma once

#include "ui/window_table.h"

extern const WindowDef MailHistoryWindowRow;

enum {
    MAIL_HISTORY_CONTROL_COUNT = 20,
    MAIL_HISTORY_C_CLOSE = 0,
    MAIL_HISTORY_C_PREVIOUS = 1,
    MAIL_HISTORY_C_NEXT = 2,
    MAIL_HISTORY_C_REPLY = 3,
    MAIL_HISTORY_C_NAME = 4,
    MAIL_HISTORY_C_LINE = 5,   // 5-14, the ten lines of the text
    MAIL_HISTORY_C_DATE = 15,
    MAIL_HISTORY_C_PAGE = 16,
    MAIL_HISTORY_C_PREVIEW_FRAME = 17,
    MAIL_HISTORY_C_PREVIEW_FIGURE = 18,
    MAIL_HISTORY_C_BACKGROUND = 19,
    MAIL_HISTORY_BACKGROUND = 244240,
};

// The entry to open at: the oldest unread one (highest index), else 0.
int firstMailToShow(int kind, int index);
// The date as the window shows it: from the character after its first
// "/" (no year); "" when there is no "/".
const char* shownMailDate(const char* date);
