// The code-page converter on any bytes, between any two of the client's
// code pages and one it does not know, into output blocks of any size. The
// text and every output are heap blocks of exactly their size, so a read or
// write outside them is reported. Checked against what the header promises:
// - the result's size and terminator, and no NUL in a text that had none;
// - plain ASCII comes out unchanged;
// - the output is whole characters of the target code page, and reads back;
// - with room for all of it, nothing is left out: a plain conversion reads
//   back as the same characters as its source, or it fails and keeps exactly
//   what converted before the fault; a marked one has every character or a
//   "?" in its place;
// - with less room, both keep the whole characters that fit;
// - typed text (from UTF-8), character by character: each UTF-8 character
//   is exactly one whole character of the target that reads back, the very
//   one wherever the plain conversion has it.
//
// Bytes 0 and 1 pick the source and target code page, byte 2 the small
// output size, byte 3 whether the length is given or found at the NUL; the
// rest is the text.
#include "plat_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int CodePages[] = {CP_GBK, CP_949, CP_BIG5, CP_UTF8, 1252};

bool known(int cp)
{
    return cp != 1252;
}

void check(bool holds)
{
    if (!holds)
        abort();
}

struct Converted {
    int result;
    std::string text;   // the output up to its first NUL
};

// One conversion from a heap block of exactly the text's bytes into one of
// exactly outSize bytes; the result's size and terminator are checked here.
Converted convert(bool marked, int from, int to, const std::string& text, bool untilNul, int outSize)
{
    char* in = (char*)malloc(text.size() + (untilNul ? 1 : 0));
    memcpy(in, text.data(), text.size());
    if (untilNul)
        in[text.size()] = '\0';
    char* out = outSize > 0 ? (char*)malloc((size_t)outSize) : nullptr;
    if (out != nullptr)
        memset(out, 'x', (size_t)outSize);
    int inLen = untilNul ? -1 : (int)text.size();
    int r = marked ? platConvertTextMarked(from, to, in, inLen, out, outSize)
                   : platConvertText(from, to, in, inLen, out, outSize);
    Converted c = {r, ""};
    if (out == nullptr) {
        check(r == (marked ? 0 : -1));
    } else {
        check(r >= (marked ? 0 : -1) && r <= outSize - 1);
        check(memchr(out, '\0', (size_t)outSize) != nullptr);
        if (r >= 0)
            check(out[r] == '\0');
        c.text = out;
        free(out);
    }
    free(in);
    return c;
}

size_t characterLength(int cp, unsigned char lead)
{
    if (cp == CP_UTF8)
        return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return lead >= 0x80 ? 2 : 1;
}

// The longest start of text, in whole characters of cp, of at most room bytes.
size_t wholeStart(int cp, const std::string& text, size_t room)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t n = characterLength(cp, (unsigned char)text[at]);
        if (at + n > room || at + n > text.size())
            break;
        at += n;
    }
    return at;
}

const int Ample = 4096;

// The text read into UTF-8; false when it does not convert.
bool readBack(int cp, const std::string& text, std::string* utf8)
{
    Converted c = convert(false, cp, CP_UTF8, text, false, Ample);
    *utf8 = c.text;
    return c.result >= 0;
}

