// What the bank's text and its opener would fill for the older bank window:
// the two item columns, the pet rows of both columns, the stored gold and
// the server window the reply answers; and where its controls lie.
#pragma once

enum { BANK_FIXTURE_SEQUENCE = 52, BANK_FIXTURE_OBJECT = 9100, BANK_FIXTURE_TYPE = 30 };

// Empties both columns, their pet rows, the stored gold and the window's
// marks, entries and amounts; opens the server window.
void resetBankFixture(void);
// An item row of column 0 (stored) or 1 (own, with its bag slot 8 + row).
void putBankItem(int column, int row, const char* name, int icon, int count, int state, int flags = 0,
                 int pageCount = 1);
// Rows 0 .. used - 1 of a column hold items, the rest are empty.
void fillBankRows(int column, int used);
void putBankPet(int column, int row, const char* name, int level, int state, int graphic = 100500);

// Screen points inside the window's controls.
int bankCellX(int column, int cell);
int bankCellY(int cell);
int bankPetX(int column);
int bankPetY(int row);
int bankPageX(int page);
int bankPageY(void);
int bankX(int x);   // a point of the window
int bankY(int y);
