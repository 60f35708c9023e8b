// The message window from the server's texts: the layouts by type, the
// button places, picture tags, lists with heading rows, input lines, the
// replies and the ways the window ends without one.
#include "message_window_fixture.h"

#include "base/action.h"
#include "input/text_input.h"
#include "plat_text.h"
#include "ui_npc/server_window_reply.h"

#include <cstring>
#include <vector>

namespace {

// More than the large window shows.
const std::string LongText = [] {
    // 200 pieces of 11 bytes make 2200, while the largest layout holds 25 rows of 60, or 1500, so
    // no row is left empty for lack of text.
    std::string s;
    for (int i = 0; i < 200; ++i)
        s += "0123456789 ";
    return s;
}();

// Expected values for one type and button mask. Only the first "inputs" entries of inputY are
// compared; the others are fillers.
struct Layout {
    int type, buttons;
    int x, y, w, h;
    int rows, pitch, inputs, charsPerLine;
    short inputY[2];
    int flags;
};

// The layout depends on the type and on whether there are buttons, so each type is opened with
// both masks, 3 and 0.
TEST_F(MessageWindowTest, EachServerTypeHasItsLayout)
{
    // Buttons take room from the rows and lift the input lines by 24 pixels: type 1 goes from 11
    // rows to 9 and its line from 196 to 172. The list type loses one row, from 10 to 9, because
    // its rows are 20 high instead of 16.
    const Layout layouts[] = {
        {0, 3, 96, 108, 448, 240, 11, 16, 0, 46, {0, 0}, 0},
        {0, 0, 96, 108, 448, 240, 13, 16, 0, 46, {0, 0}, 0},
        {1, 3, 96, 108, 448, 240, 9, 16, 1, 46, {172, 0}, MESSAGE_FLAG_INPUT_STRIPS},
        {1, 0, 96, 108, 448, 240, 11, 16, 1, 46, {196, 0}, MESSAGE_FLAG_INPUT_STRIPS},
        {2, 3, 96, 108, 448, 240, 9, 20, 0, 46, {0, 0}, 0},
        {2, 0, 96, 108, 448, 240, 10, 20, 0, 46, {0, 0}, 0},
        {35, 3, 96, 108, 448, 240, 11, 16, 2, 46, {98, 149}, MESSAGE_FLAG_INPUT_STRIPS},
        {35, 0, 96, 108, 448, 240, 13, 16, 2, 46, {122, 173}, MESSAGE_FLAG_INPUT_STRIPS},
        {10, 3, 32, 12, 576, 432, 23, 16, 0, 60, {0, 0}, 0},
        {10, 0, 32, 12, 576, 432, 25, 16, 0, 60, {0, 0}, 0},
        {11, 3, 32, 12, 576, 432, 21, 16, 1, 60, {364, 0}, MESSAGE_FLAG_INPUT_STRIPS},
        {11, 0, 32, 12, 576, 432, 23, 16, 1, 60, {388, 0}, MESSAGE_FLAG_INPUT_STRIPS},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(testing::Message() << "type " << l.type << " buttons " << l.buttons);
        // A list's text starts with its heading count.
        std::string text = l.type == 2 ? std::string("0\n") + LongText : LongText;
        WindowInstance* w = openText(l.type, l.buttons, text.c_str());
        ASSERT_NE(w, nullptr);
        // This refers to the live setup, not a copy, so all checks must come before the window is
        // closed or another one is opened.
        const MessageWindowSetupData& s = MessageWindowSetup;
        EXPECT_EQ(w->x, l.x);
        EXPECT_EQ(w->y, l.y);
        EXPECT_EQ(w->width, l.w);
        EXPECT_EQ(w->height, l.h);
        EXPECT_EQ(s.rowCount, l.rows);
        EXPECT_EQ(s.pitch, l.pitch);
        EXPECT_EQ(s.inputCount, l.inputs);
        EXPECT_EQ(s.charsPerLine, l.charsPerLine);
        EXPECT_EQ(s.flags, l.flags);
        for (int i = 0; i < l.inputs; ++i)
            EXPECT_EQ(s.inputY[i], l.inputY[i]) << i;
        // Every shown row is filled from the long text, within the width.
        for (int i = 0; i < l.rows; ++i) {
            EXPECT_NE(s.rows[i][0], '\0') << i;
            EXPECT_LE((int)strlen(s.rows[i]), l.charsPerLine) << i;
        }
        EXPECT_EQ(w->controls[MESSAGE_CONTROL_INPUT].active, l.inputs > 0 ? 1 : 0);
        // The first input line has the focus from the start; -1 stands for a window without input
        // lines.
        EXPECT_EQ(s.focusedInput, l.inputs > 0 ? 0 : -1);
        // Closes the window without an answer, so that the next layout starts from nothing.
        closeWindowsByGroup(3);
    }
}

// With two buttons the step is (448 - 32) / 3 = 138 in whole numbers, and button i sits at 138 *
// (i + 1) - 17, which gives 121 and 259.
TEST_F(MessageWindowTest, ButtonsSpreadOverTheWidthAndTheFirstAnswers)
{
    WindowInstance* w = openText(0, SERVER_REPLY_OK | SERVER_REPLY_CANCEL, "Hello");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controls[0].x, 121);
    EXPECT_EQ(w->controls[1].x, 259);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w->controls[i].active, 1);
        EXPECT_EQ(w->controls[i].y, 203);
        EXPECT_EQ(w->controls[i].width, 66);
        EXPECT_EQ(w->controls[i].height, 17);
    }
    for (int i = 2; i < MESSAGE_BUTTON_COUNT; ++i)
        EXPECT_EQ(w->controls[i].active, 0) << i;
    EXPECT_STREQ(MessageWindowSetup.rows[0], "Hello");

    // Both counts are taken before the click, since the sounds are judged by their increase.
    int picks = sounds(79), closes = sounds(57);
    standOn(OWN_CELL_X + 1, OWN_CELL_Y);   // one cell away: still open, and the reply has the new cell
    clickButton(0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_OK, "", OWN_CELL_X + 1, OWN_CELL_Y));
    // The answer clears the record, which keeps the later closing from being taken for a window
    // that still owes a reply.
    EXPECT_EQ(ServerWindowState.type, -1);
    if (soundOn) {
        EXPECT_EQ(sounds(79) - picks, 1);
        EXPECT_EQ(sounds(57) - closes, 1);
    }
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
    EXPECT_EQ(sent.size(), 1u) << "closing after the answer sends nothing more";
}

