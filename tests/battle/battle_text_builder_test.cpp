// Battle texts built from structured values reach the battle state through
// the client's own "B" handler: status and movie texts land in their rings
// as built, the turn values in the state, and the damaged forms (cut, too
// long, lower-case hex, junk) are stored or read as the handler reads them.
#include "battle_text_builder.h"
#include "payload_builder.h"
#include "sent_lines.h"
#include "temp_folder.h"

#include "base/action.h"
#include "battle/battle_texts.h"
#include "net/payload_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class BattleTextBuilder : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
    }
    std::string popStatus()
    {
        char t[BATTLE_TEXT_SIZE];
        return popBattleText(&BattleStatusRing, t) ? std::string(t) : std::string("<none>");
    }
};

TEST_F(BattleTextBuilder, BuildsTheTextsTheServerSends)
{
    BattleStatusRecord hero;
    hero.position = 10;
    hero.name = "He|ro\\";
    hero.graphic = 100500;
    hero.lp = 0x1F;
    hero.flags = 0x05;
    std::string status = buildStatusText(0x01, {hero});
    EXPECT_EQ(status, "C|1|A|He\\zro\\y|18894|1|1F|64|32|32|5|0|0|");
    // The text field comes back whole through the client's own unescape.
    char name[16] = "He\\zro\\y";
    EXPECT_STREQ(unescapeText(name), "He|ro\\");

    EXPECT_EQ(buildTurnValues(3, 0x30), "P|3|30|FFFFFFFF|FFFFFFFF|0|FFFFFFFF");
    EXPECT_EQ(buildCommandedText(0x401, 2), "A|401|2");
    EXPECT_EQ(buildMovieText({{"CHT", {positionCode(20), 4, "hi|"}}, {"END", {}}}), "M|CHT|32|4|hi\\z|END|");
    EXPECT_EQ(buildMovieText({skillAttack(0, 21), chatCommand(20, "BST"), penaltyCommand(0, 5), endCommand()}),
              "M|SKL|0|0|0|0|33|1|14|FF|CHT|32|4|0|3C|BST|BST|0|5|END|");
    EXPECT_EQ(positionCode(21), 0x33u);
    EXPECT_EQ(positionCode(7), 7u);
}

TEST_F(BattleTextBuilder, TextsReachTheRingsAndStateThroughTheHandler)
{
    std::string status = buildStatusText(0, {BattleStatusRecord{}});
    std::string big = overLong(status, 5000);
    struct Case {
        const char* name;
        std::string text;
        std::string stored;   // what the status ring then holds
    } cases[] = {
        {"whole", status, status},
        {"cut mid-record", cutMidRecord(status, 12), status.substr(0, 12)},
        {"over 4095 bytes", big, big.substr(0, 4095)},
        {"lower-case hex", lowerCaseHex(buildStatusText(0x1A, {})), "C|1a|"},
        {"junk", withJunk(status, 4, "zz\x01"), status.substr(0, 4) + "zz\x01" + status.substr(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(dispatchLine("B", {c.text}), 0);
        EXPECT_EQ(popStatus(), c.stored);
    }

    ASSERT_EQ(dispatchLine("B", {buildTurnValues(21, 0x70, 0x3, 0x1, 9, 2)}), 0);
    EXPECT_EQ(BattleStateValues[BATTLE_PENDING_OWN_POSITION], 21);
    EXPECT_EQ(BattleStateValues[BATTLE_TURN_FLAGS], 0x70);
    EXPECT_EQ(BattleStateValues[BATTLE_CONTROLLED_PET], 2);
    BattleFirstTurn = 1;
    ASSERT_EQ(dispatchLine("B", {buildCommandedText(0x3, 4)}), 0);
    EXPECT_EQ(BattleCurrentTurn, 4);

    std::string movie = buildMovieText({{"END", {}}});
    ASSERT_EQ(dispatchLine("B", {movie}), 0);
    char t[BATTLE_TEXT_SIZE];
    ASSERT_EQ(popBattleText(&BattleMovieRing, t), 1);
    EXPECT_EQ(std::string(t), movie);
}

TEST_F(BattleTextBuilder, GetActionFailsAfterTheGivenAllocations)
{
    InitActionList();
    ActionAllocationsLeft = 2;
    EXPECT_NE(GetAction(1, 8), nullptr);
    EXPECT_NE(GetAction(1, 0), nullptr);
    EXPECT_EQ(GetAction(1, 8), nullptr) << "the third allocation fails";
    EXPECT_EQ(GetAction(1, 0), nullptr);
    ActionAllocationsLeft = -1;
    EXPECT_NE(GetAction(1, 0), nullptr);
    EndActionList();
}

} // namespace
