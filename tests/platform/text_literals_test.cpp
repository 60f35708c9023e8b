#include "inserted_names.h"
#include "plat_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Failed {
    std::vector<std::string> texts;
    int seen = 0;
};

void collect(const CodePageText* e, void* user)
{
    static_cast<Failed*>(user)->seen++;
    if (e->failed)
        static_cast<Failed*>(user)->texts.push_back(std::string(e->utf8) + " (cp " + std::to_string(e->codePage) + ")");
}

} // namespace

TEST(TextLiterals, EveryLiteralConvertsToItsCodePage)
{
    // Make sure at least these are linked, whatever the client holds.
    ASSERT_STREQ(BIG5("確認"), "\xBD\x54\xBB\x7B");
    ASSERT_STREQ(GBK("确认"), "\xC8\xB7\xC8\xCF");
    ASSERT_STREQ(CP949("실행"), "\xBD\xC7\xC7\xE0");
    Failed failed;
    int failures = platEachTextLiteral(collect, &failed);
    std::string all;
    for (const std::string& t : failed.texts)
        all += t + "\n";
    EXPECT_EQ(failures, 0) << all;
    EXPECT_GE(failed.seen, 3);
}

TEST(TextLiterals, ALiteralIsConvertedOnceAndKeepsItsAddress)
{
    const char* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        const char* p = BIG5("＿＿＿星淵");
        if (!first)
            first = p;
        EXPECT_EQ(p, first);
    }
    EXPECT_STREQ(first, "\xA1\xC4\xA1\xC4\xA1\xC4\xAC\x50\xB2\x57");
}

TEST(TextLiterals, AnUnconvertibleLiteralIsReported)
{
    // "认" has no Big5 form. (Built by hand: a failing literal in the
    // section would fail the check above.)
    CodePageText entry = {"确认", CP_BIG5, -1, nullptr, 0};
    EXPECT_STREQ(resolveCodePageText(&entry), "?");
    EXPECT_EQ(entry.failed, 1);
}

TEST(CodePageConversion, CutsOnACharacterBoundary)
{
    char out[4];
    // Two Big5 characters need 4 bytes + NUL; only the first fits.
    EXPECT_EQ(platConvertText(CP_UTF8, CP_BIG5, "確認", -1, out, sizeof out), -1);
    EXPECT_STREQ(out, "\xBD\x54");
    char back[16];
    EXPECT_EQ(platConvertText(CP_BIG5, CP_UTF8, "\xBD\x54\xBB\x7B", -1, back, sizeof back), 6);
    EXPECT_STREQ(back, "確認");
    // A lone lead byte does not convert.
    EXPECT_EQ(platConvertText(CP_BIG5, CP_UTF8, "A\xBD", -1, back, sizeof back), -1);
    EXPECT_STREQ(back, "A");
}

// Big5's circled digits are outside the Windows table; they are written at
// their usual codes, and the characters around them stay whole.
TEST(CodePageConversion, BigFiveExtensionCharacters)
{
    char out[16];
    EXPECT_EQ(platConvertText(CP_UTF8, CP_BIG5, "③確", -1, out, sizeof out), 4);
    EXPECT_STREQ(out, "\xC6\xA3\xBD\x54");
    // A character no Big5 table holds still fails.
    EXPECT_EQ(platConvertText(CP_UTF8, CP_BIG5, "A☃", -1, out, sizeof out), -1);
    EXPECT_STREQ(out, "A");
}

