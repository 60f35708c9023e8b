// Reading the bank text of server window types 23, 33 and 34 into the
// bank's records (ui_npc/bank_data.h).
#pragma once

// Kind 'A' fills everything and returns 1; 'G' (gold), 'I' (some item rows)
// and 'P' (some pets) change what they name and return 0, as does a refused
// text (first field not exactly one of those letters, or no field after it),
// which changes nothing. Rows outside 0..19 and pets outside 0..4 in a
// partial text are skipped.
int parseBankText(const char* text);
// Wraps text into the 16 description lines of that row (32 bytes wide) and
// sets its page count from the last non-empty line (8 lines a page).
void wrapStoredItemText(int row, int column, const char* text);
