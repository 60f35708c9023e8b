// The game entry's resets of the mini mail: the contact table with its
// histories, and the counter of the contacts' registration numbers.
#pragma once

// Every contact free and every history entry empty.
void clearMiniMailContacts(void);
// The next new contact gets registration number 0.
void resetMiniMailContactNumber(void);
