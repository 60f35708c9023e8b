// Whom the mail windows show and write to: the history window's
// correspondent, the compose windows' target and the unsent text kept for
// it, and the mail text box both compose windows share.
#pragma once

#include "input/text_input.h"

// Correspondent kinds (the address book's tabs).
enum { MAIL_KIND_CARD = 0, MAIL_KIND_MEMBER = 1, MAIL_KIND_CONTACT = 2 };

enum {
    MAIL_BOX_LINES = 10,
    MAIL_BOX_LINE_BYTES = 28,
    MAIL_UNSENT_SIZE = 601,       // up to 600 bytes of unsent text
    MAIL_PET_CANDIDATES = 5,
};

struct MailHistoryViewData {
    int contact;     // card index, roster row or contact row
    int kind;        // MAIL_KIND_*
    int shown;       // entry shown, 0 newest .. 9
};
extern MailHistoryViewData MailHistoryView;

struct MailTargetData {
    int kind;          // MAIL_KIND_*
    int index;         // record index as in MailHistoryView
    int petChoice;     // position in the pet candidates, -1 none
    int attachedItem;  // own item slot 8..27 attached to a pet mail, -1 none
    int group;         // 1 group mail, 0 one recipient
};
extern MailTargetData MailTarget;

struct LastMailTargetData {
    MailTargetData target;
    char unsentText[MAIL_UNSENT_SIZE];
};
extern LastMailTargetData LastMailTarget;

// Own pets that can carry mail, in display order; rebuilt by the compose
// windows.
extern int MailPetCandidates[MAIL_PET_CANDIDATES];
extern int MailPetCandidateCount;

// The mail text box of the compose windows (10 lines of 28 bytes).
extern TextInputBox MailTextBox;
