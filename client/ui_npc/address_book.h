// The address book.
#pragma once

enum { ADDRESS_SORT_MODES = 5 };

// The sort mode kept in the settings record (0..4).
extern int savedSortMode;
