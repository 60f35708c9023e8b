// Window controls: the event bits each control gets in every drag state,
// the default drawing of the kinds, the scroll bar, the number pad, colour
// codes, names and line wrapping.
#include "window_test_table.h"

#include "base/key_states.h"
#include "gfx/text_queue.h"
#include "gfx/text_wrap.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/digit_text.h"
#include "ui/drag_drop.h"
#include "ui/name_check.h"
#include "ui/number_pad.h"
#include "ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Log = std::vector<std::string>;

class Controls : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
    }
};

// Two overlapping areas over the window (20, 20, 200, 200) and a third,
// inactive one (active 2).
const ControlDef AreaControls[] = {
    {CONTROL_AREA, 0, 0, 100, 100, 1, nullptr, logHandler},
    {CONTROL_AREA, 50, 50, 100, 100, 1, nullptr, logHandler},
    {CONTROL_AREA, 0, 0, 200, 200, 2, nullptr, logHandler},
};

// The window stands at (20, 20), so the mouse at (100, 100) is at (80, 80) inside it, where the
// first two areas overlap. The handlers run in table order, and 0x40b is the repeat bit 0x400 with
// the over, press and held bits. When control 0 returns 1, control 1 is still called but gets 0x0.
// The third control, with active 2, appears in no expected log.
TEST_F(Controls, EventBitsInEveryDragState)
{
    installTestTable(AreaControls, 3);
    struct Case {
        const char* name;
        int dragState;          // set before the pass (3: placed, delivered in the pass)
        int sourceControl;      // of a drag from window 8
        int dropX, dropY;
        int mouseX, mouseY;
        int leftPress;
        int result0;            // what control 0's handler returns
        Log expected;
    };
    // A press also arms the button's repeat (0x400) in its frame.
    const Case cases[] = {
        {"idle, over both, the first does not take the mouse", DRAG_IDLE, -1, 0, 0, 100, 100, 1, 0,
         {"h8.0:0x40b", "h8.1:0x40b"}},
        {"idle, over both, the first takes the mouse", DRAG_IDLE, -1, 0, 0, 100, 100, 1, 1,
         {"h8.0:0x40b", "h8.1:0x0"}},
        {"idle, mouse elsewhere: handlers still run every frame", DRAG_IDLE, -1, 0, 0, 600, 10, 1, 1,
         {"h8.0:0x0", "h8.1:0x0"}},
        {"dragging from control 0: it sees the buttons, the other only the drag", DRAG_DRAGGING, 0, 0, 0, 100, 100,
         1, 0, {"h8.0:0x42a", "h8.1:0x20"}},
        {"a drop delivered at a point inside control 1 only", DRAG_DROP_PLACED, 1, 150, 150, 100, 100, 0, 0,
         {"h8.0:0x20", "h8.1:0x60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releaseWindows();
        ASSERT_NE(openWindow(TW_CONTROLS), nullptr);
        // The state is written directly instead of through startDrag, so a case can begin at a
        // chosen stage with a chosen source control. In the last case the mouse is over both
        // areas, but the drop point (150, 150) is (130, 130) in the window: past control 0, which
        // ends at 100, and inside control 1, which spans 50 to 150. Only control 1 gets 0x40, so a
        // drop is matched by its own point and not by the mouse.
        DragDropState = {c.dragState != DRAG_IDLE ? 1 : 0, 0, nullptr, (int16_t)c.dropX, (int16_t)c.dropY,
                         c.sourceControl >= 0 ? TW_CONTROLS : 0, c.sourceControl, c.dragState};
        HandlerResult[0] = c.result0;
        // Forgets the buttons of the case before; a press left over would add bits to the cases
        // that expect none.
        resetMouseState();
        MouseTakenByWindow = 0;
        if (c.leftPress)
            press(c.mouseX, c.mouseY);
        else
            moveTo(c.mouseX, c.mouseY);
        WindowLog.clear();
        pass();
        Log handlers;
        // The log also holds lines of the windows themselves, such as "u8:1" and "d8:0"; only the
        // control handlers' lines are compared.
        for (const std::string& line : WindowLog)
            if (line[0] == 'h')
                handlers.push_back(line);
        EXPECT_EQ(handlers, c.expected);
        clearDrag();
    }
}

// DragOverField is what tells the map from a window during a drag. The point (210, 210) lies in
// both windows and gives 0, while (600, 20) lies in neither and gives 1. The hover layer is 212 in
// both places, so it can't be used to tell them apart.
TEST_F(Controls, AWindowInFrontThatTookTheMouseHidesTheDragFromControlsBehind)
{
    installTestTable(AreaControls, 3);
    openWindow(TW_CONTROLS);
    openWindow(TW_OVERLAY);   // layer 3, (200, 200, 50, 50), in front
    pass();
    ASSERT_EQ(startDrag(5, 9, nullptr), 1);
    moveTo(210, 210);   // inside the overlay, outside the areas
    WindowLog.clear();
    pass();
    EXPECT_EQ(MouseState.hoverLayer, 212);
    EXPECT_EQ(DragOverField, 0) << "a window is under the dragged thing";
    moveTo(100, 100);
    WindowLog.clear();
    pass();
    // Window 7 is in front and is run before window 8. The mouse is now outside window 7, so both
    // areas of window 8 see the drag bit 0x20 again.
    EXPECT_EQ(WindowLog, (Log{"u7:1", "d7:1", "u8:1", "h8.0:0x20", "h8.1:0x20", "d8:0"}));
    moveTo(600, 20);
    pass();
    EXPECT_EQ(DragOverField, 1) << "dragged over the map";
    EXPECT_EQ(MouseState.hoverLayer, 212);
}

// Control positions are relative to the window at (20, 20): the image at (10, 10) is drawn at (30,
// 30) and the text at (10, 80) at (30, 100). The tracker stores the mouse relative to its own
// corner, so (25, 30) on the screen becomes (5, 10). The last control repeats the first image with
// active 2, which is why exactly one entry of that graphic may appear.
TEST_F(Controls, DefaultDrawingOfEveryKindAndNoneForInactiveControls)
{
    static const ImageControlData image = {245300, 0, 0, 0, 0, -1};
    static const ImageControlData cut = {245301, 4, 6, 20, 10, -1};
    static const TextControlDef text = {2, 0, BIG5("文字"), 0};
    static const TextControlDef korean = {3, 0, CP949("한국"), CP_949};
    static const DigitTextControlData digits = {"12:3", 4, 1, 0};
    static const TrackerControlDef tracker = {0};
    const ControlDef controls[] = {
        {CONTROL_IMAGE, 10, 10, 74, 54, 1, &image, nullptr},
        {CONTROL_IMAGE, 90, 10, 20, 10, 1, &cut, nullptr},
        {CONTROL_TEXT, 10, 80, 0, 0, 1, &text, nullptr},
        {CONTROL_TEXT, 10, 100, 0, 0, 1, &korean, nullptr},
        {CONTROL_DIGIT_TEXT, 10, 120, 0, 0, 1, &digits, nullptr},
        {CONTROL_TRACKER, 0, 0, 50, 50, 1, &tracker, nullptr},
        {CONTROL_IMAGE, 10, 150, 74, 54, 2, &image, nullptr},
    };
    installTestTable(controls, 7);
    WindowInstance* w = openWindow(TW_CONTROLS);
    ASSERT_NE(w, nullptr);
    moveTo(25, 30);
    pass();
    std::vector<const DisplayEntry*> frames = entriesOf(245300);
    ASSERT_EQ(frames.size(), 1u) << "the inactive copy draws nothing";
    EXPECT_EQ(frames[0]->x, 30);
    EXPECT_EQ(frames[0]->y, 30);
    EXPECT_EQ(layerOfEntry(frames[0]), 223);
    ASSERT_EQ(countOf(245301), 1);
    EXPECT_EQ(entriesOf(245301)[0]->params.srcWidth, 20);
    EXPECT_EQ(countOf(digitGraphic(1, 4, 1)), 1);
    EXPECT_EQ(countOf(digitSymbolGraphic(1, 4, 2)), 1);
    std::vector<QueuedText> texts = queuedTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "文字");
    EXPECT_EQ(texts[0].x, 30);
    EXPECT_EQ(texts[0].y, 100);
    EXPECT_EQ(texts[1].text, "한국") << "the copy keeps the code page it was given";
    EXPECT_EQ(((TrackerControlData*)w->controls[5].data)->mouseX, 5);
    EXPECT_EQ(((TrackerControlData*)w->controls[5].data)->mouseY, 10);

    // A long text is cut to 255 bytes without splitting a character.
    std::string longText = "a";
    // One byte and 200 two-byte characters make 401 bytes. The cut keeps "a" and 127 characters, 1
    // + 254 = 255 bytes. With "b" in front, 126 characters end at 254 and the next would end at
    // 256, so it is dropped whole.
    for (int i = 0; i < 200; ++i)
        longText += BIG5("字");
    setControlText(&w->controls[2], longText.c_str(), 0);
    // Fetched once and read again after the second setControlText, so the check relies on the
    // control rewriting its text in the same storage.
    const char* copy = ((TextControlData*)w->controls[2].data)->text;
    EXPECT_EQ(strlen(copy), 255u);
    setControlText(&w->controls[2], ("b" + longText).c_str(), 0);
    EXPECT_EQ(strlen(copy), 254u) << "the last character would have been split";
    EXPECT_EQ(((TextControlData*)w->controls[2].data)->codePage, CP_BIG5);
}

// A window with a scroll bar: the thumb (10 high) over a track 110 high.
class ScrollBar : public WindowTest {
protected:
    // The tables are static because the tests use the window after SetUp has returned, and the
    // definitions point at one another. Control 0 is the thumb and control 1 the track. The scroll
    // functions are handed only the track, so this order matters to the pairing the tests rely on.
    void SetUp() override
    {
        WindowTest::SetUp();
        static const ImageControlData thumbImage = {0, 0, 0, 0, 0, -1};
        static const TrackerControlDef trackState = {0};
        static const ControlDef controls[] = {
            {CONTROL_IMAGE, 100, 20, 12, 10, 1, &thumbImage, nullptr},
            {CONTROL_TRACKER, 100, 20, 12, 110, 1, &trackState, trackScrollThumb},
        };
        installTestTable(controls, 2);
        w = openWindow(TW_CONTROLS);
        ASSERT_NE(w, nullptr);
        // Set by hand because the first test calls the scroll functions directly, outside a window
        // pass. The test that runs whole passes clears it again before it starts.
        CurrentWindow = w;
        track = &w->controls[1];
        thumb = &w->controls[0];
    }
    // For a scroll bar the tracker's mouseY holds the thumb's distance from the top of the track,
    // from 0 to 100 here: the track's 110 less the thumb's 10.
    int offset() { return ((TrackerControlData*)track->data)->mouseY; }
    WindowInstance* w = nullptr;
    ControlInstance* track = nullptr;
    ControlInstance* thumb = nullptr;
};

// With 100 pixels of travel and a range of 10, one step is 10 pixels, so value 3 puts the thumb at
// 30. Reading back rounds: 34 pixels is still 3 and 35 is 4. A range of 0 reads as 0.
TEST_F(ScrollBar, ValuesThumbPositionsAndTheWheel)
{
    setScrollValue(track, 10, 3);
    EXPECT_EQ(thumb->y - track->y, 30);
    EXPECT_EQ(getScrollValue(track, 10), 3);
    ((TrackerControlData*)track->data)->mouseY = 34;
    EXPECT_EQ(getScrollValue(track, 10), 3);
    ((TrackerControlData*)track->data)->mouseY = 35;
    EXPECT_EQ(getScrollValue(track, 10), 4) << "rounded to the nearest step";
    EXPECT_EQ(getScrollValue(track, 0), 0);

    struct Wheel {
        int value, range, wheel;
        int expected, thumbOffset;
    };
    // One wheel notch is 120 and a positive turn raises the value: -240 takes 5 to 3. Half a notch
    // leaves the value at 5 but moves the thumb from 50 to 45, so part turns aren't lost. From 9,
    // a turn of 600 would reach 14 and is held at 10. SCROLL_MOVED is expected in each case, even
    // when the value stays the same.
    const Wheel wheels[] = {
        {5, 10, -240, 3, 30},
        {5, 10, -60, 5, 45},    // no step, half a step of thumb
        {5, 10, 120, 6, 60},
        {1, 10, -360, 0, 0},    // stops at the top
        {9, 10, 600, 10, 100},  // and at the bottom
        {0, 0, 120, 0, 0},      // nothing to scroll
    };
    for (const Wheel& c : wheels) {
        SCOPED_TRACE(c.wheel);
        setScrollValue(track, c.range, c.value);
        EXPECT_EQ(scrollByWheel(track, c.value, c.range, c.wheel), c.expected);
        EXPECT_EQ(offset(), c.thumbOffset);
        EXPECT_TRUE(((TrackerControlData*)track->data)->state & SCROLL_MOVED);
    }
}

// The thumb is centred on the mouse: screen y 100 less half the thumb (5) and the track's top (40)
// gives offset 55, and thumb->y is 75 because it counts from the window. At 145 the offset is 100,
// the full travel, and at 60 it is 15. After the release a further move must leave 15 alone.
TEST_F(ScrollBar, TheThumbFollowsTheMouseWhileTheLeftButtonIsHeldOverTheTrack)
{
    CurrentWindow = nullptr;
    press(125, 100);   // the window's track spans y 40..149 on the screen
    pass();
    EXPECT_EQ(thumb->y, 100 - 5 - 20);
    EXPECT_EQ(offset(), 55);
    onMouseMove(125, 145);
    pass();
    EXPECT_EQ(offset(), 100) << "clamped to the track's end";
    onMouseMove(125, 60);
    pass();
    EXPECT_EQ(offset(), 15);
    onLeftButtonUp(125, 60);
    pass();
    onMouseMove(125, 100);
    pass();
    EXPECT_EQ(offset(), 15) << "released: the thumb stays";
    EXPECT_EQ(((TrackerControlData*)track->data)->state, 0);
}

// The number being typed lives in the control's value between calls, and runNumberPad returns what
// the last call did: 1 for a pad key other than OK, 3 for an accepted OK and 0 when OK is refused
// or Backspace is used.
TEST_F(Controls, NumberPadKeysLimitsAndTheKeyboard)
{
    static const ControlDef pad[] = {{CONTROL_AREA, 10, 10, 100, 80, 1, nullptr, nullptr}};
    installTestTable(pad, 1);
    WindowInstance* w = openWindow(TW_CONTROLS);
    ASSERT_NE(w, nullptr);
    // The pad's corner on the screen is (30, 30); key k of 1-9 is hit at
    // (30 + 24c + 10, 30 + 47 - 20r), 0 at (40, 97), OK at (88, 97), divide,
    // maximum and clear at (117, 57 + 20i).
    auto keyPoint = [](int key, int* x, int* y) {
        // The digit rows run upwards, as on a keyboard's number pad: 1 is at (40, 77), 7 at (40,
        // 37) and 9 at (88, 37).
        if (key >= 1 && key <= 9) {
            *x = 40 + 24 * ((key - 1) % 3);
            *y = 77 - 20 * ((key - 1) / 3);
        } else if (key == 0) {
            *x = 40;
            *y = 97;
        } else if (key == 13) {
            *x = 88;
            *y = 97;
        } else {
            *x = 117;
            *y = 57 + 20 * (key - 10);
        }
    };
    struct Case {
        int maximum, value;
        std::vector<int> keys;   // 0-9, 10 divide, 11 maximum, 12 clear, 13 OK, -1 Backspace
        int options;
        int expected;
        int lastResult;
    };
    // A digit is appended and the result held to the maximum: 60 and 9 make 609, which becomes
    // 500. With a maximum of 2000000000 the tenth 9 would make 9999999999, more than 32 bits hold,
    // and must still end at the maximum, while 199999999 and 9 make 1999999999, which fits and is
    // kept. OK at value 0 needs NUMBER_PAD_OK_ALWAYS. Backspace works with no option set, unlike
    // the typed digits further down.
    const Case cases[] = {
        {500, 60, {9}, 0, 500, 1},
        {500, 499, {-1}, 0, 49, 0},
        {500, 0, {13}, 0, 0, 0},
        {500, 0, {13}, NUMBER_PAD_OK_ALWAYS, 0, 3},
        {500, 7, {13}, 0, 7, 3},
        {999999999, 0, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 0, 999999999, 1},
        {2000000000, 0, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 0, 2000000000, 1},
        {2000000000, 199999999, {9}, 0, 1999999999, 1},
        {500, 123, {10, 11}, 0, 500, 1},
        {500, 123, {12}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        w->controls[0].value = c.value;
        int result = -1;
        for (int key : c.keys) {
            // Each key must arrive as a new press, so the mouse and key events of the key before
            // are cleared first.
            resetMouseState();
            clearKeyEvents();
            unsigned bits = 0;
            if (key < 0) {
                KeyStateTable[VK_BACK] = KEY_PRESSED | KEY_HELD;
            } else {
                int x, y;
                keyPoint(key, &x, &y);
                press(x, y);
                // The pad is called directly and not through a window pass, so the event bits a
                // control would get for this click are made up here.
                bits = CONTROL_OVER | CONTROL_LEFT_PRESS | CONTROL_LEFT_HELD;
            }
            // Overwritten by every key, so the result compared below is that of the last one.
            frame([&] { result = runNumberPad(w, 0, bits, c.maximum, 223, nullptr, c.options, -1); });
            KeyStateTable[VK_BACK] = 0;
        }
        EXPECT_EQ(w->controls[0].value, c.expected);
        EXPECT_EQ(result, c.lastResult);
    }

    // Typed digits with the keyboard option; OK drawn pressed at 0.
    w->controls[0].value = 0;
    resetMouseState();
    frame([&] { runNumberPad(w, 0, 0, 500, 223, nullptr, 0, -1); });
    EXPECT_EQ(countOf(243210), 1) << "OK shows pressed while the value is 0";
    // The same kind of key press counts only when the option is passed: '4' turns 0 into 4, and
    // the number pad's 2 in the next call, made without the option, must not turn it into 42.
    KeyStateTable[(int)'4'] = KEY_PRESSED | KEY_HELD;
    frame([&] { EXPECT_EQ(runNumberPad(w, 0, 0, 500, 223, nullptr, NUMBER_PAD_KEYBOARD, -1), 1); });
    KeyStateTable[VK_NUMPAD0 + 2] = KEY_PRESSED | KEY_HELD;
    frame([&] { EXPECT_EQ(runNumberPad(w, 0, 0, 500, 223, nullptr, 0, -1), 0); });
    EXPECT_EQ(w->controls[0].value, 4) << "without the option keys do nothing";
    EXPECT_EQ(countOf(243170 + 3 * 5), 1) << "every key is drawn";
}

// In "ab $4123$$" the "$4" ends the first piece and switches to colour 4, and "$$" stands for one
// '$', giving "ab " in colour 2 and "123$" in colour 4. The queue isn't cleared between the calls,
// so the expected counts add up: 2, 3, 4.
TEST(ColourText, CodesSwitchAndCarryTheColour)
{
    clearTextQueue();
    clearTextRuns();
    // With 0 carried, the colour argument 2 applies to the first piece. Once 4 is carried it wins
    // over that argument, as the "cd" call shows.
    CarriedTextColour = 0;
    drawColourText(10, 20, 3, 0, 2, "ab $4123$$", 0, 0);
    ASSERT_EQ(TextQueueCount, 2);
    EXPECT_STREQ(TextQueue[0].text, "ab ");
    EXPECT_EQ(TextQueue[0].colour, 2);
    EXPECT_STREQ(TextQueue[1].text, "123$");
    EXPECT_EQ(TextQueue[1].colour, 4);
    EXPECT_GT(TextQueue[1].x, 10);
    EXPECT_EQ(CarriedTextColour, 4);
    // The colour carries into the next call's text without codes.
    drawColourText(10, 40, 3, 0, 2, "cd", 0, 0);
    ASSERT_EQ(TextQueueCount, 3);
    EXPECT_EQ(TextQueue[2].colour, 4);
    drawColourText(10, 60, 3, 0, 2, "e$", 0, 0);
    ASSERT_EQ(TextQueueCount, 4);
    EXPECT_STREQ(TextQueue[3].text, "e") << "a '$' that ends the text ends it";
}

// A space is refused only when nothing but blanks is there, so "a b" passes. Separators have to be
// looked for character by character: a plain byte search would find 0x7C in the last name and
// refuse it.
TEST(NameCheck, RefusesSeparatorsAndBlankNames)
{
    struct Case {
        const char* text;
        int valid;
    } cases[] = {
        {"", 0}, {"a|b", 0}, {"a,b", 0}, {"a\\b", 0}, {"   ", 0}, {"\x81\x40 \x81\x40", 0},
        {"a b", 1}, {BIG5("名字"), 1}, {"\xA4\x7C", 1},   // a '|' as a second byte is part of a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidName(c.text), c.valid) << c.text;
}

// 1 when the line ends inside a two-byte character or a "$" code.
bool endsSplit(const std::string& line)
{
    // The walk has to start at the front, since a high byte alone doesn't tell whether it begins
    // or ends a character. Codes count as pairs too: "a$" is split, "a$1" and "$$" are not.
    size_t i = 0;
    while (i < line.size()) {
        unsigned char c = (unsigned char)line[i];
        if (c == '$' || c >= 0x80) {
            if (i + 1 >= line.size())
                return true;
            i += 2;
        } else {
            ++i;
        }
    }
    return false;
}

TEST(TextWrap, LinesJoinBackIntoTheTextUnsplitAndNeverOverrunTheBuffer)
{
    // Every line of every width, with guard bytes after the buffer: no line
    // ends inside a character or a code, and the lines joined give the text
    // back without its line ends, so nothing was lost or doubled.
    const std::string texts[] = {
        std::string(BIG5("一二三")) + "ab$1cd$$e" + std::string(BIG5("四")) + "\nfg" + std::string(BIG5("五六")),
        "$$$$$$$$$$$$",
        std::string("x") + BIG5("一") + "y$2" + BIG5("二"),
        "$1$2$3$4$5$6$7$8$9$0abcdefgh",
    };
    enum { SIZE = 64, GUARD = 4 };
    for (const std::string& text : texts) {
        for (int width = 1; width <= 12; ++width) {
            std::string joined;
            // The longest text has 28 bytes, so 40 lines are enough even with one byte a line.
            // Line numbers past the end must also return 1 and give an empty string, or the joined
            // text would not match.
            for (int line = 0; line < 40; ++line) {
                char buffer[SIZE + GUARD];
                // The fill makes a write into the four guard bytes visible. It also leaves no zero
                // in the buffer, so the terminator that the string operations below need has to
                // come from getWrappedLine.
                memset(buffer, 0x5A, sizeof buffer);
                ASSERT_EQ(getWrappedLine(buffer, SIZE, text.c_str(), line, width), 1);
                for (int g = SIZE; g < SIZE + GUARD; ++g)
                    ASSERT_EQ((unsigned char)buffer[g], 0x5A) << "written past the buffer";
                EXPECT_FALSE(endsSplit(buffer)) << text << " width " << width << " line " << line;
                joined += buffer;
            }
            std::string expected;
            for (char ch : text)
                if (ch != '\n')
                    expected += ch;
            EXPECT_EQ(joined, expected) << "width " << width;
        }
    }
}

} // namespace
