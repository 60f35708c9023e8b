// The lines the client sends, kept as plain text: a write callback for the
// line codec that decodes every line it is handed.
#pragma once

#include "net/line_codec.h"

#include <initializer_list>
#include <string>
#include <vector>

// Every line sent since the test cleared it, decoded, without its line end.
extern std::vector<std::string> sent;

// The codec's write callback (initLineCodec): decodes the line into sent and
// answers 0 (queued).
int captureWrite(int connection, const char* bytes, int length);

// Empties sent and sets the codec up with captureWrite and the client's
// working length; initLineCodec's answer (0 when set up).
int captureSentLines(void);

// A line as the stubs send it: the name, then each number in base 62.
inline std::string sentLine(const char* name, std::initializer_list<int> args, const char* text = nullptr)
{
    std::string s = std::string(name) + " ";
    for (int a : args)
        s += std::string(encodeBase62(a)) + " ";
    if (text != nullptr)
        s += std::string(text) + " ";
    return s;
}

// n copies of piece: the long texts and escapes of the cap tables.
inline std::string times(int n, const std::string& piece)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

// A text around a cap of bytes once escaped as a field (the terminator
// apart) and the field it goes as.
struct EscapedCapCase {
    const char* what;
    std::string text, field;
};
// The texts that fill the cap exactly (they go whole), with one character
// more (left out whole) and a double-byte character on the cap (never cut
// in half).
std::vector<EscapedCapCase> escapedCapCases(int cap);
