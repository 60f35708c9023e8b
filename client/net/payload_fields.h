// Fields inside a message's data text: fields separated by "|" (numbered
// from 1), sub-fields by ",". A byte of 0x80 or more and the byte after it
// are one double-byte character and are never split, even when the second
// byte equals a delimiter (Big5 has many second bytes "|" and "\").
//
// Payload escapes (not the line-level escapes of line_codec.h):
//   LF -> \n    "," -> \c    "|" -> \z    "\" -> \y
#pragma once

// The character after the first delim outside a double-byte character, or
// null when the text ends first (also right after a lead byte).
const char* skipToNextField(const char* text, char delim);
// 1 when field n (1-based) exists and another field follows it: a record
// of a server list is taken only while its name field is not the last.
int isFieldFollowed(const char* text, char delim, int n);
// Copies field n (1-based; n of 1 or less is field 1) with copyFieldText and
// returns its result. A null text or a missing field gives the empty text
// and 1. out must hold size + 1 bytes.
int getStringToken(const char* text, char delim, int n, int size, char* out);
// Copies the field starting at src into dst and terminates it. Stops at the
// first delim outside a double-byte character (0: more fields follow), at
// the end of the text (1) or after size bytes (1; the terminator goes to
// dst[size]). A pair is copied whole, except that a lead byte in the
// size-th place is copied alone. size of 0 or less gives the empty text
// and 1.
int copyFieldText(const char* src, char delim, int size, char* dst);
// Field n as a decimal number (white space, a sign, digits; 0 when none;
// out-of-range values saturate), or -1 for an empty field. At most the
// first 127 bytes of the field are read.
int getIntegerToken(const char* text, char delim, int n);
// 2 and value unchanged for an empty field; otherwise stores the decimal
// value and returns getStringToken's result.
int tryGetIntegerToken(const char* text, char delim, int n, int* value);
// Field n read with decodeBase62, or -1 for an empty field.
int getBase62Token(const char* text, char delim, int n);
// Base-62 digits; a "-" anywhere counts as a digit 0 and makes the result
// negative; any other character makes the whole result 0. Wraps at 32 bits.
int decodeBase62(const char* text);

// The character of payload escape letter c, or c itself.
int unescapeLetter(int c);
// Unescapes in place and returns text. A double-byte pair is copied as one
// character; a backslash and the byte after it become unescapeLetter of that
// byte; a backslash at the very end ends the text.
char* unescapeText(char* text);
// Escapes text into dst, at most size bytes with the terminator. Never writes
// half an escape or half a pair: the text is cut before the first piece that
// would not leave room for the terminator, and a lead byte that ends the
// text (half a character) is dropped. Returns the length written.
int escapeText(const char* text, char* dst, int size);
// A user text prepared for one payload field (same as escapeText).
int escapeFieldText(const char* text, char* dst, int size);
// A received field restored in place (same as unescapeText).
char* unescapeFieldText(char* text);
// Deletes in place every byte of text that occurs in set.
void removeChars(char* text, const char* set);
