// The number box: the message window with the server's picture, whose every
// button answers with the server's number.
#include "message_window_fixture.h"

#include "ui_npc/number_box.h"

namespace {

// Opens the number box with a text of the form number, bar, message, and checks its picture, its
// rows and the answer a button sends. The answer carries the pressed button's bit and the number
// from the text. A second case walks away instead, which must close the window and reset the
// server window type without sending a line.
class NumberBoxTest : public MessageWindowTest {};

TEST_F(NumberBoxTest, AnyButtonAnswersTheNumberWithItsBits)
{
    for (int bit : {1, 2, 4, 8}) {
        SCOPED_TRACE(bit);
        // The four bits share one list of sent lines, and the size check below expects a single
        // reply for each.
        sent.clear();
        record(37);
        ASSERT_EQ(openNumberBox(1 | 2 | 4 | 8, WINDOW_SEQUENCE, WINDOW_OBJECT, "245300|Is this yours?"), 1);
        ASSERT_NE(waitOpen(), nullptr);
        ASSERT_EQ(MessagePictures.count, 1);
        EXPECT_EQ(MessagePictures.slots[0].graphic, 245300);
        EXPECT_EQ(MessagePictures.slots[0].x, 86);
        EXPECT_EQ(MessagePictures.slots[0].y, 98);
        EXPECT_STREQ(MessageWindowSetup.rows[0], "");
        EXPECT_STREQ(MessageWindowSetup.rows[3], "              Is this yours?");
        // Buttons are numbered by bit position, so bit 8 is button 3.
        int index = bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3;
        // The server's record changed meanwhile: the reply still echoes the box's own.
        ServerWindowState.sequence = 5;
        clickButton(index);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], messageReply(bit, "245300"));
        EXPECT_EQ(ServerWindowState.type, -1);
        pass();
        EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
    }
}

TEST_F(NumberBoxTest, ClosingWithoutAnswerFreesTheServerWindow)
{
    record(37);
    ASSERT_EQ(openNumberBox(1, WINDOW_SEQUENCE, WINDOW_OBJECT, "7|A message"), 1);
    ASSERT_NE(waitOpen(), nullptr);
    standOn(OWN_CELL_X + 2, OWN_CELL_Y);
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_TRUE(sent.empty());
}

} // namespace
