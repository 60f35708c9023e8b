// Reading the server's battle texts: number and text fields at a cursor
// that moves on, shared by the status text and the movie text. Numbers are
// upper-case hexadecimal read unsigned; a text field runs to the next '|'
// and is unescaped. Position codes 50 and 51 stand for positions 20 and 21.
#pragma once

enum {
    POSITION_CODE_EXTRA_A = 50,     // position 20
    POSITION_CODE_EXTRA_B = 51,     // position 21
    POSITION_CODE_LIST_END = 255,
};

// The number field at *cursor in text (size bytes at most, NUL-terminated
// before that or treated as ending there). Characters other than the digits
// 0-9, A-F and '|' are skipped until the first digit; a '|' before any digit
// ends the field with 0; the first other character after a digit ends the
// field and is consumed; a NUL ends it and is not.
int readBattleNumber(const char* text, int size, int* cursor);
// The text field at *cursor into buffer (length bytes with the terminator):
// bytes to the next '|' (consumed) or NUL (not consumed); a double-byte
// character whose second byte does not fit keeps its first byte when that
// fits; bytes beyond the room are skipped. Then unescaped in place.
void readBattleText(const char* text, int size, int* cursor, char* buffer, int length);

// 50 gives 20, 51 gives 21, every other code is itself.
int mapPositionCode(int code);

// A sum of the texts' numbers (a running total, a countdown): taken in 64
// bits and saturated at the int range, so a server's number never
// overflows it.
int addBattleNumbers(int total, int value);

// The end of a text: 1 when the byte at cursor is its terminator (or the
// cursor stands outside the text). The readers never consume the
// terminator, so a reader that met it leaves the cursor there and every
// further field reads as 0 or empty: record loops stop at this signal.
int battleTextEnded(const char* text, int size, int cursor);

// The next tag at *cursor: the characters before the first 'A'-'Z' are
// skipped, the three from it go into tag (four bytes with the terminator)
// and the cursor moves four past that letter (the tag and its separator).
// Returns 1 when the text ends (a terminator at the cursor or the byte after
// it, or met while skipping), leaving the cursor on the terminator; else 0.
int readBattleTag(const char* text, int size, int* cursor, char tag[4]);
