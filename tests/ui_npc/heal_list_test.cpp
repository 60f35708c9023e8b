// The heal list: the rows read from the server's text, the pick of a person
// or of the complete treatment, cancel only, the costs and icons drawn each
// frame and the hints.
#include "message_window_fixture.h"

#include "gfx/text_queue.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui_npc/heal_list.h"
#include "ui_npc/server_window_reply.h"

#include <climits>
#include <cstring>

namespace {

// Opens the heal list from a server text inside the shared message window, then clicks rows or
// moves the mouse and checks replies, drawn texts and hints. The text carries a level, an injury,
// a name and a cost for each person. People start at row 2 and the whole treatment sits in row 8,
// which the click and hint positions rely on.
class HealList : public MessageWindowTest {
protected:
    // The default asks for an OK button too, so a test can see that the list drops it.
    WindowInstance* openList(const char* text, int buttons = SERVER_REPLY_OK | SERVER_REPLY_CANCEL)
    {
        record(19);
        openHealList(SMALL_X, SMALL_Y, SMALL_W, SMALL_H, MESSAGE_FRAME_SET, buttons, WINDOW_SEQUENCE, WINDOW_OBJECT,
                     text);
        return waitOpen();
    }
    // The hint is converted from its own code page, so it can be compared with the UTF-8 literals
    // here.
    std::string hint(void)
    {
        return utf8Of(HintText, HintCodePage);
    }
};

TEST_F(HealList, ThreePeopleAnswerTheirNumberAndTheWholeTreatmentSeven)
{
    // Dan follows the level -1, so he counts in neither sum: the cost is 100 + 50 + 200 = 350 and
    // the injuries 30 + 0 + 80 = 110.
    WindowInstance* w = openList("1|30|Ann|100|12|0|Bob|50|3|80|Cid|200|-1|0|Dan|9");
    ASSERT_NE(w, nullptr);
    // Cancel only, whatever the server sent.
    EXPECT_EQ(MessageWindowSetup.buttons, SERVER_REPLY_CANCEL);
    EXPECT_EQ(w->controls[1].active, 1);
    EXPECT_EQ(w->controls[0].active, 0);
    EXPECT_EQ(MessageWindowSetup.rowCount, 11);
    EXPECT_EQ(MessageWindowSetup.firstPickRow, 2);
    EXPECT_EQ(utf8Of(MessageWindowSetup.rows[0], CP_BIG5), "         請選擇治療的人物。");
    EXPECT_STREQ(MessageWindowSetup.rows[3], "            12  Bob             ");
    EXPECT_STREQ(MessageWindowSetup.rows[5], "") << "the level -1 ends the list";
    EXPECT_EQ(utf8Of(MessageWindowSetup.rows[8], CP_BIG5), "           完整治療");
    EXPECT_EQ(HealRows[HEAL_LIST_ROWS].cost, 350);
    EXPECT_EQ(HealInjuredTotal, 110);

    // Row 4 is the third person: 4 - 2 + 1 = 3.
    clickRow(4);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], messageReply(0, "3"));
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);

    sent.clear();
    ASSERT_NE(openList("1|0|Ann|10"), nullptr);
    clickRow(6);   // an empty row
    clickRow(9);
    EXPECT_TRUE(sent.empty());
    clickRow(8);   // nobody is injured: still picked
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], messageReply(0, "7"));

    sent.clear();
    ASSERT_NE(openList("1|0|Ann|10"), nullptr);
    clickButton(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_CANCEL, ""));
    EXPECT_EQ(ServerWindowState.type, -1);
}

TEST_F(HealList, CostsIconsGoldAndHintsEachFrame)
{
    PlayerRecord.gold = 4321;
    WindowInstance* w = openList("1|0|Ann|100|2|60|AVeryLongNameOfSeventeen|50");
    ASSERT_NE(w, nullptr);
    // A name that is too long is replaced as a whole, not cut.
    EXPECT_STREQ(HealRows[1].name, "???");
    // Rows are 16 pixels high and start 18 below the window's top; the extra 5 lands inside the
    // row.
    moveTo(w->x + 40, w->y + 18 + 16 * 3 + 5);   // over row 3 (the second person)
    pass();
    EXPECT_TRUE(hasText("    100 G"));
    EXPECT_TRUE(hasText("     50 G"));
    EXPECT_TRUE(hasText("    150 G")) << "the total beside the whole treatment";
    EXPECT_TRUE(hasText("               所持金    4321 G"));
    EXPECT_EQ(countOf(HEAL_INJURY_ICON + 0), 1);
    EXPECT_EQ(countOf(HEAL_INJURY_ICON + 3), 1);
    EXPECT_EQ(hint(), "請求治療此人物的傷勢。");

    const struct {
        int row;
        const char* hint;
    } hints[] = {{2, "此人物沒有受傷。"}, {8, "請求治療所有受傷的人物。"}};
    for (const auto& h : hints) {
        // Clearing the hint first keeps one left by the previous row from passing the check.
        HintText[0] = '\0';
        moveTo(w->x + 40, w->y + 18 + 16 * h.row + 5);
        pass();
        EXPECT_EQ(hint(), h.hint) << h.row;
    }
    HintText[0] = '\0';
    moveTo(w->x + 40, w->y + 18 + 16 * 5 + 5);   // an empty row
    pass();
    EXPECT_EQ(hint(), "");
    moveTo(w->x + w->controls[1].x + 10, w->y + w->controls[1].y + 5);
    pass();
    EXPECT_EQ(hint(), "放棄治療");

    closeWindowsByGroup(3);
    w = openList("1|0|Ann|100");
    ASSERT_NE(w, nullptr);
    moveTo(w->x + 40, w->y + 18 + 16 * 8 + 5);
    pass();
    EXPECT_EQ(hint(), "沒有受傷的人物。");
}

TEST_F(HealList, HugeCostsAndInjuriesDoNotOverflowTheirSums)
{
    // Each sum would be 4000000000, above INT_MAX at 2147483647, so both stop at that limit.
    ASSERT_NE(openList("1|2000000000|A|2000000000|1|2000000000|B|2000000000"), nullptr);
    EXPECT_EQ(HealRows[HEAL_LIST_ROWS].cost, INT_MAX);
    EXPECT_EQ(HealInjuredTotal, INT_MAX);
}

} // namespace