TEST_F(MessageWindowTest, SixButtonsInBitOrderShowTheirFaces)
{
    // 63 sets all six bits; bit i belongs to control i, which is why control 5 answers with
    // SERVER_REPLY_NEXT below.
    WindowInstance* w = openText(0, 63, "All");
    ASSERT_NE(w, nullptr);
    // (448 - 32) / 7 = 59 apart.
    for (int i = 0; i < MESSAGE_BUTTON_COUNT; ++i)
        EXPECT_EQ(w->controls[i].x, 59 * (i + 1) - 17) << i;
    // Hovered, then held: the face follows the mouse.
    int x = w->x + w->controls[5].x + 10, y = w->y + w->controls[5].y + 5;
    moveTo(x, y);
    pass();
    EXPECT_EQ(w->controls[5].value, 245331);
    EXPECT_EQ(w->controls[4].value, 245332);
    EXPECT_EQ(countOf(245331), 1);
    EXPECT_EQ(countOf(245323), 1) << "yes, not hovered";
    clickButton(5);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_NEXT, ""));
}

// row0 is the first row after the tags have been taken out; pictures lists the slots in the order
// of their tags.
struct TagCase {
    const char* text;
    const char* row0;
    std::vector<MessagePictureSlot> pictures;
};

TEST_F(MessageWindowTest, PictureTagsAndTheDoubleAtRule)
{
    // The centre used for a tag without a usable position is half the small window's size: 448 / 2
    // = 224 and 240 / 2 = 120.
    const TagCase cases[] = {
        // Graphic, motion after the written blank, and a position.
        {"@g,100001, 2(40,60)@word", "word", {{100001, 2, 40, 60, 1}}},
        // The graphic alone: the window's centre, motion 0.
        {"@g,100002@word", "word", {{100002, 0, 224, 120, 1}}},
        // Blanks inside the numbers are ignored.
        {"a@g, 1 2, 3( 4 0 , 6 0 )@b", "ab", {{12, 3, 40, 60, 1}}},
        // "(" without ")" places the picture in the centre.
        {"@g,7,x5(10,20@c", "c", {{7, 5, 224, 120, 1}}},
        // The byte after "@@" goes; the two "@" stay.
        {"one@@Xtwo", "one@@two", {}},
        // A double-byte character after "@@" goes whole.
        {"one@@\xA4\x40two", "one@@two", {}},
        // An unclosed tag ends the scan and stays.
        {"a@g,5,x", "a@g,5,x", {}},
        {"@g,1@a@g,2,3", "a@g,2,3", {{1, 0, 224, 120, 1}}},
        // A trail byte equal to "@" is part of its character: no tag.
        {"\xA4@g,1@", "\xA4@g,1@", {}},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The window expects text in the server's escaped form, so each case is escaped before it
        // is opened.
        char escaped[256];
        escapeFieldText(c.text, escaped, sizeof escaped);
        ASSERT_NE(openText(0, 0, escaped), nullptr);
        EXPECT_STREQ(MessageWindowSetup.rows[0], c.row0);
        // The count must match before the loop, which reads the slots by the expected number.
        ASSERT_EQ(MessagePictures.count, (int)c.pictures.size());
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            const MessagePictureSlot& got = MessagePictures.slots[i];
            EXPECT_EQ(got.graphic, c.pictures[i].graphic);
            EXPECT_EQ(got.motion, c.pictures[i].motion);
            EXPECT_EQ(got.x, c.pictures[i].x);
            EXPECT_EQ(got.y, c.pictures[i].y);
            EXPECT_EQ(got.shown, 1);
        }
        closeWindowsByGroup(3);
    }
}

