// Code pages and the client's own text literals.
//
// Text inside the client and the launcher is bytes in a Windows code page:
// Big5 (950) as a rule, GBK (936) or Korean (949) where a text is so. Source
// files hold the literals as readable UTF-8; BIG5("..."), GBK("...") and
// CP949("...") convert a literal once, on first use, and return the same
// NUL-terminated code-page bytes on every later call. Every such literal is
// also recorded in a linker section, so a test can check that all of them
// convert (see platEachTextLiteral).
//
// Conversion to UTF-8 happens only at the edges (fonts, window title,
// message boxes, text input), through platConvertText.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    CP_GBK = 936,
    CP_949 = 949,
    CP_BIG5 = 950,
    CP_UTF8 = 65001,
};

// Converts inLen bytes (-1: up to the NUL) from one code page to another.
// Writes at most outSize - 1 bytes and a NUL; never splits a character.
// Returns the number of bytes written, or -1 when the input does not convert
// (out then holds what converted before the fault) or the output did not fit
// (out then holds the whole characters that fit). Reads nothing past inLen.
// A character without a counterpart in the target is a fault, never left
// out. Big5 is read as platBig5Character reads it, and written only in the
// Windows table's pairs that read back as the same characters; a character
// without such a Big5 form does not convert.
int platConvertText(int fromCp, int toCp, const char* in, int inLen, char* out, int outSize);

// Converts a text that goes into a text of another code page (a name put
// into a notice, a question or a chat line): as platConvertText, but every
// character the target code page has no counterpart for, and every byte
// that is no character of the source, becomes "?", so the rest still shows.
// A byte of 0x80 or more starts a two-byte character in the client's code
// pages, as everywhere in the client. Always terminates out; stops before
// the first character that does not fit. Returns the bytes written.
int platConvertTextMarked(int fromCp, int toCp, const char* in, int inLen, char* out, int outSize);

// Which character a Big5 pair is, as the client reads Big5 everywhere (the
// fonts draw it, the converter reads it): the Windows table's character,
// or, for a pair that table rejects or holds at a private code, the wider
// Hong Kong table's (circled digits, kana, simplified forms such as 学 at
// 89 61), which shows what the sender meant. A private code stays where
// that table gives none. 0 when no table reads the pair.
uint32_t platBig5Character(unsigned char lead, unsigned char trail);

// One typed character (utf8: exactly one UTF-8 character of len bytes) in
// code page toCp as a Windows code page writes typed text: its form in the
// code page, else the form of a like character (a best fit of our own:
// full-width and half-width forms for each other, so £ is Big5 A2 47, and
// a few like marks, • as A1 45 and ‾ as A1 C2), else "?". So every typed
// character is one character of the line. Big5 is written as
// platConvertText writes it. Writes at most 8 bytes to out; returns the
// bytes written, 0 when utf8 is not one UTF-8 character or the code page is
// not the client's.
int platTypedCharacter(int toCp, const char* utf8, int len, char* out);

// One literal of the source, recorded in the "tovi_cp_text" section.
struct CodePageText {
    const char* utf8;     // the literal as written in the source
    int codePage;         // the code page it is converted to
    int length;           // byte length of the converted text (-1 until done)
    const char* bytes;    // the converted text, NUL-terminated
    int failed;           // 1 when the literal did not convert
};

// Converts the entry on first use and returns its bytes. A literal that does
// not convert returns "?" (and platEachTextLiteral reports it).
const char* resolveCodePageText(CodePageText* entry);

// Calls fn for every literal linked into the program, converting it first.
// Returns the number of literals that failed to convert.
int platEachTextLiteral(void (*fn)(const CodePageText* entry, void* user), void* user);

#define TOVI_CP_TEXT(cp, lit)                                                            \
    ([]() -> const char* {                                                               \
        __attribute__((section("tovi_cp_text"), used)) static CodePageText tovi_entry_ = \
            {lit, cp, -1, nullptr, 0};                                                   \
        return resolveCodePageText(&tovi_entry_);                                        \
    }())

#define BIG5(lit) TOVI_CP_TEXT(CP_BIG5, lit)
#define GBK(lit) TOVI_CP_TEXT(CP_GBK, lit)
#define CP949(lit) TOVI_CP_TEXT(CP_949, lit)
