#include "plat_text.h"

#include <gtest/gtest.h>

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