// Shows that parsed tags reach the window's controls in order, and that a tag beyond the last slot
// is lost without harming the text.
TEST_F(MessageWindowTest, PicturesBecomeTheSpriteControlsAndAnEleventhIsDropped)
{
    std::string text;
    // Graphic, motion and x all follow from i, so a picture in the wrong slot is noticed: tag 4
    // has graphic 100004, motion 1 and x 40.
    for (int i = 0; i < 11; ++i)
        text += "@g," + std::to_string(100000 + i) + ", " + std::to_string(i % 3) + "(" + std::to_string(10 * i) +
                ",5)@";
    text += "end";
    WindowInstance* w = openText(0, 0, text.c_str());
    ASSERT_NE(w, nullptr);
    // The eleventh tag gets no picture, yet it is still removed from the text.
    EXPECT_STREQ(MessageWindowSetup.rows[0], "end");
    EXPECT_EQ(MessagePictures.count, MESSAGE_PICTURE_SLOTS);
    for (int i = 0; i < MESSAGE_PICTURE_SLOTS; ++i) {
        const ControlInstance& c = w->controls[MESSAGE_CONTROL_PICTURE_FIRST + i];
        EXPECT_EQ(c.active, 1) << i;
        EXPECT_EQ(c.x, 10 * i);
        EXPECT_EQ(c.y, 5);
        // The cast relies on the picture controls being sprite controls, whose data holds the
        // action with its graphic and motion.
        Action* act = ((SpriteControlData*)c.data)->act;
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(act->animId, 100000 + i);
        EXPECT_EQ(act->act, i % 3);
    }
}

TEST_F(MessageWindowTest, AListAnswersItsRowOrTheNegatedHeadingCount)
{
    // The first line is the heading count, not a row. The 2 makes rows 0 and 1 headings and rows 2
    // and 3 choices.
    const char* text = "2\nHeading one\nHeading two\nFirst choice\nSecond choice";
    ASSERT_NE(openText(2, SERVER_REPLY_CANCEL, text), nullptr);
    EXPECT_EQ(MessageWindowSetup.firstPickRow, 2);
    EXPECT_STREQ(MessageWindowSetup.rows[0], "Heading one");
    EXPECT_STREQ(MessageWindowSetup.rows[2], "First choice");
    clickRow(1);   // a heading row is not picked
    EXPECT_TRUE(sent.empty());
    int picks = sounds(79);
    clickRow(2);
    ASSERT_EQ(sent.size(), 1u);
    // A pick sends no button bits and counts choices from 1 after the headings: row 2 - 2 + 1 = 1.
    EXPECT_EQ(sent[0], messageReply(0, "1"));
    EXPECT_EQ(ServerWindowState.type, -1);
    if (soundOn) {
        EXPECT_EQ(sounds(79) - picks, 1);
    }
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);

    sent.clear();
    ASSERT_NE(openText(2, SERVER_REPLY_CANCEL, text), nullptr);
    // Cancel is control 1 even when it is the only button shown, since the index comes from its
    // bit and not from its place on screen.
    clickButton(1);
    ASSERT_EQ(sent.size(), 1u);
    // The heading count is sent negated with a button, so its sign tells a button's answer from a
    // picked choice.
    EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_CANCEL, "-2"));
}

