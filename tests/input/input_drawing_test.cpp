// What the input code queues for drawing: the composition at the caret with
// its target clause and candidate column, and the blinking caret.
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/text_input.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Box {
    int x1, y1, x2, y2, layer, colour, style;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ") layer " << b.layer << " colour "
              << b.colour << " style " << b.style;
}

int layerOf(int entry)
{
    for (int k = 0; k < DisplayQueue.count; ++k)
        if (DisplayQueue.keys[k].entry == entry)
            return DisplayQueue.keys[k].layer;
    return -1;
}

std::vector<Box> queuedBoxes()
{
    std::vector<Box> out;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind != DISPLAY_BOX)
            continue;
        uint32_t g = (uint32_t)e.graphic;
        int style = (g & 0x20000000u) ? 0 : (g & 0x10000000u) ? 1 : 2;
        out.push_back({e.x >> 16, e.y >> 16, (int16_t)(e.x & 0xFFFF), (int16_t)(e.y & 0xFFFF), layerOf(i),
                       (int)(g & 0xFFFF), style});
    }
    return out;
}

struct Text {
    int x, y, run, font, colour;
    std::string text;
    bool operator==(const Text&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Text& t)
{
    return os << "\"" << t.text << "\" at " << t.x << "," << t.y << " run " << t.run << " font " << t.font
              << " colour " << t.colour;
}

std::vector<Text> queuedTexts()
{
    std::vector<Text> out;
    for (int i = 0; i < TextQueueCount; ++i) {
        const TextEntry& t = TextQueue[i];
        out.push_back({t.x, t.y, t.run, t.font, t.colour & 0x7F, t.text});
    }
    return out;
}

void newFrame()
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
}

const std::string CARET = "\xA1\x55";   // ｜

class Drawing : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        newFrame();
        initIme();
        // Font 0: 9 pixels a single byte, 18 a double-byte character, lines of 18.
        initTextInputBox(&box, 100, 50, 2, 0, 3, nullptr, 1, 40, 0, 0);
        setTextInputFocus(&box);
        box.caretX = 100;
        box.caretY = 50;
    }
    void TearDown() override
    {
        setTextInputFocus(nullptr);
        ClientTest::TearDown();
    }
    void compose(const char* text, const char* attrs, int cursor)
    {
        snprintf(CompositionString, sizeof CompositionString, "%s", text);
        memcpy(CompositionAttr, attrs, strlen(text));
        CompositionCursor = cursor;
    }
    TextInputBox box = {};
};

// The composition over a filled box, its target clause over another; a
// window box (run 2) keeps both boxes under the composition's text, which
// run 3 draws on layer 223.
TEST_F(Drawing, TheCompositionAtTheCaret)
{
    // a 中 b 文: input, converted, target, target
    compose("a\xA4\xA4" "b\xA4\xE5", "\x02\x02\x02\x01\x01\x01", 0);
    drawImeComposition();
    EXPECT_EQ(queuedTexts(), (std::vector<Text>{{100, 50, 3, 0, 0, "a\xA4\xA4" "b\xA4\xE5"}}));
    EXPECT_EQ(queuedBoxes(), (std::vector<Box>{{99, 49, 154, 68, 221, 1, 1}, {126, 49, 154, 68, 222, 252, 1}}));

    // A screen box (run 0): the composition as run 1 on 212, boxes on 210
    // and 211; the clause ends at the next converted byte.
    newFrame();
    box.run = 0;
    compose("\xA4\xA4" "ab", "\x01\x01\x02\x02", 0);
    drawImeComposition();
    EXPECT_EQ(queuedTexts(), (std::vector<Text>{{100, 50, 1, 0, 0, "\xA4\xA4" "ab"}}));
    EXPECT_EQ(queuedBoxes(), (std::vector<Box>{{99, 49, 136, 68, 210, 1, 1}, {99, 49, 118, 68, 211, 252, 1}}));

    // Still being typed: no clause.
    newFrame();
    compose("ab", "\x00\x00", 2);
    drawImeComposition();
    EXPECT_EQ(queuedBoxes().size(), 1u);
}

TEST_F(Drawing, NothingWithoutACompositionAFocusOrAnInputMethod)
{
    drawImeComposition();
    compose("ab", "\x00\x00", 2);
    setTextInputFocus(nullptr);
    drawImeComposition();
    setTextInputFocus(&box);
    endIme();
    drawImeComposition();
    EXPECT_EQ(TextQueueCount, 0);
    EXPECT_EQ(DisplayQueue.count, 0);
    EXPECT_STREQ(CompositionString, "ab") << "kept in memory";
}

// The candidate column, earlier candidates above the composition and later
// ones below, the selected one being the composition itself.
TEST_F(Drawing, TheCandidateColumn)
{
    box.run = 0;
    compose("x\xA4\xA4", "\x02\x01\x01", 0);
    ImeCandidateCount = 3;
    ImeCandidateSelection = 1;
    snprintf(ImeCandidates[0], IME_CANDIDATE_SIZE, "%s", "\xA4\x40");
    snprintf(ImeCandidates[1], IME_CANDIDATE_SIZE, "%s", "\xA4\xA4");
    snprintf(ImeCandidates[2], IME_CANDIDATE_SIZE, "%s", "\xA4\x47\xA4\x47");
    drawImeComposition();
    std::vector<Text> texts = queuedTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], (Text{109, 32, 4, 0, 0, "\xA4\x40"}));
    EXPECT_EQ(texts[2], (Text{109, 68, 4, 0, 0, "\xA4\x47\xA4\x47"}));
    std::vector<Box> boxes = queuedBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[2], (Box{108, 31, 127, 50, 217, 0, 1}));
    EXPECT_EQ(boxes[3], (Box{108, 67, 145, 86, 217, 0, 1}));
}

// The caret shows for 20 frames and hides for 20, half a double-byte cell
// left of the caret position; within a composition still being typed it
// stands at the composition's cursor; while converting there is none.
TEST_F(Drawing, TheCaretBlinks)
{
    CaretBlink = 0;
    int shown = 0;
    for (int frame = 0; frame < 80; ++frame) {
        newFrame();
        drawTextCaret();
        shown += TextQueueCount;
        if (frame == 20) {
            EXPECT_EQ(queuedTexts(), (std::vector<Text>{{91, 50, 3, 0, 3, CARET}}));
        }
    }
    EXPECT_EQ(shown, 40);

    CaretBlink = CARET_SHOW_FRAMES;
    newFrame();
    compose("ab\xA4\xA4", "\x00\x00\x00\x00", 2);
    drawTextCaret();
    EXPECT_EQ(queuedTexts(), (std::vector<Text>{{109, 50, 3, 0, 3, CARET}}));
    CaretBlink = CARET_SHOW_FRAMES;
    newFrame();
    compose("\xA4\xA4", "\x01\x01", 2);
    drawTextCaret();
    EXPECT_EQ(TextQueueCount, 0) << "no caret while converting";
}

TEST_F(Drawing, NoCaretInTheChatLineWhileChatInputIsOff)
{
    setTextInputFocus(&ChatLineBox);
    CaretBlink = CARET_SHOW_FRAMES;
    ChatBarShown = 0;
    drawTextCaret();
    EXPECT_EQ(TextQueueCount, 0);
    ChatBarShown = 1;
    CaretBlink = CARET_SHOW_FRAMES;
    drawTextCaret();
    EXPECT_EQ(TextQueueCount, 1);
}

} // namespace
