// Sprite, text and login buttons: their flag bits and how they are drawn,
// and the mouse-in-rectangle test.
#include "login_fixture.h"

#include "input/mouse.h"
#include "login/login_button.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"

#include <gtest/gtest.h>

namespace {

// Runs the login set-up first and then loads edition 4, for the flag tests and the drawing tests
// alike.
class Buttons : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
    }
};

// The hit rectangle starts at (50, 60) and is 40 by 20, so it covers x 50 to 89 and y 60 to 79.
// The leading (100, 100) is separate from it and takes no part in the hit test.
const SpriteButton Sprite = {100, 100, 50, 60, 40, 20, 243048, 243050};

// The mouse state of one frame, with buttons held, events and repeats kept apart, and the flag
// bits expected from it.
struct FlagCase {
    const char* name;
    int x, y;
    int down, events, repeat;
    int flags;
};

// GoogleTest finds this by overload and prints the name instead of the raw bytes of the row.
void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << c.name;
}

// Bit 0x40 means the mouse is over the button, and the other bits come only with it: the first row
// has a left press at x 49, one pixel outside, and gives 0. The point (89, 79) is the last one
// inside. The left button uses 0x01, 0x02 and 0x10, the right one 0x04, 0x08 and 0x20, and the
// double clicks 0x80 and 0x100.
const FlagCase FlagCases[] = {
    {"Outside", 49, 60, MOUSE_LEFT, MOUSE_LEFT_DOWN, 0, 0},
    {"RightEdgeIsOutside", 90, 60, 0, 0, 0, 0},
    {"BottomEdgeIsOutside", 50, 80, 0, 0, 0, 0},
    {"OverOnly", 89, 79, 0, 0, 0, 0x40},
    {"LeftPressAndHeld", 50, 60, MOUSE_LEFT, MOUSE_LEFT_DOWN, MOUSE_LEFT, 0x40 | 0x01 | 0x02 | 0x10},
    {"RightPressAndHeld", 60, 70, MOUSE_RIGHT, MOUSE_RIGHT_DOWN, MOUSE_RIGHT, 0x40 | 0x04 | 0x08 | 0x20},
    {"Doubles", 60, 70, 0, MOUSE_LEFT_DOUBLE | MOUSE_RIGHT_DOUBLE, 0, 0x40 | 0x80 | 0x100},
    {"ReleaseIsNoPress", 60, 70, 0, MOUSE_LEFT_UP, 0, 0x40},
};

class ButtonFlags : public Buttons, public ::testing::WithParamInterface<FlagCase> {};

// The same rectangle is given to three button types, and all must return equal flags. In
// SpriteButton and TextButton it sits in the third to sixth fields, in LoginButton in the first
// four.
TEST_P(ButtonFlags, FollowTheHitRectangleAndTheFramesMouseEvents)
{
    const FlagCase& c = GetParam();
    MouseState.x = c.x;
    MouseState.y = c.y;
    MouseState.down = c.down;
    MouseState.events = c.events;
    MouseState.repeat = c.repeat;
    EXPECT_EQ(getSpriteButtonFlags(&Sprite), c.flags);
    EXPECT_EQ(getRectButtonFlags(&Sprite), c.flags);
    TextButton text = {0, 0, 50, 60, 40, 20, "x"};
    EXPECT_EQ(getRectButtonFlags(&text), c.flags);
    LoginButton login = {50, 60, 40, 20, 243048, 243050, 243049};
    EXPECT_EQ(getLoginButtonFlags(&login), c.flags);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonFlags, ::testing::ValuesIn(FlagCases),
                         [](const ::testing::TestParamInfo<FlagCase>& i) { return std::string(i.param.name); });

// The mouse is at the origin with a left press pending, so the zero flags are not merely the
// result of an idle mouse.
TEST_F(Buttons, NullButtonsGiveNothingAndDrawNothing)
{
    MouseState.x = MouseState.y = 0;
    MouseState.events = MOUSE_LEFT_DOWN;
    EXPECT_EQ(getSpriteButtonFlags(nullptr), 0);
    EXPECT_EQ(getLoginButtonFlags(nullptr), 0);
    frame([] {
        drawSpriteButton(nullptr, 4, 1, 5, 0);
        drawLoginButton(nullptr, 4, 1, 5, 0);
        drawTextButton(nullptr, 0, 0, 1, 5, 4);
    });
    EXPECT_EQ(DisplayQueue.count, 0);
}

// Mode 0 follows the mouse, mode 1 keeps the normal graphic and mode 2 keeps the hover graphic. A
// box is expected only in mode 0 with the mouse inside.
struct DrawCase {
    const char* name;
    int mouseInside;
    int mode;
    int graphic;   // expected: 243048 normal, 243050 hover
    int box;       // a hover box expected
};

