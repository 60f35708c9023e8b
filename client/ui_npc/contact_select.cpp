#include "ui_npc/contact_select.h"

#include "base/stand_in_calls.h"

// Stand-in until the address book exists: there are no contacts.
void selectFirstUnreadContact(void)
{
    noteStandInCall("selectFirstUnreadContact");
}
