// The orders of the address book: the window's order of cards, family
// members and mini-mail contacts by the saved sort mode, and CardOrder,
// the order in which the unread-mail queries walk the cards.
#pragma once

// Lists an order covers.
enum { ADDRESS_CARDS = 0, ADDRESS_MEMBERS = 1, ADDRESS_CONTACTS = 2 };

// 1 when record first goes before record second in the window's order of
// the list (rows not in use last; then by the sort mode: 0 name, 1 family
// name or title index, 2 level, 3 registration number, 4 server with 0
// last; ties by registration number). Contacts go by registration sequence,
// then key, whatever the mode. A mode outside 0..4 leaves rows in use
// equal. A strict weak order for every table content.
int addressEntryBefore(int list, int first, int second, int sortMode);
// Sorts count record indexes of the list in that order, stably.
void sortAddressEntries(int list, int* order, int count, int sortMode);
// Fills CardOrder with 0..59 sorted by the saved sort mode (0 registration,
// 1 name, 2 and above online first), cards not in use last.
void sortCards(void);
