/*
 * Checks how a delimited line is cut into numbered fields, how those fields become decimal or
 * base-62 numbers, and how text is escaped so that it can travel inside a field. Fields count from
 * 1. A double-byte character is handled as one unit, so its second byte is not taken for a
 * separator or a backslash. Tables pair each input with the exact text and return code expected.
 */
#include "net/payload_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(PayloadFields, FieldsAreCutByDelimiterAndNumber)
{
    // The size counts text bytes without the terminator, so 127 needs a 128-byte buffer. The
    // result is 0 when the field ended at a separator and 1 when the text ended or the size cut
    // it: "abcdef|g" with size 3 gives "abc" and 1. Field numbers below 1 read the first field.
    struct Case {
        const char* text;
        char delim;
        int n;
        int size;
        const char* field;
        int result;
    } cases[] = {
        {"a|b|c", '|', 2, 127, "b", 0},
        {"a|b|c", '|', 3, 127, "c", 1},
        {"a|b|c", '|', 4, 127, "", 1},
        {"a|b|c", '|', 1, 127, "a", 0},
        {"a|b|c", '|', 0, 127, "a", 0},
        {"a|b|c", '|', -5, 127, "a", 0},
        {"a||c", '|', 2, 127, "", 0},
        {"x,y|z", ',', 2, 127, "y|z", 1},
        {"abcdef|g", '|', 1, 3, "abc", 1},
        {"abc", '|', 1, 0, "", 1},
        // Big5 pairs whose second byte is "|" or "\" are one character.
        {"\xA5\x7C|b", '|', 1, 127, "\xA5\x7C", 0},
        {"\xA5\x7C|b", '|', 2, 127, "b", 1},
        {"a|\xA5\x5C\xB3\x5C|c", '|', 2, 127, "\xA5\x5C\xB3\x5C", 0},
        // A pair whose lead byte is the size-th byte: only the lead.
        {"ab\xA5\x7C", '|', 1, 3, "ab\xA5", 1},
        // The text ends right after a lead byte.
        {"ab\xA5", '|', 1, 127, "ab\xA5", 1},
        {"ab\xA5", '|', 2, 127, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " field " << c.n);
        char out[128];
        // With the buffer filled beforehand, a missing terminator shows up as extra characters in
        // the comparison.
        memset(out, 0x55, sizeof out);
        EXPECT_EQ(getStringToken(c.text, c.delim, c.n, c.size, out), c.result);
        EXPECT_STREQ(out, c.field);
    }
    char out[8];
    EXPECT_EQ(getStringToken(nullptr, '|', 1, 7, out), 1);
    EXPECT_STREQ(out, "");
    // The bar is the second byte of a pair here, so the text holds no separator and no next field.
    EXPECT_EQ(skipToNextField("\xA5|", '|'), nullptr);
    EXPECT_EQ(skipToNextField("abc", '|'), nullptr);
    // A field followed by another: the last field is not (an empty one after
    // a closing separator counts as the last), nor a separator inside a
    // double-byte character.
    EXPECT_EQ(isFieldFollowed("a|b|c", '|', 2), 1);
    EXPECT_EQ(isFieldFollowed("a|b|c", '|', 3), 0);
    EXPECT_EQ(isFieldFollowed("a|b|", '|', 2), 1);
    EXPECT_EQ(isFieldFollowed("a|b|", '|', 3), 0);
    EXPECT_EQ(isFieldFollowed("\xA5|", '|', 1), 0);
    EXPECT_EQ(isFieldFollowed(nullptr, '|', 1), 0);
}

TEST(PayloadFields, LongFieldIsCutAtItsSize)
{
    std::string text(200, 'x');
    text += "|tail";
    char out[128];
    EXPECT_EQ(getStringToken(text.c_str(), '|', 1, 127, out), 1);
    EXPECT_EQ(std::string(out), std::string(127, 'x'));
}

