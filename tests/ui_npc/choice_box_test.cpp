// The choice box and its four server openers: the labels each type offers
// and what a pick answers, the shared server-text store they fill, and the
// three ways the box ends (a pick, walking away, the server moving on),
// each resetting the recorded server window type at most once.
#include "npc_window_fixture.h"

#include "plat_text.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/server_text_store.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

enum { BOX_X = 209, BOX_Y = 117, SEQUENCE = 7, OBJECT = 4321 };

// A point 50 pixels inside the label's left edge, which lies 99 pixels into the box.
int labelX(void)
{
    return BOX_X + 99 + 50;
}
// Labels are 14 pixels apart and the point is 6 pixels below the label's top. For i = 1 that is
// 117 + 142 + 14 + 6 = 279.
int labelY(int i)
{
    return BOX_Y + 142 + 14 * i + 6;
}

class ChoiceBoxes : public NpcWindowTest {
protected:
    // What the dispatcher records before it calls an opener.
    void record(int type)
    {
        // The type has to match the opener called next, because a box closes itself once the
        // recorded type is no longer its own.
        ServerWindowState.type = type;
        ServerWindowState.sequence = SEQUENCE;
        ServerWindowState.object = OBJECT;
    }
    // Each label has its own code page, so the labels are turned into UTF-8 before they are
    // compared with the literals in the tests.
    std::vector<std::string> labels(void)
    {
        std::vector<std::string> out;
        for (int i = 0; i < ChoiceBox.labelCount; ++i)
            out.push_back(utf8Of(ChoiceBox.labels[i], ChoiceBox.labelCodePages[i]));
        return out;
    }
};

// The name becomes part of the test's name, so it may hold only letters and digits and must differ
// from the others. The position counts labels from 0, top to bottom.
struct PickCase {
    const char* name;
    int type;
    const char* text;
    std::vector<std::string> labels;
    int position;
    std::string answer;   // empty: nothing is sent
};

class ChoicePicks : public ChoiceBoxes, public testing::WithParamInterface<PickCase> {};

int openByType(int type, const char* text)
{
    switch (type) {
    case 5: return openBuySellChoice(text);
    case 16: return openSkillMasterChoice(text);
    case 27: return openTradeChoice(text);
    default: return openItemExchangeChoice(text);
    }
}

TEST_P(ChoicePicks, AnswerThePickedLabelOnceAndEndTheServerWindow)
{
    const PickCase& c = GetParam();
    record(c.type);
    ASSERT_EQ(openByType(c.type, c.text), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
    EXPECT_EQ(labels(), c.labels);
    // The count is taken before the click because it keeps growing. One more is expected for each
    // pick, also for those that send nothing.
    int picks = sounds(79);
    clickAndPass(labelX(), labelY(c.position));
    if (soundOn) {
        EXPECT_EQ(sounds(79) - picks, 1);
    }
    std::vector<std::string> want;
    if (!c.answer.empty())
        want.push_back(reply(0, c.answer));
    EXPECT_EQ(sent, want);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_CHOICE_BOX), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1) << "the close ends the server window";
}

// The texts hold picture, title and message, divided by bars. For type 5 a last field holds flags:
// 1 offers buying, 2 selling, 3 both, 0 neither. The closing label answers 3 when it stands first
// or second, but sends nothing as the third of three. For type 30 the third field comes before the
// message: 0 offers giving an item and 5 receiving one.
INSTANTIATE_TEST_SUITE_P(
    ChoiceBoxes, ChoicePicks,
    testing::Values(
        PickCase{"BuySellWithoutFlagsOffersOnlyNeverMind", 5, "1|T|m|0", {"不用了 "}, 0, "3"},
        PickCase{"SellOnlyAnswersTwo", 5, "1|T|m|2", {"賣 ", "不用了 "}, 0, "2"},
        PickCase{"SecondOfTwoLabelsAnswersThree", 5, "1|T|m|1", {"買 ", "不用了 "}, 1, "3"},
        PickCase{"ThirdLabelOfThreeSendsNothing", 5, "1|T|m|3", {"買 ", "賣 ", "不用了 "}, 2, ""},
        PickCase{"SkillsForget", 16, "1|T|m", {"想學習技能   ", "想遺忘技能   ", "不用了 "}, 1, "2"},
        PickCase{"SkillsThirdSendsNothing", 16, "1|T|m", {"想學習技能   ", "想遺忘技能   ", "不用了 "}, 2, ""},
        PickCase{"TradeFirst", 27, "1|T|m", {"交易         ", "不用了         "}, 0, "1"},
        PickCase{"TradeSecondSendsNothing", 27, "1|T|m", {"交易         ", "不用了         "}, 1, ""},
        PickCase{"GiveAnItem", 30, "1|T|0|m", {"아이템을 건네준다", "不用了 "}, 0, "1"},
        PickCase{"ReceiveAnItemNeverMind", 30, "1|T|5|m", {"아이템을 받는다", "不用了 "}, 1, "2"}),
    [](const testing::TestParamInfo<PickCase>& i) { return std::string(i.param.name); });