TEST_F(Buttons, DrawModesPickTheGraphicAndTheHoverBox)
{
    const DrawCase cases[] = {
        {"MouseOutside", 0, 0, 243048, 0}, {"MouseInside", 1, 0, 243050, 1},  {"NormalAlways", 1, 1, 243048, 0},
        {"HoverAlways", 0, 2, 243050, 0},  {"HoverInsideNoBox", 1, 2, 243050, 0},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // (60, 70) is inside the hit rectangle shared by both buttons and (10, 10) is outside it.
        moveTo(c.mouseInside ? 60 : 10, c.mouseInside ? 70 : 10);
        frame([&] { drawSpriteButton(&Sprite, 4, 2, 9, c.mode); });
        ASSERT_EQ(countOf(c.graphic), 1);
        const DisplayEntry* e = entriesOf(c.graphic)[0];
        EXPECT_EQ(e->hitMode, 1);
        EXPECT_EQ(layerOfEntry(e), 4);
        std::vector<QueuedBox> boxes = queuedBoxes();
        ASSERT_EQ(boxes.size(), (size_t)c.box);
        if (c.box) {
            // The box is the hit rectangle grown by 2 on each side: 50 - 2 = 48, 60 - 2 = 58, 90 +
            // 2 = 92 and 80 + 2 = 82.
            EXPECT_EQ(boxes[0].x1, 48);
            EXPECT_EQ(boxes[0].y1, 58);
            EXPECT_EQ(boxes[0].x2, 92);
            EXPECT_EQ(boxes[0].y2, 82);
            EXPECT_EQ(boxes[0].style, 1) << "box mode 2 fills";
            EXPECT_EQ(boxes[0].colour, 9);
        }

        // The login button draws the same graphic by its top-left corner.
        LoginButton login = {50, 60, 40, 20, 243048, 243050, 243049};
        frame([&] { drawLoginButton(&login, 10, 1, 7, c.mode); });
        ASSERT_EQ(countOf(c.graphic), 1);
        e = entriesOf(c.graphic)[0];
        EXPECT_EQ(e->x, 50) << "its own offset is not added";
        EXPECT_EQ(e->y, 60);
        EXPECT_NE(e->params.flags & DRAW_NO_FADE, 0);
        EXPECT_EQ(queuedBoxes().size(), (size_t)c.box);
    }
}

// With 0 as its normal graphic the button is invisible until the mouse enters its rectangle at
// (379, 273); the hover graphic is then drawn as usual.
TEST_F(Buttons, ANormalGraphicBelow1000DrawsNothing)
{
    const SpriteButton hoverOnly = {320, 240, 379, 273, 65, 34, 0, 243050};
    moveTo(0, 0);
    frame([&] { drawSpriteButton(&hoverOnly, 4, 0, 0, 0); });
    EXPECT_EQ(DisplayQueue.count, 0);
    moveTo(380, 274);
    frame([&] { drawSpriteButton(&hoverOnly, 4, 0, 0, 0); });
    EXPECT_EQ(countOf(243050), 1);
}

TEST_F(Buttons, TextButtonQueuesItsTextAndAHoverBox)
{
    const TextButton button = {20, 30, 18, 28, 60, 16, "OK"};
    moveTo(19, 29);
    frame([&] { drawTextButton(&button, 2, 4, 1, 6, 214); });
    ASSERT_TRUE(hasText("OK"));
    std::vector<QueuedBox> boxes = queuedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The margins here are uneven. The rectangle runs from (18, 28) to (78, 44), and the box
    // reaches 2 further left and right, 3 further up and 1 further down.
    EXPECT_EQ(boxes[0].x1, 16);
    EXPECT_EQ(boxes[0].y1, 25);
    EXPECT_EQ(boxes[0].x2, 80);
    EXPECT_EQ(boxes[0].y2, 45);
    EXPECT_EQ(boxes[0].style, 0) << "box mode 1: style 0";
    EXPECT_EQ(boxes[0].layer, 214);
    moveTo(100, 100);
    frame([&] { drawTextButton(&button, 2, 4, 1, 6, 214); });
    EXPECT_TRUE(queuedBoxes().empty());
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: at (10, 20)
// the one-pixel rectangle from (10, 20) to (11, 21) is hit. Layer -1 asks for no outline, and a
// miss draws none even with a layer, so the first frame queues no box.
TEST_F(Buttons, MouseInRectIsHalfOpenAndOutlinesOnlyWithALayer)
{
    moveTo(10, 20);
    frame([] {
        EXPECT_EQ(isMouseInRect(10, 20, 11, 21, -1), 1);
        EXPECT_EQ(isMouseInRect(0, 0, 10, 30, 5), 0) << "right edge outside";
        EXPECT_EQ(isMouseInRect(0, 0, 30, 20, 5), 0) << "bottom edge outside";
    });
    EXPECT_TRUE(queuedBoxes().empty());
    frame([] { EXPECT_EQ(isMouseInRect(5, 15, 40, 50, 206), 1); });
    std::vector<QueuedBox> boxes = queuedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].layer, 206);
    EXPECT_EQ(boxes[0].style, 0);
    // Unlike a button's hover box, the outline takes the given right edge without a margin.
    EXPECT_EQ(boxes[0].x2, 40);
}

} // namespace