TEST(PayloadFields, NumbersFromFields)
{
    // tryGetIntegerToken answers 0 for a field followed by another, 1 for the last field and 2 for
    // an empty one, which leaves the value untouched. So 1 is no failure: "x" as last field stores
    // 0. Decimal reading clamps at the int limits, while base 62 wraps at 32 bits. In base 62 "12"
    // is 1*62+2 = 64, and the minus in "5-" acts as a zero digit that also turns the sign:
    // -(5*62+0) = -310.
    struct Case {
        const char* text;
        int n;
        int integer;    // getIntegerToken
        int tryResult;  // tryGetIntegerToken
        int tryValue;   // value after it (starts at 77)
        int base62;     // getBase62Token
    } cases[] = {
        {"12|-1|x", 1, 12, 0, 12, 64},
        {"12|-1|x", 2, -1, 0, -1, -1},
        {"12|-1|x", 3, 0, 1, 0, 33},
        {"a||c", 2, -1, 2, 77, -1},
        {"a||c", 9, -1, 2, 77, -1},
        {"  +42abc|", 1, 42, 0, 42, 0},
        {"99999999999", 1, 2147483647, 1, 2147483647, 701483075},
        {"-99999999999", 1, -2147483647 - 1, 1, -2147483647 - 1, -701483075},
        {"5-|-5|5+", 1, 5, 0, 5, -310},
        {"5-|-5|5+", 2, -5, 0, -5, -5},
        {"5-|-5|5+", 3, 5, 1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " field " << c.n);
        EXPECT_EQ(getIntegerToken(c.text, '|', c.n), c.integer);
        int value = 77;
        EXPECT_EQ(tryGetIntegerToken(c.text, '|', c.n, &value), c.tryResult);
        EXPECT_EQ(value, c.tryValue);
        EXPECT_EQ(getBase62Token(c.text, '|', c.n), c.base62);
    }
    // Only the first 127 bytes of a field are read.
    std::string longNumber = std::string(127, '0') + "7";
    // The 7 is byte 128, so only the 127 zeros are converted.
    EXPECT_EQ(getIntegerToken(longNumber.c_str(), '|', 1), 0);
    EXPECT_EQ(decodeBase62("Z"), 61);
    EXPECT_EQ(decodeBase62(""), 0);
}

TEST(PayloadFields, EscapesRoundTrip)
{
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a,b|c\\d\n", "a\\cb\\zc\\yd\\n"},
        {"", ""},
        {"plain", "plain"},
        // Big5 with second bytes "\" and "|" next to real delimiters.
        {"\xA5\x5C|\xA5\x7C,\\", "\xA5\x5C\\z\xA5\x7C\\c\\y"},
        {"\xB3\x5C\xB3\x5C", "\xB3\x5C\xB3\x5C"},
        {"\xA5\x5Cn", "\xA5\x5Cn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        char out[64];
        EXPECT_EQ(escapeText(c.text, out, (int)sizeof out), (int)strlen(c.escaped));
        EXPECT_STREQ(out, c.escaped);
        EXPECT_EQ(escapeFieldText(c.text, out, (int)sizeof out), (int)strlen(c.escaped));
        EXPECT_STREQ(unescapeText(out), c.text);
        char again[64];
        // unescapeText has already rewritten out in place, so the second decoder gets its own copy
        // of the escaped text.
        strcpy(again, c.escaped);
        EXPECT_STREQ(unescapeFieldText(again), c.text);
    }
    // An unknown escape loses just its backslash, a lone backslash at the end disappears, and half
    // a character at the end is kept, although escapeText would drop it.
    struct Reading {
        const char* in;
        const char* out;
    } readings[] = {{"\\q", "q"}, {"ab\\", "ab"}, {"\\y\\y", "\\\\"}, {"x\xA5", "x\xA5"}};
    for (const Reading& r : readings) {
        char buf[16];
        strcpy(buf, r.in);
        EXPECT_STREQ(unescapeText(buf), r.out) << r.in;
    }
}

TEST(PayloadFields, EscapingStopsBeforeAPieceThatDoesNotFit)
{
    // Here the size includes the terminator, unlike in getStringToken, so "a\c" needs 4. Writing
    // stops at the first piece that does not fit instead of skipping it: size 3 gives "a",
    // although "b" would still have had room.
    struct Case {
        const char* text;
        int size;
        const char* escaped;
    } cases[] = {
        {"a,b", 4, "a\\c"},
        {"a,b", 3, "a"},
        {"ab\xA5\x7C", 4, "ab"},
        {"ab\xA5\x7C", 5, "ab\xA5\x7C"},
        {"abc", 1, ""},
        // Half a character at the end is dropped: kept, it would take the
        // next byte of the line as its second.
        {"ab\xA5", 8, "ab"},
        {"a,\xA5", 8, "a\\c"},
    };
    for (const Case& c : cases) {
        char out[16];
        memset(out, 0x55, sizeof out);
        escapeText(c.text, out, c.size);
        EXPECT_STREQ(out, c.escaped) << c.text << " in " << c.size;
        EXPECT_EQ(out[c.size], 0x55) << "nothing written past the size";
    }
}

TEST(PayloadFields, RemoveCharsDeletesEveryByteOfTheSet)
{
    char text[] = "a-b-c";
    removeChars(text, "-");
    EXPECT_STREQ(text, "abc");
    char same[] = "a-b";
    // An empty set matches no byte, so the text comes through unchanged.
    removeChars(same, "");
    EXPECT_STREQ(same, "a-b");
    char many[] = " x,y z ";
    removeChars(many, " ,");
    EXPECT_STREQ(many, "xyz");
}
