/*
 * Zeroes whole tables at once, and leaves the registration counter to a separate call.
 */
#include "ui_npc/mini_mail_reset.h"

#include "ui_npc/mail_store.h"

#include <cstring>

void clearMiniMailContacts(void)
{
    memset(MiniMailContact, 0, sizeof MiniMailContact);
    memset(MiniMailHistory, 0, sizeof MiniMailHistory);
}

void resetMiniMailContactNumber(void)
{
    MiniMailSequence = 0;
}
