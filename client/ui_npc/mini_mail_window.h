// The mini mail (window 63): a paid short mail to the player of the open
// data sheet, sent as the sheet's server-window reply. It shows the cost in
// digit pictures and keeps a copy in the local history when the recipient
// is among the mini-mail contacts.
#pragma once

#include "input/text_input.h"
#include "ui/window_table.h"

enum {
    MINI_MAIL_LINES = 10,
    MINI_MAIL_LINE_BYTES = 28,
    MINI_MAIL_TARGET_NAME_SIZE = 256,
    MINI_MAIL_COST_PLACES = 8,
    MINI_MAIL_DIGIT_FIRST = 245520,   // 245520 + d shows the digit d
    MINI_MAIL_COST_PICTURE = 246051,

    MINI_MAIL_C_NAME = 0,
    MINI_MAIL_C_DIGIT = 1,            // 1-8: units first, at x 80 down to 24
    MINI_MAIL_C_COST_PICTURE = 9,
    MINI_MAIL_C_TEXT_FIELD = 10,
    MINI_MAIL_C_SEND = 11,
    MINI_MAIL_C_CLOSE = 12,
    MINI_MAIL_C_RAISE = 13,
    MINI_MAIL_C_TOP = 14,             // the title strip and the side strip the
    MINI_MAIL_C_SIDE = 15,            // window is dragged by
    MINI_MAIL_CONTROL_COUNT = 16,

    // The reply's parts: the name and the mail escaped on their own into at
    // most 256 and 1024 bytes of text, as a mail to a contact's are
    // (buildContactMailText), the whole escaped once more into at most
    // MINI_MAIL_REPLY_ESCAPED_SIZE bytes of text, as every reply's caps count.
    MINI_MAIL_REPLY_ESCAPED_SIZE = 1023,
};

// Whom the mini mail goes to: the sheet's key and name, taken when its
// mini-mail button is pressed; spare is emptied then and not used.
struct MiniMailTargetData {
    int key;
    char name[MINI_MAIL_TARGET_NAME_SIZE];
    char spare[MINI_MAIL_TARGET_NAME_SIZE];
};
extern MiniMailTargetData MiniMailTarget;

// The mini mail's text box: 10 lines of 28 bytes, Enter breaks the line.
extern TextInputBox MiniMailBox;

extern const WindowDef MiniMailWindowRow;

// The reply text before its last escape: "%d|%s|%s|%d" of the key, the
// escaped name, the escaped mail and 0. The mail is cut on a character
// boundary as far as needed for the whole, escaped again, to fit its 1023
// bytes with all four fields; sentText gets the mail as sent (textSize
// bytes). Returns the length of the reply text.
int buildMiniMailReply(int key, const char* name, const char* mail, char* reply, int replySize, char* sentText,
                       int textSize);
