// The chat bar: width and line wraps with the right edge kept, the option
// buttons (range, size, colour) and the scroll arrows with their limits and
// sounds, the chat log's rows (greedy by width, double-byte characters kept
// whole, bottom-up within the height, scrolled back through the ring), the
// chat line's view following the caret inside the bar, the range marker,
// the hidden bar, and handing the keyboard back to the chat line.
#include "window_test_table.h"

#include "base/action.h"
#include "base/options.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/own_character.h"
#include "sample_sound.h"
#include "ui/chat_bar.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ChatBar : public WindowTest {
protected:
    WindowInstance* bar = nullptr;
    bool soundOn = false;

    void SetUp() override
    {
        WindowTest::SetUp();
        soundOn = startSampleSound();
        ChatBarShown = 1;
        ChatBarVariant = 0;
        bar = openWindow(WINDOW_CHAT_BAR);
        ASSERT_NE(bar, nullptr);
        onMouseMove(10, 10);
        pass();
    }

    ControlInstance& control(int i) { return bar->controls[i]; }
    int graphic(int i) { return ((const ImageControlData*)control(i).data)->graphic; }
    void hover(int i) { onMouseMove(bar->x + control(i).x + 2, bar->y + control(i).y + 2); }
    // A left (or right) click on control i, then the mouse away.
    void click(int i, bool right = false)
    {
        int x = bar->x + control(i).x + 2, y = bar->y + control(i).y + 2;
        onMouseMove(x, y);
        if (right)
            onRightButtonDown(x, y);
        else
            onLeftButtonDown(x, y);
        pass();
        if (right)
            onRightButtonUp(x, y);
        else
            onLeftButtonUp(x, y);
        onMouseMove(10, 10);
        pass();
    }
    // A left press on control i and its frame; released afterwards.
    void pressOnly(int i)
    {
        int x = bar->x + control(i).x + 2, y = bar->y + control(i).y + 2;
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        pass();
        onLeftButtonUp(x, y);
    }
    int sounds(int number)
    {
        passSoundFrames(6);
        return effectStarts(number);
    }
    // The texts the log queued in the frame, bottom row first.
    std::vector<std::string> logRows(int font)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < TextQueueCount; ++i)
            if (TextQueue[i].run == 3 && TextQueue[i].font == font && TextQueue[i].x == bar->x + 5)
                rows.push_back(TextQueue[i].text);
        return rows;
    }
};

struct WrapCase {
    const char* name;
    int columns, lines, columnStep, lineStep;
    int expectColumns, expectLines;
};

// The steps wrap both ways; the bar's right edge stays where it was.
const WrapCase WrapCases[] = {
    {"widen_at_37_wraps_to_12", 37, 4, 1, 0, 12, 4},
    {"narrow_at_12_wraps_to_37", 12, 4, -1, 0, 37, 4},
    {"widen_in_the_middle", 20, 4, 1, 0, 21, 4},
    {"narrow_in_the_middle", 20, 4, -1, 0, 19, 4},
    {"lines_at_26_wrap_to_4", 12, 26, 0, 1, 12, 4},
    {"lines_at_4_wrap_to_26", 12, 4, 0, -1, 12, 26},
    // A layout file's value out of range wraps as a step past the end does
    //: columns above 37 become 12, below 12 become 37;
    // lines below 4 become 26, above 26 become 4.
    {"layout_file_columns_above_37_wrap_to_12", 99, 0, 0, 0, 12, 26},
    {"layout_file_columns_below_12_wrap_to_37", 0, 30, 0, 0, 37, 4},
    // INT_MIN columns and INT_MAX lines wrap to 37 and 4 in the first
    // layout; the steps then take them to 36 and 5.
    {"layout_file_extremes_wrap_without_overflow", -2147483647 - 1, 2147483647, -1, 1, 36, 5},
};

