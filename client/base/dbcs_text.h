// Double-byte text: a byte of 0x80 or more starts a two-byte character, and
// nothing may split one. These helpers measure, cut and search such texts.
#pragma once

// 2 for a lead byte (0x80 or more), else 1.
int getCharByteCount(int byte);
// Kind of the last character of text: 0 empty, 1 single-byte, 2 double-byte,
// 3 a lead byte with nothing after it.
int getLastCharKind(const char* text);
// The same for the first n bytes (fewer when the text ends before).
int getPrefixLastCharKind(const char* text, int n);
// 2 when byte n lies inside a double-byte character (its second byte), else
// 1 when byte n is a lead byte, 0 otherwise.
int checkCharBoundary(const char* text, int n);
// The first occurrence of a character: a single-byte one (below 0x100) that
// is not the second byte of a double-byte character, or a double-byte one
// (lead byte << 8 | second byte) as one character, where the result points
// at its second byte. Null when absent.
const char* findCharDbcs(const char* text, int character);

// Length of the longest prefix of text within maxBytes bytes (and before its
// NUL) that does not end inside a double-byte character.
int cutTextLength(const char* text, int maxBytes);
// Copies src into dst of dstSize bytes, always terminated: at most
// dstSize - 1 bytes, cut on a character boundary. src is read up to its NUL
// or srcSize bytes, whichever comes first, so an unterminated field is safe.
// Returns the bytes copied.
int copyTextField(char* dst, int dstSize, const char* src, int srcSize);
// 1 when the text holds '\' or '|' outside double-byte characters (a byte of
// 0x81 or more starts one and takes the byte after it).
int containsReservedChar(const char* text);

// Copies at most size - 1 bytes of text into dst without splitting a
// double-byte character (a lead byte without its second byte is left out),
// and terminates it.
void copyCutOnCharacter(char* dst, int size, const char* text);
// A name from the server: stored whole, or "???" when it is longer than the
// size - 1 bytes the field holds.
void storeServerName(char* dst, int size, const char* name);
