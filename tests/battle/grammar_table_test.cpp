// The movie commands' field grammar: for every tag and SKL class group, a
// command's fields give the positions it involves, its main position, its
// stagger flag and where its fields end; names and numbers that spell tags
// are passed over as fields; a text cut inside a record ends the walk there.
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// One command for the walk and what it must yield. Codes inside fields are hex text, as in A for
// 10 and FF for 255, while involved and main hold decimal positions. main can keep a code that
// names no position: 255 for the list end code, 22 for an out-of-range code, -1 when no main
// position was set.
struct Row {
    const char* name;
    int tag;
    std::string fields;     // the command's fields
    std::string rest;       // what follows them, untouched by the walk ("" none)
    std::set<int> involved; // positions counted
    int main;
    int stagger;
    // 0 marks a row whose layout the walk can't tell, such as an item kind of 9. Its positions and
    // flags are still compared, but its end cursor is not.
    int known = 1;
};

// Positions 0 to 21: the twenty places 0 to 19 plus the two extra positions 20 and 21, which the
// text spells as codes 50 and 51.
std::set<int> allPositions(std::set<int> extra = {})
{
    for (int p = 0; p < 22; ++p)
        extra.insert(p);
    return extra;
}

// Both ends are included, so range(10, 19, {3}) holds 3 and 10 to 19, eleven positions. A set
// drops duplicates, so an extra already inside the range changes nothing.
std::set<int> range(int from, int to, std::set<int> extra = {})
{
    for (int p = from; p <= to; ++p)
        extra.insert(p);
    return extra;
}

// Builds a one-command movie text and starts the walk behind the tag, as if the tag had just been
// read. The fields begin at index 6: two characters for "M|", three for the tag, one for its bar.
// start is handed back so that callers can work out the expected end from the field length.
CommandFields walk(int tag, const std::string& fields, const std::string& rest, int* start)
{
    std::string text = "M|" + std::string(BattleTagNames[tag]) + "|" + fields + rest;
    std::vector<char> buffer(text.begin(), text.end());
    // The terminator is part of the size given to the walk. It is the last index of the buffer,
    // and the place where a cut text must stop.
    buffer.push_back('\0');
    *start = 6;
    CommandFields out;
    collectCommandPositions(buffer.data(), (int)buffer.size(), tag, *start, &out);
    return out;
}

// The two rides differ in one field, the number after the rider's seven numbers: 2 here, 0 in
// StandingRide. Only the form with 2 is taken along by the command before it, which then also
// counts the ride's positions B (11) and 10 (hex for 16).
const std::string DownRide = "RID|0|B|10|0|Rider|1|2|3|4|5|6|7|2|Mount|1|2|3|4|5|6|0|";
const std::string StandingRide = "RID|0|B|10|0|Rider|1|2|3|4|5|6|7|0|Mount|1|2|3|4|5|6|0|";