class ChatBarWraps : public ChatBar, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ChatBarWraps, KeepTheRightEdge)
{
    const WrapCase& c = GetParam();
    ChatColumns = c.columns;
    ChatLines = c.lines;
    pass();
    int right = bar->x + bar->width;
    ChatColumnStep = c.columnStep;
    ChatLineStep = c.lineStep;
    pass();
    EXPECT_EQ(ChatColumns, c.expectColumns);
    EXPECT_EQ(ChatLines, c.expectLines);
    EXPECT_EQ(ChatColumnStep, 0);
    EXPECT_EQ(ChatLineStep, 0);
    EXPECT_EQ(bar->width, c.expectColumns * 12 + 123);
    if (c.columns >= 12 && c.columns <= 37) {
        EXPECT_EQ(bar->x + bar->width, right);
    }
    EXPECT_EQ(bar->dragHandles[0].w, (c.expectColumns + 1) * 12 + 111);
    // The controls hang off the line's width and the log's height.
    int b = (c.expectColumns + 1) * 12;
    EXPECT_EQ(control(16).x, b);
    EXPECT_EQ(control(13).y, -c.expectLines * 12);
    EXPECT_EQ(control(9).height, c.expectLines * 12 - 28);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatBarWraps, ::testing::ValuesIn(WrapCases),
                         [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

TEST_F(ChatBar, WidthAndLinesButtonsRepeatWhileHeld)
{
    ChatColumns = 20;
    pass();
    int x = bar->x + control(3).x + 2, y = bar->y + control(3).y + 2;
    onMouseMove(x, y);
    onLeftButtonDown(x, y);
    pass();
    onLeftButtonUp(x, y);
    pass();
    EXPECT_EQ(ChatColumns, 21) << "the press frame repeats; the next layout applies it";
    onRightButtonDown(x, y);
    pass();
    onRightButtonUp(x, y);
    pass();
    EXPECT_EQ(ChatColumns, 20);
}

TEST_F(ChatBar, SpeakingRangeCyclesBothWaysAndStartsTheMarker)
{
    SpeakingRange = 1;
    std::vector<int> left, right;
    for (int i = 0; i < 5; ++i) {
        click(5);
        left.push_back(SpeakingRange);
    }
    EXPECT_EQ(left, (std::vector<int>{2, 3, 4, 5, 1}));
    for (int i = 0; i < 5; ++i) {
        click(5, true);
        right.push_back(SpeakingRange);
    }
    EXPECT_EQ(right, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(RangeMarkerTimer, CHAT_RANGE_MARKER_FRAMES) << "no own character: nothing counts it down";
    EXPECT_EQ(graphic(5), 245170 + 3);
    hover(5);
    pass();
    EXPECT_EQ(graphic(5), 245169 + 3);
}

TEST_F(ChatBar, SizeAndColourButtonsWrap)
{
    ChatFontSize = 0;
    click(6);
    EXPECT_EQ(ChatFontSize, 2) << "left makes it smaller, 0 wrapping to 2";
    EXPECT_EQ(graphic(6), 245207);
    click(6, true);
    EXPECT_EQ(ChatFontSize, 0);
    ChatColour = 9;
    click(7);
    EXPECT_EQ(ChatColour, 0);
    click(7, true);
    EXPECT_EQ(ChatColour, 9);
    pass();
    EXPECT_EQ(graphic(7), 245192 + 9);
}

TEST_F(ChatBar, ScrollArrowsStopAtTheLimitsWithSound55)
{
    for (int i = 0; i < 3; ++i)
        addChatLogLine("line", 0, 1);
    ASSERT_EQ(ChatLogCount, 3);
    int refusals = soundOn ? sounds(55) : 0;
    for (int i = 0; i < 3; ++i)
        click(13);
    EXPECT_EQ(ChatScrollOffset, 3);
    if (soundOn) {
        EXPECT_EQ(sounds(55), refusals);
    }
    int y3 = control(8).y;
    EXPECT_EQ(y3, control(14).y - 14 - (control(10).height - 14)) << "thumb at the top";
    pressOnly(13);
    EXPECT_EQ(ChatScrollOffset, 3);
    EXPECT_EQ(graphic(11), 243091) << "the stop look in the frame of the refusal";
    if (soundOn) {
        EXPECT_EQ(sounds(55), refusals + 1);
    }
    for (int i = 0; i < 3; ++i)
        click(14);
    EXPECT_EQ(ChatScrollOffset, 0);
    pressOnly(14);
    EXPECT_EQ(ChatScrollOffset, 0);
    EXPECT_EQ(graphic(12), 243094);
    if (soundOn) {
        EXPECT_EQ(sounds(55), refusals + 2);
    }
    EXPECT_EQ(control(8).y, control(14).y - 14) << "thumb at the bottom";
}

TEST_F(ChatBar, WheelOverTheLogScrollsOnlyWhileTheBarIsInFront)
{
    for (int i = 0; i < 10; ++i)
        addChatLogLine("line", 0, 1);
    onMouseMove(bar->x + 20, bar->y - 20);
    MouseState.wheel = -2 * 120;
    pass();
    EXPECT_EQ(ChatScrollOffset, 2) << "rolled away from the player: older lines";
    MouseState.wheel = 120;
    pass();
    EXPECT_EQ(ChatScrollOffset, 1);
    // Another window in front: the wheel is left to it.
    ASSERT_NE(openWindow(WINDOW_ITEM_WINDOW), nullptr);
    pass();
    onMouseMove(bar->x + 20, bar->y - 20);
    MouseState.wheel = -120;
    pass();
    EXPECT_EQ(ChatScrollOffset, 1);
}

TEST_F(ChatBar, LogShowsTheLineScrolledBackThroughTheRing)
{
    char text[32];
    for (int i = 0; i < 600; ++i) {
        snprintf(text, sizeof text, "line %d", i);
        addChatLogLine(text, 0, 1);
    }
    ASSERT_EQ(ChatLogCount, 512);
    ChatScrollOffset = 100;
    pass();
    std::vector<std::string> rows = logRows(1);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "line 499");
    EXPECT_EQ(rows.size(), 3u) << "4 lines of 12 pixels hold three rows of font 1 (14 pixels)";
    // Back past the count: the offset stays at the count.
    ChatScrollOffset = 512;
    click(13);
    EXPECT_EQ(ChatScrollOffset, 512);
    pass();
}

TEST_F(ChatBar, LongDoubleByteLineWrapsIntoWholeCharactersWithinTheHeight)
{
    // 145 double-byte characters, 290 bytes, in font 2 (21 pixels a
    // character) at 12 columns: rows of 228 pixels take 11 characters.
    std::string text;
    for (int i = 0; i < 145; ++i) {
        text += (char)0xA4;
        text += (char)(0x40 + i % 60);
    }
    addChatLogLine(text.c_str(), 2, 2);
    ChatColumns = 12;
    ChatLines = 26;
    pass();
    std::vector<std::string> rows = logRows(2);
    ASSERT_EQ(rows.size(), 14u) << "145 characters in rows of 11";
    std::string joined;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        EXPECT_EQ(it->size() % 2, 0u) << "no character split";
        EXPECT_LE(it->size(), 22u);
        joined += *it;
    }
    EXPECT_EQ(joined, text);
    // Four lines leave room for two rows: the last two.
    ChatLines = 4;
    pass();
    rows = logRows(2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], text.substr(13 * 22));
}

