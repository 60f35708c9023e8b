// The message box, the yes/no box and the connection-lost notice.
#include "login_fixture.h"

#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "login/login_boxes.h"
#include "net/server_names.h"
#include "net/server_table.h"
#include "plat_text.h"
#include "ui/connection_lost_box.h"
#include "ui/frame_box.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the boxes drawn over the login screens. Each box is driven one frame at a time by
// calling its show function inside frame(), because that one call draws the box, advances its
// opening and returns the answer.
class Boxes : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
    }
    // Frames of the message box until it has opened (or clicked).
    int openMessage(const char* text)
    {
        int result = 0;
        // Thirteen calls are enough to open the box. The loop stops at the first answer, since a
        // further call would replace a 1 with 0.
        for (int i = 0; i < 13 && result == 0; ++i)
            frame([&] { result = showMessageBox(text); });
        return result;
    }
};

TEST_F(Boxes, ATwoLineMessageGrowsByOneLineAndPutsOkBelowIt)
{
    // The distance between two message lines: the height of font 0 plus a gap of 2. Text, box
    // height and OK button all shift by this step.
    const int lineStep = FontSlots[0].lineHeight + 2;
    resetMessageBox();
    EXPECT_EQ(openMessage("line one\nline two"), 0);
    // 96 is the height for one line; the second line adds one step.
    EXPECT_EQ(MessageBox.height, 96 + lineStep);
    EXPECT_EQ(MessageBox.x, (640 - MessageBox.width) / 2);
    EXPECT_EQ(MessageBox.y, (480 - MessageBox.height) / 2);
    EXPECT_EQ(MessageBox.width % 64, 0);
    ASSERT_TRUE(hasText("line one"));
    ASSERT_TRUE(hasText("line two"));
    std::vector<QueuedText> texts = queuedTexts();
    EXPECT_EQ(texts[1].y - texts[0].y, lineStep);
    EXPECT_EQ(texts[0].y, MessageBox.y + 30);
    ASSERT_EQ(countOf(243048), 1);
    // The picture centred on the 66 by 17 hit area 61 below the last line's
    // top.
    int okIndex = 0;
    // The picture's size is read at run time because the picture is placed by its middle. The
    // halves are integer divisions, so 17 / 2 counts as 8.
    short okWidth = 0, okHeight = 0;
    getGraphicIndex(243048, &okIndex);
    ASSERT_EQ(getGraphicSize(okIndex, &okWidth, &okHeight), 1);
    EXPECT_EQ(entriesOf(243048)[0]->x, MessageBox.x + MessageBox.width / 2 - okWidth / 2) << "OK centred on the box";
    EXPECT_EQ(entriesOf(243048)[0]->y, MessageBox.y + 61 + lineStep + 17 / 2 - okHeight / 2)
        << "OK centred on its area 61 below the last line's top";

    // OK answers once, and the box is gone.
    int okX = MessageBox.x + MessageBox.width / 2, okY = MessageBox.y + 61 + lineStep;
    moveTo(okX, okY);
    frame([] { showMessageBox("line one\nline two"); });
    EXPECT_EQ(countOf(243050), 1) << "hover graphic over OK";
    clickAt(okX, okY);
    int result = 0;
    frame([&] { result = showMessageBox("line one\nline two"); });
    EXPECT_EQ(result, 1);
    // The answer 1 lasts for one call. Without a reset the next call returns 0 and draws nothing.
    frame([&] { result = showMessageBox("line one\nline two"); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TextQueueCount, 0) << "nothing drawn after OK until the next reset";
    EXPECT_EQ(countOf(245300), 0);
    // No resetMessageBox() comes in between, so a caller that goes on calling after the first 1
    // can get a second one with no box on the screen.
    clickAt(okX, okY);
    frame([&] { result = showMessageBox("line one\nline two"); });
    EXPECT_EQ(result, 1) << "the OK area still answers a click";
}

TEST_F(Boxes, AClickWhileTheMessageBoxOpensClosesItAtOnce)
{
    resetMessageBox();
    frame([] { showMessageBox("text"); });
    // The place and width of the box are already final after its first frame, so the button can be
    // worked out before the box has grown. With one line there is no line step to add.
    int okX = MessageBox.x + MessageBox.width / 2, okY = MessageBox.y + 61;
    clickAt(okX, okY);
    int result = 0;
    frame([&] { result = showMessageBox("text"); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(frameBoxOf(&MessageBox.box), nullptr);
}

TEST_F(Boxes, AMessageLongerThanTheBufferIsCutOnACharacter)
{
    // 127 two-byte characters and one more: the 255-byte buffer keeps 127.
    std::string text;
    // 128 characters make 256 bytes. The last one would take bytes 255 and 256, so a plain cut at
    // the buffer's end would leave half a character.
    for (int i = 0; i < 128; ++i)
        text += BIG5("中");
    resetMessageBox();
    openMessage(text.c_str());
    std::vector<QueuedText> texts = queuedTexts();
    ASSERT_EQ(texts.size(), 1u);
    std::string expected;
    for (int i = 0; i < 127; ++i)
        expected += "中";
    EXPECT_EQ(texts[0].text, expected);
}

TEST_F(Boxes, YesNoAnswersByTheSideOfTheCentre)
{
    struct Case {
        int dx;
        int answer;
    };
    // 1 is the left button, 2 the right one and 0 neither. -73 and 61 still hit while -74 and 62
    // miss, so the two areas do not reach equally far from the centre.
    const Case cases[] = {{10, 2}, {-10, 1}, {70, 0}, {-73, 1}, {-74, 0}, {61, 2}, {62, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // The box keeps its state between calls, so each case has to start from a closed one.
        closeFrameBox(&YesNoFrameBox);
        // The added 10 tells the outcomes apart: 10 is a ready box without an answer, 1 or 2 an
        // answer given before the box was ready.
        int result = runUntil(
            [] { return runYesNoBoxDefault(320, 240, "?", 0) + (isFrameBoxReady(&YesNoFrameBox) ? 10 : 0); }, 20);
        ASSERT_EQ(result, 10) << "the box opened undecided";
        clickAt(320 + c.dx, 240 - 48 + 60);
        frame([&] { result = runYesNoBoxDefault(320, 240, "?", 0); });
        EXPECT_EQ(result, c.answer);
    }
}

TEST_F(Boxes, YesNoTakesNoClickWhileOpening)
{
    closeFrameBox(&YesNoFrameBox);
    // The same point as dx 10 in the test above (240 - 48 + 60 = 252), which answers 2 once the
    // box is ready.
    clickAt(330, 252);
    int result = -1;
    frame([&] { result = runYesNoBox(320, 240, "?", 0, 0, 0); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(frameBoxOf(&YesNoFrameBox), nullptr) << "default size when width and height are 0";
    EXPECT_EQ(frameBoxOf(&YesNoFrameBox)->width, 192);
}

TEST_F(Boxes, ConnectionLostNoticeIgnoresClicksWhileGrowingAndOutsideItsButton)
{
    chosenServerIndex = 5;
    // Each of the first twelve frames gets a click in the middle of the button. result starts at
    // 1, so the 0 has to come from the call itself.
    for (int i = 0; i < 12; ++i) {
        clickAt(320, 280);
        int result = 1;
        frame([&] { result = showConnectionLostBox(); });
        ASSERT_EQ(result, 0) << "frame " << i;
    }
    int result = 0;
    // The mouse leaves the button, otherwise the hover graphic 243050 would be drawn instead of
    // 243048.
    moveTo(0, 0);
    frame([&] { result = showConnectionLostBox(); });
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(hasText("水瓶")) << "the chosen server's name, in its own code page";
    EXPECT_TRUE(hasText("與該服務器的連接被切斷。"));
    EXPECT_TRUE(hasText("請重新登入該服務器。"));
    EXPECT_EQ(countOf(243048), 1);

    // Each point misses on one side only. Together they leave at most x 287 to 352 and y 272 to
    // 288, an area of 66 by 17; the click at 352, 288 below hits its last corner.
    for (auto [x, y] : {std::pair{353, 280}, {320, 289}, {286, 280}, {320, 271}}) {
        clickAt(x, y);
        frame([&] { result = showConnectionLostBox(); });
        EXPECT_EQ(result, 0) << x << "," << y;
    }
    clickAt(352, 288);
    frame([&] { result = showConnectionLostBox(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(countOf(243050), 1) << "drawn hovered in the frame of the click";
    frame([&] { result = showConnectionLostBox(); });
    EXPECT_EQ(result, 0) << "a new notice starts growing";
}

// Each text of the notice stands centred in the box by its own width and
// font, on its row, in run 2.
TEST_F(Boxes, ConnectionLostNoticeCentresEachTextByItsWidth)
{
    chosenServerIndex = 5;
    int codePage = CP_BIG5;
    const char* server = getServerDisplayName(chosenServerIndex, &codePage);
    const struct {
        const char* bytes;
        int codePage;
        int font;
        int y;
    } rows[] = {
        {server, codePage, 2, 156 + 28 - 4},
        {BIG5("與該服務器的連接被切斷。"), CP_BIG5, 0, 156 + 56 - 4},
        {BIG5("請重新登入該服務器。"), CP_BIG5, 0, 156 + 84 - 4},
    };
    std::vector<QueuedText> texts;
    // The texts appear only when the box has grown, so frames run until some are queued, 20 at
    // most.
    for (int i = 0; i < 20 && texts.empty(); ++i) {
        frame([] { showConnectionLostBox(); });
        texts = queuedTexts();
    }
    ASSERT_EQ(texts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].text, utf8Of(rows[i].bytes, rows[i].codePage));
        // The box spans x 160 to 480. A text 100 wide would start at 160 + (320 - 100) / 2 = 270.
        EXPECT_EQ(texts[i].x, 160 + (320 - getTextWidth(rows[i].bytes, rows[i].font)) / 2);
        EXPECT_EQ(texts[i].y, rows[i].y);
        EXPECT_EQ(texts[i].font, rows[i].font);
        EXPECT_EQ(texts[i].run, 2);
    }
    EXPECT_NE(texts[0].x, texts[1].x) << "the widths differ, so must the places";
    EXPECT_NE(texts[1].x, texts[2].x);
}

} // namespace