TEST_F(MessageWindowTest, AListWithoutHeadingCountOffersNothing)
{
    // Count 0, a text without a line feed, and a negative count (which would
    // make a button's answer look like a pick of row 3).
    const struct {
        const char* text;
        const char* buttonAnswer;
    } cases[] = {{"0\nOne\nTwo", "0"}, {"Just a text", "0"}, {"-3\nOne\nTwo", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sent.clear();
        ASSERT_NE(openText(2, SERVER_REPLY_OK, c.text), nullptr);
        // Here 0 means that the list has no rows to pick, not that picking starts at row 0, as the
        // clicks below show.
        EXPECT_EQ(MessageWindowSetup.firstPickRow, 0);
        for (int r = 0; r < 3; ++r)
            clickRow(r);
        EXPECT_TRUE(sent.empty());
        // The window must still be open after the row clicks, and the negated count of 0 is sent
        // as plain "0".
        clickButton(0);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_OK, c.buttonAnswer));
        // Gives the answered window a frame to close before the next case opens one.
        pass();
    }
}

TEST_F(MessageWindowTest, OneInputLineAnswersTheTypedTextEvenOnCancel)
{
    ASSERT_NE(openText(1, SERVER_REPLY_OK | SERVER_REPLY_CANCEL, "Your name?"), nullptr);
    EXPECT_EQ(FocusedTextBox, &MessageInputBox);
    // The box is as wide as the small window's text rows, 46 bytes.
    EXPECT_EQ(MessageInputBox.bytesPerLine, 46);
    // The bar and the comma are reserved, but a single line is not checked for them; escaping
    // carries them through.
    insertTextInputString("a|b,c");
    pass();
    clickButton(1);
    ASSERT_EQ(sent.size(), 1u);
    // One field needs one level of escaping, unlike the pair of fields in a window with two input
    // lines.
    EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_CANCEL, escapedField("a|b,c")));
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
    EXPECT_NE(FocusedTextBox, &MessageInputBox) << "the closed window gives the keyboard back";
}

// One text box serves both lines. Changing lines stores its text in the setup's inputs and loads
// the other line's text, so the focused line's newest text is in the box.
TEST_F(MessageWindowTest, TwoInputLinesAreCheckedOnOkAndEscapedTwice)
{
    WindowInstance* w = openText(35, SERVER_REPLY_OK | SERVER_REPLY_CANCEL, "Two names");
    ASSERT_NE(w, nullptr);
    // Reads inputY at the moment of the click and aims 8 pixels below the line's top.
    auto clickInput = [&](int i) { clickAndPass(w->x + 100, w->y + MessageWindowSetup.inputY[i] + 8); };
    // OK refused: both empty, one empty, a reserved character.
    clickButton(0);
    insertTextInputString("Ann");
    clickButton(0);
    clickInput(1);
    EXPECT_EQ(MessageWindowSetup.focusedInput, 1);
    EXPECT_STREQ(MessageWindowSetup.inputs[0], "Ann") << "the left line keeps its text";
    // A backslash is reserved, so OK is refused although both lines now have text.
    insertTextInputString("B\\b");
    clickButton(0);
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
    // A refused OK leaves the record as it was, so the same window can still be answered.
    EXPECT_EQ(ServerWindowState.type, 35);

    // Back to the first line: its text returns to the box.
    clickInput(0);
    EXPECT_STREQ(MessageInputBox.text, "Ann");
    EXPECT_STREQ(MessageWindowSetup.inputs[1], "B\\b");
    // Cancel is not checked; both fields escaped, then the whole once more.
    clickButton(1);
    ASSERT_EQ(sent.size(), 1u);
    // Each field is escaped by itself so that the bar between them is a true separator; then the
    // joined text is escaped again for the reply.
    EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_CANCEL, escapedField(escapedField("Ann") + "|" + escapedField("B\\b"))));
    EXPECT_EQ(ServerWindowState.type, -1);

    sent.clear();
    w = openText(35, SERVER_REPLY_OK, "Two names");
    ASSERT_NE(w, nullptr);
    // The comma makes this first line invalid, and OK stays refused even after the second line is
    // filled properly.
    insertTextInputString("a,b");   // no name
    clickInput(1);
    insertTextInputString("Cid");
    clickButton(0);
    EXPECT_TRUE(sent.empty());
    clickInput(0);
    // Returning to the first line brings "a,b" back into the box, so it is emptied before the
    // valid name is typed.
    clearTextInputBox(&MessageInputBox);
    insertTextInputString("Ann");
    clickButton(0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_OK, escapedField(escapedField("Ann") + "|" + escapedField("Cid"))));
}

