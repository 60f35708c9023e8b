// Text widths by font slot and the queued text of input boxes.
#include "login_fixture.h"

#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/input_box_text.h"
#include "input/text_input.h"
#include "plat_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class InputBoxText : public LoginTest {};

TEST_F(InputBoxText, WidthsCountCellsOfTheSlot)
{
    const char* mixed = BIG5("a中b");
    // Two single-byte letters and one double-byte character, measured with the cell widths of the
    // slot asked for.
    EXPECT_EQ(getTextWidth(mixed, 0), 2 * FontSlots[0].singleWidth + FontSlots[0].doubleWidth);
    EXPECT_EQ(getTextWidth(mixed, 8), 2 * FontSlots[8].singleWidth + FontSlots[8].doubleWidth);
    EXPECT_EQ(getTextPrefixWidth(mixed, 0, 1), FontSlots[0].singleWidth);
    EXPECT_EQ(getTextWidthFont0(""), 0);
    EXPECT_EQ(getTextWidth(mixed, 13), 0) << "no such slot";
    EXPECT_EQ(getTextWidth(mixed, -1), 0);
    EXPECT_EQ(getTextWidth(nullptr, 0), 0);
}

TEST_F(InputBoxText, MultiLineBoxesQueueLineByLineWithTheCaretOnItsLine)
{
    TextInputBox box = {};
    initTextInputBox(&box, 10, 20, 0, 0, 3, nullptr, 3, 8, 16, 0);
    // strcpy goes round the input functions, so length and caret have to be set by hand to match.
    // The "\r" separates the lines and is not drawn.
    strcpy(box.text, "ab\rcd");
    box.length = 5;
    box.caret = 2;
    setTextInputFocus(&box);
    frame([&] { putInputBoxText(&box); });
    std::vector<QueuedText> texts = queuedTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "ab");
    EXPECT_EQ(texts[1].text, "cd");
    // One line of 16 pixels below the box's top: 20 + 16.
    EXPECT_EQ(texts[1].y, 36);
    // The caret stands on the "\r" at index 2, which still counts as the end of "ab", two cells to
    // the right of x = 10.
    EXPECT_EQ(box.caretX, 10 + 2 * FontSlots[0].singleWidth);
    EXPECT_EQ(box.caretY, 20) << "the caret at index 2 lies on the first line";
    setTextInputFocus(nullptr);
}

TEST_F(InputBoxText, SingleLineBoxesMaskScrollAndNeverShowHalfACharacter)
{
    TextInputBox box = {};
    initTextInputBox(&box, 0, 0, 0, 0, 3, nullptr, 1, 40, 0, 1);
    strcpy(box.text, "abcde");
    box.length = 5;
    box.scrollOffset = 2;
    frame([&] { putInputBoxText(&box); });
    ASSERT_EQ(queuedTexts().size(), 1u);
    // The box's last argument turns masking on. Scrolling by 2 leaves "cde", shown as one star per
    // byte.
    EXPECT_EQ(queuedTexts()[0].text, "***");

    // Two double-byte characters and a half: a limit of two and a half
    // cells shows two whole characters.
    TextInputBox wide = {};
    initTextInputBox(&wide, 0, 0, 0, 0, 3, nullptr, 1, 40, 0, 0);
    std::string text = std::string(BIG5("中文字"));
    strcpy(wide.text, text.c_str());
    wide.length = (int)text.size();
    // With a cell of 18 pixels the limit is 45: two characters take 36, and a third would need 54.
    wide.widthLimit = FontSlots[0].doubleWidth * 5 / 2;
    frame([&] { putInputBoxText(&wide); });
    ASSERT_EQ(queuedTexts().size(), 1u);
    // The box holds Big5 bytes, but queuedTexts() gives the text back in a form that compares with
    // the plain literal.
    EXPECT_EQ(queuedTexts()[0].text, "中文");
}

} // namespace