TEST_F(ChatBar, ChatLineSitsInTheBarAndItsViewFollowsTheCaret)
{
    EXPECT_EQ(FocusedTextBox, &ChatLineBox);
    ASSERT_NE(FocusedTextField, nullptr);
    EXPECT_EQ(ChatLineBox.x, bar->x + 8);
    EXPECT_EQ(ChatLineBox.y, bar->y + 5);
    ChatColumns = 12;
    insertTextInputString("abcdefghijklmnopqrstuvwxyz0123456789");
    pass();
    int shown = getTextWidth(ChatLineBox.text + ChatLineBox.scrollOffset, ChatLineBox.font);
    EXPECT_GT(ChatLineBox.scrollOffset, 0);
    EXPECT_LE(getTextPrefixWidth(ChatLineBox.text + ChatLineBox.scrollOffset, ChatLineBox.font,
                                 ChatLineBox.caret - ChatLineBox.scrollOffset),
              144);
    EXPECT_LE(shown, 144 + 7);
    EXPECT_GE(ChatLineBox.caretX, bar->x + 8);
    EXPECT_LE(ChatLineBox.caretX, bar->x + 8 + 144);
    EXPECT_EQ(ChatLineBox.caretY, bar->y + 5) << "the caret sits in the bar";
    for (int i = 0; i < 40; ++i)
        moveCaretLeft();
    pass();
    EXPECT_EQ(ChatLineBox.scrollOffset, 0);
    // The bar dragged: the line follows.
    bar->x -= 30;
    pass();
    EXPECT_EQ(ChatLineBox.x, bar->x + 8);
}