TEST(GrammarTable, EveryTagAndSkillClassGroup)
{
    // The number in an SKL row's name is the class in decimal, while its first field is the
    // technique value in hex. For example 1FA4 is 8100, which divided by 100 gives class 81, and
    // 6590 is 26000, class 260. A new row needs the same conversion or it tests another class.
    const Row rows[] = {
        {"ESC", BATTLE_TAG_ESC, "0|1|", "END|", {0}, 0, 1},
        {"ESC code 50 is position 20", BATTLE_TAG_ESC, "32|1|", "", {20}, 20, 1},
        {"ESC code 20 is position 20 too", BATTLE_TAG_ESC, "14|1|", "", {20}, 20, 1},
        {"ESC code 51 is position 21", BATTLE_TAG_ESC, "33|1|", "", {21}, 21, 1},
        {"ESC code 22 names nothing", BATTLE_TAG_ESC, "16|1|", "", {}, 22, 1},
        {"CLR list", BATTLE_TAG_CLR, "A|B|FF|", "END|", {10, 11}, 255, 1},
        {"SUP with an extra code", BATTLE_TAG_SUP, "32|33|FF|", "", {20, 21}, 255, 1},
        {"POS counts the partner", BATTLE_TAG_POS, "1|", "", {1, 6}, 1, 1},
        {"MON sending out", BATTLE_TAG_MON, "0|1|2|Pup END|1|2|3|4|5|6|7|", "", {0, 5}, 0, 1},
        {"MON taking back", BATTLE_TAG_MON, "0|0|3|", "ANR|1|", {0, 5}, 0, 1},
        {"EQU", BATTLE_TAG_EQU, "2|1|2|", "", {2}, 2, 1},
        {"ITM kind 0", BATTLE_TAG_ITM, "0|3|1|A|2|B|1|FF|", "", {3, 10, 11}, 3, 1},
        {"ITM kind 6", BATTLE_TAG_ITM, "6|1|B|5|", "", {1, 11}, 1, 1},
        {"ITM kind 7", BATTLE_TAG_ITM, "7|4|", "", {4}, 4, 1},
        {"ITM other kind", BATTLE_TAG_ITM, "9|", "", {}, -1, 1, 0},
        {"CMB with graphics", BATTLE_TAG_CMB, "0|A|1|5|B|800000|5|1|2|3|FF|", "", {0, 10, 11}, 255, 1},
        {"CMB takes a downed ride", BATTLE_TAG_CMB, "0|A|1|5|FF|", DownRide, {0, 10, 11, 16}, 255, 1},
        {"PSN", BATTLE_TAG_PSN, "1|2|C|3|4|", "", {12}, 12, 1},
        {"ANR", BATTLE_TAG_ANR, "D|", "", {13}, 13, 0},
        {"PUE", BATTLE_TAG_PUE, "D|", "", {13}, 13, 0},
        {"ACT", BATTLE_TAG_ACT, "D|", "", {13}, 13, 0},
        {"CFP", BATTLE_TAG_CFP, "D|5|", "", {13}, 13, 0},
        {"CHT with tags in its text", BATTLE_TAG_CHT, "32|4|0|3C|BST CHT END|", "BST|0|5|", {20}, 20, 0},
        {"CHT of no unit", BATTLE_TAG_CHT, "FF|4|0|3C|hi|", "", {}, 255, 0},
        {"PNO", BATTLE_TAG_PNO, "3|", "", {3}, 3, 1},
        {"PLV", BATTLE_TAG_PLV, "3|", "", {3}, 3, 1},
        {"PDN", BATTLE_TAG_PDN, "3|", "", {3}, 3, 1},
        {"CBC with hex CBC", BATTLE_TAG_CBC, "3|CBC|1|CBC|3|4|5|6|", "END|", {3}, 3, 0},
        {"REB with its extra number", BATTLE_TAG_REB, "3|80000|5|6|", "", {3}, 3, 1},
        {"REB without", BATTLE_TAG_REB, "3|0|5|", "ANR|6|", {3}, 3, 1},
        {"BST", BATTLE_TAG_BST, "0|5|", "", {0}, 0, 1},
        {"GMN entering", BATTLE_TAG_GMN, "0|1|32|2|3|Guest|1|2|3|4|5|6|7|", "", allPositions(), 20, 1},
        {"GMN leaving", BATTLE_TAG_GMN, "0|0|", "", allPositions(), -1, 1},
        {"RID kind 1 with names", BATTLE_TAG_RID, "1|0|5|80000|Nm|1|2|3|4|5|6|7|8|", "", {0, 5}, 0, 1},
        {"RID kind 1 plain", BATTLE_TAG_RID, "1|0|5|0|", "END|", {0, 5}, 0, 1},
        {"RID kind 0", BATTLE_TAG_RID, "0|0|5|0|A|1|2|3|4|5|6|7|8|B|1|2|3|4|5|6|7|", "", {0, 5}, 0, 1},
        {"END", BATTLE_TAG_END, "", "", allPositions(), -1, 0},
        // SKL: technique value (class x 100), a number, then by class.
        {"SKL 0 attack records", BATTLE_TAG_SKL, "0|0|0|0|A|1|14|FF|", "", {0, 10}, 0, 1},
        {"SKL 0 two records and a protector", BATTLE_TAG_SKL, "0|0|0|0|A|201|14|B|1|C|1|5|FF|", "", {0, 1, 10, 11, 12}, 0, 1},
        {"SKL 0 takes a downed ride", BATTLE_TAG_SKL, "0|0|0|0|A|1|14|FF|", DownRide, {0, 10, 11, 16}, 0, 1},
        {"SKL 0 leaves a standing ride", BATTLE_TAG_SKL, "0|0|0|0|A|1|14|FF|", StandingRide, {0, 10}, 0, 1},
        {"SKL 0 attack list", BATTLE_TAG_SKL, "0|0|1|0|A|1|5|B|800000|5|1|2|3|FF|", "", {0, 10, 11}, 0, 1},
        {"SKL 0 other kind", BATTLE_TAG_SKL, "0|0|5|", "", {}, -1, 1},
        {"SKL 81 extra number", BATTLE_TAG_SKL, "1FA4|0|0|0|A|1|14|9|FF|", "", {0, 10}, 0, 1},
        {"SKL 94 value after protector", BATTLE_TAG_SKL, "24B8|0|0|0|A|201|14|B|7|FF|", "", {0, 10, 11}, 0, 1},
        {"SKL 260 second target", BATTLE_TAG_SKL, "6590|0|0|0|A|80001|14|C|1|5|FF|", "", {0, 10, 12}, 0, 1},
        {"SKL 260 protectors first then second", BATTLE_TAG_SKL, "6590|0|0|0|A|80201|14|B|C|200|5|D|FF|", "",
         {0, 10, 11, 12, 13}, 0, 1},
        {"SKL 260 no second target", BATTLE_TAG_SKL, "6590|0|0|0|A|80001|14|FF|FF|", "", {0, 10}, 0, 1},
        {"SKL 72 any kind", BATTLE_TAG_SKL, "1C20|0|7|1|A|1|5|FF|", "", {1, 10}, 1, 1},
        {"SKL 4 attack list", BATTLE_TAG_SKL, "190|0|1|2|A|1|5|FF|", "", {2, 10}, 2, 1},
        {"SKL 12", BATTLE_TAG_SKL, "4B0|0|1|3|5|", DownRide, {3}, 3, 1},
        {"SKL 32 list", BATTLE_TAG_SKL, "C80|0|1|3|A|5|B|6|FF|", "", {3, 10, 11}, 3, 1},
        {"SKL 68 list", BATTLE_TAG_SKL, "1A90|0|1|3|A|5|6|FF|", "", {3, 10}, 3, 1},
        {"SKL 108 no rides", BATTLE_TAG_SKL, "2A30|0|1|3|A|5|6|FF|", DownRide, {3, 10}, 3, 1},
        {"SKL 61 rides", BATTLE_TAG_SKL, "17D4|0|1|3|A|5|6|FF|", DownRide, {3, 10, 11, 16}, 3, 1},
        {"SKL 93 named list", BATTLE_TAG_SKL, "2454|0|1|3|A|CHT|1|2|3|4|5|6|7|FF|", "", {3, 10}, 3, 1},
        {"SKL 98 sub 12", BATTLE_TAG_SKL, "2648|0|1|C|2|3|A|1|5|FF|", "", {2, 3, 10}, 3, 1},
        {"SKL 98 sub 12 ends at its code 255", BATTLE_TAG_SKL, "2648|0|1|C|2|FF|", DownRide, {2}, 255, 1},
        {"SKL 98 sub 7 partners", BATTLE_TAG_SKL, "2648|0|1|7|2|1|FF|", "", {1, 2, 6}, 2, 1},
        {"SKL 98 unknown sub", BATTLE_TAG_SKL, "2648|0|1|F|2|", "", {2}, 2, 1, 0},
        {"SKL 99 list", BATTLE_TAG_SKL, "26AC|0|1|3|A|5|FF|", "", {3, 10}, 3, 1},
        {"SKL 400", BATTLE_TAG_SKL, "9C40|0|3|A|1|FF|", "", {3, 10}, 3, 1},
        {"SKL 402 other side", BATTLE_TAG_SKL, "9D08|0|1|3|1|", "", range(10, 19, {3}), 3, 1},
        {"SKL 402 own side", BATTLE_TAG_SKL, "9D08|0|1|3|0|", "", range(0, 9), 3, 1},
        {"SKL of no known class", BATTLE_TAG_SKL, "1863C|0|", "", {}, -1, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int start = 0;
        CommandFields f = walk(r.tag, r.fields, r.rest, &start);
        std::set<int> involved;
        // Reduces the counts to a yes or no for each position, so a row need not say how often a
        // position is mentioned. The next test checks the numbers themselves.
        for (int p = 0; p < 22; ++p)
            if (f.counts[p])
                involved.insert(p);
        EXPECT_EQ(involved, r.involved);
        EXPECT_EQ(f.mainPosition, r.main);
        EXPECT_EQ(f.stagger, r.stagger);
        EXPECT_EQ(f.known, r.known);
        // Without a known layout there is no defined place where the fields end, so the cursor
        // check below would mean nothing.
        if (!r.known)
            continue;
        // Fields are counted in characters with their last bar, so the cursor must stand on the
        // first character of rest, or on the terminator when rest is empty.
        int expectedEnd = start + (int)r.fields.size();
        // Position 16 occurs only in the ride's text, so its presence in the row says that the
        // command takes the ride too, and the end moves behind it. Rows such as SKL 12 and SKL 108
        // have the same ride following but don't list 16, so there the walk must stop in front of
        // it.
        if (r.rest == DownRide && r.involved.count(16))
            expectedEnd += (int)DownRide.size();
        EXPECT_EQ(f.endCursor, expectedEnd);
    }
}

TEST(GrammarTable, MentionsAreCountedOncePerMentionAndCodesOutsideTheFieldNever)
{
    int start = 0;
    // Attacker 0 twice, target A twice; 60 and 16 (22 and 0x16) name nothing.
    CommandFields f = walk(BATTLE_TAG_SKL, "0|0|0|0|A|1|5|0|A|1|5|3C|16|1|5|FF|", "", &start);
    EXPECT_EQ(f.counts[0], 2);
    EXPECT_EQ(f.counts[10], 2);
    // Three records of two codes each make six mentions. 3C is 60 and 16 is 22 in hex, both
    // outside 0 to 21, so four remain. The sum shows that they were not booked on some other
    // position.
    int sum = 0;
    for (int p = 0; p < 22; ++p)
        sum += f.counts[p];
    EXPECT_EQ(sum, 4);
    // The entering unit's code 32 is hex for 50, which is position 20. It becomes the main
    // position, yet its count comes only from the sweep over all positions.
    CommandFields g = walk(BATTLE_TAG_GMN, "0|1|32|2|3|G|1|2|3|4|5|6|7|", "", &start);
    EXPECT_EQ(g.counts[0], 2) << "the entering command's own position and every position once more";
    EXPECT_EQ(g.counts[20], 1) << "the entering unit's position is not counted apart";
}

TEST(GrammarTable, ATextCutInsideARecordEndsTheWalkAtItsEnd)
{
    // Each text stops in the middle of a record and has no closing bar or FF, so the terminator is
    // the only thing that can stop the walk.
    const struct {
        const char* name;
        int tag;
        std::string fields;
    } cuts[] = {
        {"attack record", BATTLE_TAG_SKL, "0|0|0|0|A|1"},
        {"attack list", BATTLE_TAG_SKL, "0|0|1|0|A|800000|5|1"},
        {"260 second block", BATTLE_TAG_SKL, "6590|0|0|0|A|80001|14|C"},
        {"CLR", BATTLE_TAG_CLR, "A|B"},
        {"ITM kind 0", BATTLE_TAG_ITM, "0|3|1|A|2"},
        {"CMB", BATTLE_TAG_CMB, "0|A|1"},
        {"SKL 93", BATTLE_TAG_SKL, "2454|0|1|3|A|CH"},
        {"RID kind 0", BATTLE_TAG_RID, "0|0|5|0|A|1|2"},
        {"CHT", BATTLE_TAG_CHT, "0|4"},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.name);
        int start = 0;
        CommandFields f = walk(c.tag, c.fields, "", &start);
        EXPECT_EQ(f.textEnded, 1);
        // For the CLR cut, "M|CLR|A|B" starts its fields at 6 and has three characters of them, so
        // the cursor must be 9, the last index of the ten-byte buffer. A larger value would mean
        // reading past the text.
        EXPECT_EQ(f.endCursor, start + (int)c.fields.size()) << "stopped on the terminator";
    }
}

TEST(GrammarTable, TheTagReaderSkipsToACapitalAndTellsTheEnd)
{
    const char text[] = "M|12|xCHT|5|E";
    // From index 2 the reader passes the digits, the bar and the small x, takes CHT at 6 to 8 and
    // steps over the bar to 10. The next call goes on from that cursor, finding only a lone E.
    int at = 2;
    char tag[4];
    EXPECT_EQ(readBattleTag(text, sizeof text, &at, tag), 0);
    EXPECT_STREQ(tag, "CHT");
    EXPECT_EQ(at, 10);
    EXPECT_EQ(readBattleTag(text, sizeof text, &at, tag), 1) << "a capital with the terminator after it";
    EXPECT_TRUE(battleTextEnded(text, sizeof text, at));
    EXPECT_EQ(findBattleTag("CBC"), BATTLE_TAG_CBC);
    EXPECT_EQ(findBattleTag("XYZ"), -1);
    // The cursor still belongs to the longer text and has to go back before another buffer is
    // read.
    at = 0;
    const char cut[] = "EN";
    EXPECT_EQ(readBattleTag(cut, sizeof cut, &at, tag), 1) << "three characters are needed";
}

} // namespace