TEST_F(ChoiceBoxes, TheStoreHoldsTheTitleAndTheWrappedMessage)
{
    record(16);
    std::string message = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123"
                          "456789ABCDEFGHIJKLMNOPQRST";   // 120 bytes: rows 0-4 take 100 of them
    // The first 21 bytes of the title field are "Master\zOf\yAll Thing". Unescaping turns the two
    // pairs into a bar and a backslash, which leaves 19 bytes. Unescaping first would have kept
    // two more letters of the title.
    std::string text = "244100|Master\\zOf\\yAll Things Beyond|" + message + "|";
    ASSERT_EQ(openSkillMasterChoice(text.c_str()), 1);
    EXPECT_EQ(ChoicePicture[CHOICE_KIND_SKILLS], 244100);
    // The title is cut to its 21 bytes before it is unescaped.
    EXPECT_STREQ(serverTextTitle(), "Master|Of\\All Thing");
    std::string rows;
    for (int i = 0; i < CHOICE_BOX_ROWS; ++i) {
        EXPECT_LE(strlen(serverTextRow(i)), 20u) << i;
        rows += serverTextRow(i);
    }
    // The message has no spaces, so each row breaks at exactly 20 bytes and the five rows joined
    // give its first 100. A byte lost or doubled at a break would show here.
    EXPECT_EQ(rows, message.substr(0, 100));
    EXPECT_STREQ(serverTextRow(5), "") << "rows past the fifth are the shops'";
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
    EXPECT_TRUE(hasText("Master|Of\\All Thing"));
    EXPECT_TRUE(hasText(message.substr(0, 20)));
}

TEST_F(ChoiceBoxes, AnEmptyTextGivesNoTitleNoMessageAndPictureMinusOne)
{
    record(27);
    // An empty text is no failure: the box still opens. The store is shared by all four openers,
    // so the title and rows have to be emptied or an earlier box's text would show.
    ASSERT_EQ(openTradeChoice(""), 1);
    EXPECT_EQ(ChoicePicture[CHOICE_KIND_TRADE], -1);
    EXPECT_STREQ(serverTextTitle(), "");
    for (int i = 0; i < CHOICE_BOX_ROWS; ++i)
        EXPECT_STREQ(serverTextRow(i), "");
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
}

// A row of colour codes is longer than its width in bytes: the row is cut
// at its 81 bytes, never written past them.
TEST_F(ChoiceBoxes, ARowOfColourCodesStaysInItsLine)
{
    record(5);
    std::string codes;
    // Sixty codes make 120 bytes that take up no width, so a wrap that looks only at width would
    // put them all into one row.
    for (int i = 0; i < 60; ++i)
        codes += "$1";
    std::string text = "1|T|" + codes + "x|1";
    ASSERT_EQ(openBuySellChoice(text.c_str()), 1);
    EXPECT_LE(strlen(serverTextRow(0)), (size_t)SERVER_TEXT_LINE_SIZE - 1);
    // The title still reads "T", so the long row has not run over it.
    EXPECT_STREQ(serverTextTitle(), "T");
}