// Each text from a heap block of exactly its bytes (a read past it is
// reported by the sanitizer). A character the target lacks, or bytes that
// are no character of the source, end a plain conversion there, keeping
// what came before, and become "?" in a marked one; none vanishes.
TEST(CodePageConversion, AFaultStaysAtItsCharacter)
{
    struct {
        const char* name;
        int from, to;
        std::string in;
        int plain;                // the plain conversion's result
        const char* plainOut;     // and what it keeps
        const char* markedOut;
    } cases[] = {
        {"an undefined Korean pair at the end", CP_949, CP_BIG5, "\xA2\xE8", -1, "", "?"},
        {"an undefined Korean pair inside", CP_949, CP_BIG5, "A\xA2\xE8" "B", -1, "A", "A?B"},
        {"letters the wide table holds back", CP_UTF8, CP_BIG5, "AÊBêC", -1, "A", "A?B?C"},
        {"a character Big5 has only in the wide table", CP_UTF8, CP_BIG5, "学铁", -1, "", "??"},
        {"a traditional character", CP_UTF8, CP_BIG5, "學", 2, "\xBE\xC7", "\xBE\xC7"},
        {"an extension character", CP_UTF8, CP_BIG5, "x①", 3, "x\xC6\xA1", "x\xC6\xA1"},
        {"an extension character read back", CP_BIG5, CP_UTF8, "\xC6\xA1" "x", 4, "①x", "①x"},
        // A pair only the wide table reads is read as the fonts draw it.
        {"a code only the wide table reads", CP_BIG5, CP_UTF8, "x\x89\x61", 4, "x学", "x学"},
        {"and put into a GBK text", CP_BIG5, CP_GBK, "x\x89\x61", 3, "x\xD1\xA7", "x\xD1\xA7"},
        {"GBK's single-byte euro sign", CP_UTF8, CP_GBK, "€1", -1, "", "?1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<char[]> in(new char[c.in.size()]);
        memcpy(in.get(), c.in.data(), c.in.size());
        char out[16];
        EXPECT_EQ(platConvertText(c.from, c.to, in.get(), (int)c.in.size(), out, sizeof out), c.plain);
        EXPECT_STREQ(out, c.plainOut);
        EXPECT_EQ(platConvertTextMarked(c.from, c.to, in.get(), (int)c.in.size(), out, sizeof out),
                  (int)strlen(c.markedOut));
        EXPECT_STREQ(out, c.markedOut);
    }
}

// Typed characters, one at a time, in each input code page: the table's
// form, a like character's (full-width and half-width forms for each
// other, like marks), or "?"; a text that is not one UTF-8 character, or a
// code page the client does not know, gives nothing.
TEST(CodePageConversion, TypedCharactersAreWrittenOneForOne)
{
    struct {
        int cp;
        const char* typed;
        int len;              // -1: the whole literal
        const char* bytes;    // nullptr: nothing written
    } cases[] = {
        {CP_BIG5, "a", -1, "a"},
        {CP_BIG5, "學", -1, "\xBE\xC7"},
        {CP_BIG5, "£", -1, "\xA2\x47"},
        {CP_BIG5, "¥", -1, "\xA2\x44"},
        {CP_BIG5, "¢", -1, "\xA2\x46"},
        {CP_BIG5, "•", -1, "\xA1\x45"},
        {CP_BIG5, "‾", -1, "\xA1\xC2"},
        {CP_BIG5, "｡", -1, "\xA1\x43"},   // half-width 。
        {CP_BIG5, "Ａ", -1, "\xA2\xCF"},
        {CP_BIG5, "学", -1, "?"},
        {CP_BIG5, "Ê", -1, "?"},
        {CP_BIG5, "₩", -1, "?"},
        {CP_GBK, "£", -1, "\xA1\xEA"},
        {CP_GBK, "¥", -1, "\xA3\xA4"},
        {CP_GBK, "•", -1, "\xA1\xA4"},   // as ·
        {CP_GBK, "‾", -1, "\xA3\xFE"},   // as ￣
        {CP_GBK, "ｶ", -1, "\xA5\xAB"},
        {CP_GBK, "学", -1, "\xD1\xA7"},
        {CP_GBK, "€", -1, "?"},            // a single high byte would swallow the next
        {CP_949, "₩", -1, "\xA3\xDC"},
        {CP_949, "ﾱ", -1, "\xA4\xB1"},   // half-width ㅁ
        {CP_949, "£", -1, "\xA1\xCC"},
        {CP_949, "学", -1, "?"},
        {CP_UTF8, "学", -1, "学"},
        {CP_BIG5, "ab", -1, nullptr},
        {CP_BIG5, "學", 2, nullptr},
        {CP_BIG5, "\xFF", -1, nullptr},
        {CP_BIG5, "\xE5\x41\x41", -1, nullptr},
        {1252, "a", -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.cp));
        int len = c.len >= 0 ? c.len : (int)strlen(c.typed);
        std::unique_ptr<char[]> in(new char[(size_t)len]);
        memcpy(in.get(), c.typed, (size_t)len);
        char out[8];
        int n = platTypedCharacter(c.cp, in.get(), len, out);
        EXPECT_EQ(std::string(out, (size_t)(n > 0 ? n : 0)), c.bytes != nullptr ? c.bytes : "");
    }
}

namespace {

std::string utf8From(int codePage, const char* bytes)
{
    char out[256];
    if (platConvertText(codePage, CP_UTF8, bytes, -1, out, (int)sizeof out) < 0)
        return "(does not convert)";
    return out;
}

} // namespace

// A Big5 name put into a GBK or a Korean text: converted, each character
// without a counterpart as '?', the rest kept.
TEST(CodePageConversion, MarkedConversionKeepsEveryCharacterThatHasACounterpart)
{
    for (const InsertedName& n : InsertedNames) {
        SCOPED_TRACE(n.utf8);
        std::string big5 = big5Of(n.utf8);
        ASSERT_FALSE(big5.empty());
        char out[64];
        int got = platConvertTextMarked(CP_BIG5, CP_GBK, big5.c_str(), -1, out, (int)sizeof out);
        EXPECT_EQ(got, (int)strlen(out));
        EXPECT_EQ(utf8From(CP_GBK, out), n.inGbk);
        platConvertTextMarked(CP_BIG5, CP_949, big5.c_str(), -1, out, (int)sizeof out);
        EXPECT_EQ(utf8From(CP_949, out), n.in949);
    }
}

TEST(CodePageConversion, MarkedConversionOfBrokenInputAndAShortBuffer)
{
    struct {
        const char* name;
        const char* in;
        int inLen;
        int outSize;
        const char* out;   // GBK bytes
    } cases[] = {
        {"a lead byte at the end", "A\xAC\x50\xBD", -1, 16, "A\xD0\xC7?"},
        {"a pair that is no Big5 character", "\xFF\xFF" "B", -1, 16, "?B"},
        {"the length cuts a character", "\xAC\x50\xAC\x50", 3, 16, "\xD0\xC7?"},
        {"whole characters that fit", "\xAC\x50\xAC\x50", -1, 4, "\xD0\xC7"},
        {"a mark that does not fit", "\xA1\x45", -1, 1, ""},
        {"empty", "", -1, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char out[16];
        memset(out, 'x', sizeof out);
        int got = platConvertTextMarked(CP_BIG5, CP_GBK, c.in, c.inLen, out, c.outSize);
        EXPECT_STREQ(out, c.out);
        EXPECT_EQ(got, (int)strlen(c.out));
    }
    EXPECT_EQ(platConvertTextMarked(CP_BIG5, CP_GBK, nullptr, -1, nullptr, 0), 0);
}