// An output: whole characters of its code page that read back.
void checkWhole(int cp, const std::string& text)
{
    check(wholeStart(cp, text, text.size()) == text.size());
    std::string ignored;
    check(readBack(cp, text, &ignored));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > 4 + 200)
        return 0;
    int from = CodePages[data[0] % 5];
    int to = CodePages[data[1] % 5];
    int smallSize = data[2];
    bool untilNul = (data[3] & 1) != 0;
    std::string text((const char*)data + 4, size - 4);
    if (untilNul)
        text = text.c_str();
    bool hasNul = text.find('\0') != std::string::npos;

    Converted plain = convert(false, from, to, text, untilNul, Ample);
    Converted marked = convert(true, from, to, text, untilNul, Ample);
    convert(false, from, to, text, untilNul, smallSize);
    convert(true, from, to, text, untilNul, smallSize);
    if (!known(from) || !known(to)) {
        check(plain.result == -1 && plain.text.empty());
        check(marked.result == 0 && marked.text.empty());
        return 0;
    }
    if (hasNul)
        return 0;   // the outputs' lengths and contents below need texts without NUL

    bool ascii = true;
    for (char ch : text)
        ascii = ascii && (unsigned char)ch < 0x80;
    if (ascii) {
        check(plain.result == (int)text.size() && plain.text == text);
        check(marked.result == (int)text.size() && marked.text == text);
    }

    // With room for all of it.
    check(marked.result == (int)marked.text.size());
    checkWhole(to, marked.text);
    if (plain.result >= 0) {
        check(plain.result == (int)plain.text.size());
        checkWhole(to, plain.text);
        std::string source, result;
        check(readBack(from, text, &source));
        check(readBack(to, plain.text, &result));
        check(source == result);
        check(marked.text == plain.text);
    } else {
        checkWhole(to, plain.text);
        // A fault: what is kept is the conversion of a start of the text...
        bool kept = false;
        for (size_t k = text.size(); k-- > 0 && !kept;) {
            Converted start = convert(false, from, to, text.substr(0, k), false, Ample);
            kept = start.result >= 0 && start.text == plain.text;
        }
        check(kept);
        // ... and the fault is real: the text does not read, or holds a
        // character the target lacks.
        std::string utf8;
        if (readBack(from, text, &utf8))
            check(convert(false, CP_UTF8, to, utf8, false, Ample).result == -1);
    }
    // Marked: every character of the source (a byte of 0x80 or more starts
    // a two-byte one) converted, or a "?".
    std::vector<std::string> pieces;
    for (size_t at = 0; at < text.size();) {
        size_t n = characterLength(from, (unsigned char)text[at]);
        if (at + n > text.size())
            n = text.size() - at;
        Converted one = convert(false, from, to, text.substr(at, n), false, Ample);
        pieces.push_back(one.result > 0 ? one.text : "?");
        at += n;
    }
    std::string all;
    for (const std::string& p : pieces)
        all += p;
    check(marked.text == all);

    // With less room: the whole characters that fit, stopping before the
    // first that does not.
    if (smallSize > 0) {
        Converted small = convert(false, from, to, text, untilNul, smallSize);
        if (plain.result >= 0) {
            size_t fits = wholeStart(to, plain.text, (size_t)smallSize - 1);
            check(small.text == plain.text.substr(0, fits));
            check(small.result == (fits == plain.text.size() ? plain.result : -1));
        }
        Converted smallMarked = convert(true, from, to, text, untilNul, smallSize);
        std::string expected;
        for (const std::string& p : pieces) {
            if (expected.size() + p.size() > (size_t)smallSize - 1)
                break;
            expected += p;
        }
        check(smallMarked.text == expected);
    }

    // Typed, one UTF-8 character at a time from a heap block of exactly its
    // bytes.
    if (from == CP_UTF8) {
        for (size_t at = 0; at < text.size();) {
            size_t n = std::min(characterLength(CP_UTF8, (unsigned char)text[at]), text.size() - at);
            char* one = (char*)malloc(n);
            memcpy(one, text.data() + at, n);
            char typed[8];
            int got = platTypedCharacter(to, one, (int)n, typed);
            free(one);
            Converted plainOne = convert(false, CP_UTF8, to, text.substr(at, n), false, Ample);
            check(got >= 0 && got <= 4);
            if (got == 0) {
                check(plainOne.result < 0);   // no UTF-8 character
            } else {
                std::string piece(typed, (size_t)got);
                checkWhole(to, piece);
                check(to == CP_UTF8 || wholeStart(to, piece, characterLength(to, (unsigned char)typed[0])) == piece.size());
                if (plainOne.result > 0)
                    check(piece == plainOne.text);
            }
            at += got > 0 ? n : 1;
        }
    }
    return 0;
}