TEST_F(MessageWindowTest, EndingWithoutAnAnswerSendsNothing)
{
    // Walking away: one cell keeps it, between cells keeps it, two cells close it.
    ASSERT_NE(openText(0, SERVER_REPLY_OK, "Bye"), nullptr);
    int closes = sounds(57);
    standOn(OWN_CELL_X + 1, OWN_CELL_Y);
    pass();
    // Only the world position moves; the player's cell stays the same, as it does in the middle of
    // a step.
    WalkState.worldX += 32;
    pass();
    ASSERT_NE(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
    // Two cells along the other axis, so both directions of the distance are covered.
    standOn(OWN_CELL_X, OWN_CELL_Y + 2);
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
    if (soundOn) {
        EXPECT_EQ(sounds(57) - closes, 1);
    }

    // The server's close of every window, and the manager's close.
    standOn(OWN_CELL_X, OWN_CELL_Y);
    ASSERT_NE(openText(1, SERVER_REPLY_OK, "Forced"), nullptr);
    closeWindowsByGroup(3);
    // No frame has run since the group was closed, so the record must be cleared by the close
    // itself.
    EXPECT_EQ(ServerWindowState.type, -1);
    ASSERT_NE(openText(0, SERVER_REPLY_OK, "Closed"), nullptr);
    // This is a request, so a frame has to run before the window is gone.
    requestWindowClose(WINDOW_MESSAGE_WINDOW);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(MessageWindowTest, AWindowTheServerClosedWhileItOpenedGoesWithoutAnswering)
{
    // The close order, and a forced close that recorded another window,
    // arrive during the opening animation.
    for (int replacement : {-1, 5}) {
        SCOPED_TRACE(replacement);
        record(0);
        openMessageWindow(SMALL_X, SMALL_Y, SMALL_W, SMALL_H, MESSAGE_FRAME_SET, SERVER_REPLY_OK, WINDOW_SEQUENCE,
                      WINDOW_OBJECT, "Late");
        // A single frame leaves the window still opening, which is the moment this test is about.
        pass();
        ServerWindowState.type = replacement;
        ServerWindowState.sequence = 326;
        // Fifteen frames let the opening run its course, so the window had its chance to appear.
        for (int f = 0; f < 15; ++f)
            pass();
        EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
        // The late window must not reset the record to -1 as it goes, because the record no longer
        // belongs to it.
        EXPECT_EQ(ServerWindowState.type, replacement) << "the newer record stays";
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(MessageWindowTest, AnswersEchoTheOpeningRecordAndARowAfterAButtonIsASecondReply)
{
    ASSERT_NE(openText(0, SERVER_REPLY_OK, "Hi"), nullptr);
    // A catalog window recorded over it without closing it.
    ServerWindowState.sequence = 5;
    ServerWindowState.object = 6;
    // A placeholder for the text array; the count of 0 passed with it says that there are no input
    // texts.
    const char* none[] = {""};
    // One call with both a button and a row gives two lines, the button's first. Row 2 is sent as
    // "3" because rows are counted from 1.
    EXPECT_EQ(replyMessageWindow(SERVER_REPLY_YES, 2, none, 0), 1);
    ASSERT_EQ(sent.size(), 2u);
    // The expected line is built from the opening sequence and object, so a reply that used the 5
    // and 6 recorded later would fail here.
    EXPECT_EQ(sent[0], messageReply(SERVER_REPLY_YES, ""));
    EXPECT_EQ(sent[1], messageReply(0, "3"));
    EXPECT_EQ(ServerWindowState.type, -1);
}

} // namespace