TEST_F(ChatBar, RangeMarkerFallsOncePerControlDrawingPass)
{
    Action* own = GetAction(10, 0);
    ASSERT_NE(own, nullptr);
    own->x = 320;
    own->y = 240;
    ownCharacterAction = own;
    ASSERT_NE(openWindow(WINDOW_BOTTOM_BAR), nullptr);
    pass();
    SpeakingRange = 2;
    RangeMarkerTimer = 180;
    pass();
    EXPECT_EQ(RangeMarkerTimer, 178) << "two windows drew their controls";
    int markers = 0;
    for (int i = 0; i < DisplayQueue.count; ++i)
        if (DisplayQueue.keys[i].layer == 100 && DisplayQueue.entries[DisplayQueue.keys[i].entry].graphic == 3)
            ++markers;
    EXPECT_EQ(markers, 2 * 25);
    ownCharacterAction = nullptr;
    KillAction(own);
}

TEST_F(ChatBar, HiddenBarDrawsNothingAndDoesNotReactButStaysOpen)
{
    ChatBarShown = 0;
    SpeakingRange = 3;
    click(5);
    EXPECT_EQ(SpeakingRange, 3);
    pass();
    EXPECT_EQ(TextQueueCount, 0);
    EXPECT_EQ(DisplayQueue.count, 0);
    EXPECT_EQ(findOpenWindow(WINDOW_CHAT_BAR), bar);
}

TEST_F(ChatBar, FocusGoesBackOnlyToTheOpenVariant)
{
    setTextInputFocus(nullptr);
    TextFieldControlData* before = FocusedTextField;
    ChatBarVariant = 1;
    EXPECT_EQ(focusChatLine(), 0);
    EXPECT_EQ(FocusedTextBox, nullptr);
    EXPECT_EQ(FocusedTextField, before);
    ChatBarVariant = 7;
    EXPECT_EQ(focusChatLine(), 0);
    ChatBarVariant = 0;
    EXPECT_EQ(focusChatLine(), 1);
    EXPECT_EQ(FocusedTextBox, &ChatLineBox);
    // The hot key's switch to the minimal bar moves the line there.
    switchChatBarVariant();
    pass();
    EXPECT_EQ(ChatBarVariant, 1);
    EXPECT_EQ(findOpenWindow(WINDOW_CHAT_BAR), nullptr);
    WindowInstance* minimal = findOpenWindow(WINDOW_CHAT_BAR_MINIMAL);
    ASSERT_NE(minimal, nullptr);
    EXPECT_EQ(FocusedTextBox, &ChatLineBox);
    EXPECT_EQ(ChatLineBox.x, minimal->x + 8);
}

TEST_F(ChatBar, ClosingTheFocusedBarLeavesNoFieldFocused)
{
    ASSERT_NE(FocusedTextField, nullptr);
    closeAllWindows();
    EXPECT_EQ(FocusedTextField, nullptr) << "the freed field is not kept as the focused one";
}

} // namespace
