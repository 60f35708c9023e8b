// The battle texts' field readers: hexadecimal number fields and unescaped,
// double-byte aware text fields at a moving cursor, and position codes.
#include "battle/battle_reader.h"
#include "battle/battle_status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct NumberCase {
    const char* text;
    int start;
    int value;
    int cursorAfter;
};

TEST(BattleReader, NumberFields)
{
    const NumberCase cases[] = {
        {"1A|", 0, 0x1A, 3},              // the separator after a field is consumed
        {"|5|", 0, 0, 1},                 // an empty field is 0 and eats its '|'
        {"  xyz7F|", 0, 0x7F, 8},         // junk before the first digit is skipped
        {"1a|", 0, 1, 2},                 // lower case is no digit: it ends the field
        {"ab12", 0, 0x12, 4},             // ... and is skipped before a digit
        {"FF", 0, 255, 2},                // a NUL ends the field without being consumed
        {"", 0, 0, 0},                    // an empty text reads 0 and stays
        {"zz", 0, 0, 2},                  // junk up to the end: 0, cursor at the NUL
        {"FFFFFFFF|", 0, -1, 9},          // unsigned 32 bits into a signed int
        {"80000000|", 0, INT32_MIN, 9},
        {"123456789|", 0, 0x23456789, 10}, // more than eight digits wrap
        {"3G4|", 0, 3, 2},                // any other character ends the field
        {"12|34|", 3, 0x34, 6},           // from the middle
        {"12", 7, 0, 7},                  // a cursor beyond the text reads nothing
        {"12", -3, 0, 4096},              // a negative cursor is at the end
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        char text[4096] = {};
        strcpy(text, c.text);
        int cursor = c.start;
        EXPECT_EQ(readBattleNumber(text, sizeof text, &cursor), c.value);
        EXPECT_EQ(cursor, c.cursorAfter);
    }
}

TEST(BattleReader, NumberFieldsInARowOfRecords)
{
    const char text[] = "0|3|Abc|1D4C0||7";
    int cursor = 0;
    int got[6];
    for (int& g : got)
        g = readBattleNumber(text, sizeof text, &cursor);
    // "Abc": A is a digit, b ends the field (consumed), c is skipped before
    // the next digit '|' ... which ends that field empty.
    const int expected[6] = {0, 3, 0xA, 0, 0x1D4C0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
}

TEST(BattleReader, ATextWithoutTerminatorEndsAtItsBuffer)
{
    char text[8];
    memset(text, 'F', sizeof text);
    int cursor = 0;
    EXPECT_EQ(readBattleNumber(text, sizeof text, &cursor), -1);
    EXPECT_EQ(cursor, 8);
    char name[16];
    cursor = 2;
    readBattleText(text, sizeof text, &cursor, name, sizeof name);
    EXPECT_STREQ(name, "FFFFFF");
    EXPECT_EQ(cursor, 8);
}

struct TextCase {
    std::string text;
    int length;          // the buffer's size
    std::string value;
    int cursorAfter;
};

TEST(BattleReader, TextFields)
{
    const std::string big5 = "\xA4\xA4";        // one double-byte character
    const std::string pipeTrail = "\xA5\x7C";   // its second byte is '|'
    const TextCase cases[] = {
        {"Name|next", 29, "Name", 5},
        {"|x", 29, "", 1},
        {"tail", 29, "tail", 4},                            // NUL not consumed
        {"", 29, "", 0},
        {"abcdef|z", 4, "abc", 7},                          // cut, rest of the field skipped
        {"a\\zb\\yc|", 29, "a|b\\c", 8},                   // unescaped: \z a '|', \y a backslash
        {big5 + big5 + "|", 4, big5 + "\xA4", 5},           // the second character keeps its first byte
        {big5 + big5 + "|", 3, big5, 5},                    // no room: both bytes skipped
        {"ab" + big5 + "|", 3, "ab", 5},
        {pipeTrail + "x|y", 29, pipeTrail + "x", 4},        // a '|' inside a character is no separator
        {pipeTrail + "|", 2, "\xA5", 3},
        {"ab\xA4", 29, "ab\xA4", 3},                        // a lead byte before the NUL: the NUL stays
        {std::string(40, 'x') + "|Q", 29, std::string(28, 'x'), 41},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        char text[4096] = {};
        memcpy(text, c.text.data(), c.text.size());
        char buffer[64];
        memset(buffer, '#', sizeof buffer);
        int cursor = 0;
        readBattleText(text, sizeof text, &cursor, buffer, c.length);
        EXPECT_EQ(std::string(buffer), c.value);
        EXPECT_EQ(cursor, c.cursorAfter);
        // Nothing is written past the buffer.
        for (int i = c.length; i < (int)sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], '#') << i;
    }
}

TEST(BattleReader, ATextFieldIntoNoBufferIsSkipped)
{
    const char text[] = "skipped|7";
    int cursor = 0;
    readBattleText(text, sizeof text, &cursor, nullptr, 0);
    EXPECT_EQ(cursor, 8);
    char one[1] = {'#'};
    cursor = 0;
    readBattleText(text, sizeof text, &cursor, one, 1);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(readBattleNumber(text, sizeof text, &cursor), 7);
}

TEST(BattleReader, StatusReadersStartBehindTheLetterAndSeparator)
{
    strcpy(statusText, "C|1F|Hero|");
    statusCursor = 2;
    EXPECT_EQ(readStatusNumber(), 0x1F);
    char name[29];
    readStatusText(name, sizeof name);
    EXPECT_STREQ(name, "Hero");
    EXPECT_EQ(readStatusNumber(), 0);
    EXPECT_EQ(statusCursor, 10);
}

TEST(BattleReader, PositionCodes)
{
    const int cases[][2] = {{0, 0}, {19, 19}, {20, 20}, {50, 20}, {51, 21}, {52, 52}, {255, 255}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(mapPositionCode(c[0]), c[1]) << c[0];
}

} // namespace
