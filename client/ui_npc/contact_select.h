// The address book's selection when the field comes up.
#pragma once

// Selects the first contact with unread mail.
void selectFirstUnreadContact(void);
