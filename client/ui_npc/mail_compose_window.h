// The mail compose window (window 22): a mail to the card owner, family
// member or mini-mail contact of MailTarget, or in group mode to the
// entries marked in the group picker (window 49), which opens beside it.
// Sending stores the mail as sent at once and writes the mail files; a text
// left unsent comes back only when the window reopens for the same target.
// From here the player switches to a pet mail (window 23).
#pragma once

#include "ui/window_table.h"

extern const WindowDef MailComposeWindowRow;

enum {
    MAIL_COMPOSE_CONTROL_COUNT = 8,
    MAIL_COMPOSE_C_CLOSE = 0,
    MAIL_COMPOSE_C_PET_MAIL = 1,
    MAIL_COMPOSE_C_SEND = 2,
    MAIL_COMPOSE_C_NAME = 3,
    MAIL_COMPOSE_C_TEXT = 4,
    MAIL_COMPOSE_C_TEXT_AREA = 5,
    MAIL_COMPOSE_C_WINDOW_AREA = 6,
    MAIL_COMPOSE_C_BACKGROUND = 7,
    MAIL_COMPOSE_BACKGROUND = 244241,
};

// The send button's action on the mail text box: 1 sent (the box emptied
// and the window asked to close), 0 refused with sound 55.
int sendComposedMail(void);
