/*
 * Defines the mail windows' shared state, starting with no pet or item chosen.
 */
#include "ui_npc/mail_target.h"

MailHistoryViewData MailHistoryView;
MailTargetData MailTarget = {0, 0, -1, -1, 0};
LastMailTargetData LastMailTarget = {{0, -1, -1, -1, 0}, {0}};
int MailPetCandidates[MAIL_PET_CANDIDATES];
int MailPetCandidateCount;
TextInputBox MailTextBox;