TEST_F(ChoiceBoxes, WalkingTwoCellsAwayClosesWithoutAReply)
{
    record(5);
    ASSERT_EQ(openBuySellChoice("1|T|m|3"), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
    // Between two cells nothing happens; one cell away neither.
    WalkState.playerX = NPC_CELL_X + 1;
    // The player's cell is already one further while the world position is still the centre of the
    // NPC's cell, at 64 units a cell. The two disagree, which means the player is in mid-step.
    WalkState.worldX = (float)((int)NPC_CELL_X * 64 + 32);
    pass();
    standOn(NPC_CELL_X + 1, NPC_CELL_Y);
    pass();
    pass();
    ASSERT_NE(findOpenWindow(WINDOW_CHOICE_BOX), nullptr);
    int closes = sounds(57);
    // Two cells along y, after one cell along x did nothing: the distance counts on either axis.
    standOn(NPC_CELL_X, NPC_CELL_Y + 2);
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_CHOICE_BOX), nullptr);
    if (soundOn) {
        EXPECT_EQ(sounds(57) - closes, 1);
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ServerWindowState.type, -1);
}

TEST_F(ChoiceBoxes, TheServerMovingOnClosesTheBoxAndKeepsTheNewType)
{
    record(27);
    ASSERT_EQ(openTradeChoice("1|T|m"), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
    // The server forced another window in (the dispatcher recorded it).
    ServerWindowState.type = 6;
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_CHOICE_BOX), nullptr);
    // The closing box may reset the type only while it is still its own. Setting -1 here would end
    // the server window that has just replaced it.
    EXPECT_EQ(ServerWindowState.type, 6);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ChoiceBoxes, AGroupCloseEndsTheBoxAndItsServerWindow)
{
    record(16);
    ASSERT_EQ(openSkillMasterChoice("1|T|m"), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
    // No pass runs between this and the checks, so the group close must remove the box and reset
    // the type at once.
    closeWindowsByGroup(3);
    EXPECT_EQ(findOpenWindow(WINDOW_CHOICE_BOX), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_TRUE(sent.empty());
}

// A box replaced by a new one leaves the type to the new box: only the
// last box's end resets it.
TEST_F(ChoiceBoxes, AReplacedBoxLeavesTheTypeToItsSuccessor)
{
    record(5);
    ASSERT_EQ(openBuySellChoice("1|First|m|1"), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
    ASSERT_EQ(openBuySellChoice("1|Second|m|2"), 1);
    // Checked right after the second opening, since the first box's close must not have set the
    // type to -1. The new box would then take the server to have moved on and close itself.
    EXPECT_EQ(ServerWindowState.type, 5);
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
    pass();
    EXPECT_TRUE(hasText("Second"));
    EXPECT_EQ(ServerWindowState.type, 5);
    clickAndPass(labelX(), labelY(0));
    // The second text has flag 2, so its first label sells and answers 2. The first box's top
    // label would have bought.
    EXPECT_EQ(sent, (std::vector<std::string>{reply(0, "2")}));
    pass();
    EXPECT_EQ(ServerWindowState.type, -1);
}

TEST_F(ChoiceBoxes, HoverOutlinesTheLabelAndShowsItsHint)
{
    record(5);
    ASSERT_EQ(openBuySellChoice("1|T|m|3"), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_CHOICE_BOX));
    // Flag 3 offers both, so label 1 is the selling one and the hint has to be about selling.
    moveTo(labelX(), labelY(1));
    pass();
    EXPECT_EQ(utf8Of(HintText, HintCodePage), "在這家店賣物品。 ");
    bool outlined = false;
    // The outline starts 2 pixels left of and above the label, so for label 1 it runs from (306,
    // 271) to (418, 287).
    for (const QueuedBox& b : queuedBoxes())
        if (b.x1 == BOX_X + 99 - 2 && b.y1 == BOX_Y + 142 + 14 - 2 && b.x2 == BOX_X + 99 + 110 &&
            b.y2 == BOX_Y + 142 + 14 + 14)
            outlined = true;
    EXPECT_TRUE(outlined);
    EXPECT_TRUE(sent.empty());
}

} // namespace
