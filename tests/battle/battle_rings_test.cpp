// The battle text rings: texts come out in the order they went in, a full
// ring loses only its oldest unread text, and a text is cut to a slot
// without splitting a double-byte character.
#include "battle/battle_texts.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BattleRings : public ClientTest {};

std::vector<std::string> popAll(BattleTextRing* ring)
{
    std::vector<std::string> out;
    char text[BATTLE_TEXT_SIZE];
    while (popBattleText(ring, text))
        out.push_back(text);
    return out;
}

TEST_F(BattleRings, TextsComeOutInOrderAcrossTheWrap)
{
    struct Case {
        int pushes;     // texts pushed in a row
        int popsFirst;  // texts taken before the pushes
        std::vector<std::string> expected;
    } cases[] = {
        {0, 0, {}},
        {4, 0, {"t0", "t1", "t2", "t3"}},
        {5, 0, {"t1", "t2", "t3", "t4"}},
        {7, 0, {"t3", "t4", "t5", "t6"}},
        {3, 3, {"t0", "t1", "t2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pushes);
        clearBattleText(&BattleStatusRing);
        // Moves both indexes away from slot 0 first, so the wrap is crossed.
        for (int i = 0; i < c.popsFirst; ++i)
            pushBattleText(&BattleStatusRing, "old");
        popAll(&BattleStatusRing);
        for (int i = 0; i < c.pushes; ++i)
            pushBattleText(&BattleStatusRing, ("t" + std::to_string(i)).c_str());
        EXPECT_EQ(BattleStatusRing.unread, (int)c.expected.size());
        EXPECT_EQ(popAll(&BattleStatusRing), c.expected);
        EXPECT_EQ(BattleStatusRing.unread, 0);
    }
}

TEST_F(BattleRings, LongTextsAreCutOnACharacterBoundary)
{
    // 4094 single bytes and a double-byte character: the lead byte would be
    // byte 4095 and its second byte would not fit.
    std::string text = "M|" + std::string(4092, 'x') + "\xA4\x40" + "tail";
    pushBattleText(&BattleMovieRing, text.c_str());
    char out[BATTLE_TEXT_SIZE];
    ASSERT_EQ(popBattleText(&BattleMovieRing, out), 1);
    EXPECT_EQ(std::string(out), text.substr(0, 4094));

    std::string exact = "M|" + std::string(4093, 'y');
    pushBattleText(&BattleMovieRing, exact.c_str());
    ASSERT_EQ(popBattleText(&BattleMovieRing, out), 1);
    EXPECT_EQ(std::string(out), exact) << "4095 bytes fit whole";
}

TEST_F(BattleRings, ClearEmptiesEverySlot)
{
    for (int i = 0; i < 6; ++i)
        pushBattleText(&BattleMovieRing, "M|x");
    clearBattleText(&BattleMovieRing);
    EXPECT_EQ(BattleMovieRing.writeIndex, 0);
    EXPECT_EQ(BattleMovieRing.readIndex, 0);
    for (int i = 0; i < BATTLE_TEXT_SLOTS; ++i)
        EXPECT_EQ(BattleMovieRing.slots[i][0], '\0');
    EXPECT_TRUE(popAll(&BattleMovieRing).empty());
}

} // namespace
