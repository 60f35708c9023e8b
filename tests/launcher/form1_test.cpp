#include "launcher_fixture.h"

#include "form1.h"
#include "form1_text.h"
#include "launcher_settings.h"

#include "plat_form.h"
#include "plat_headless.h"

namespace {

int selectedOptions()
{
    int n = 0;
    for (int c : {OPTION1, OPTION2, OPTION3, OPTION4})
        n += Form1Controls[c].value;
    return n;
}

} // namespace

TEST_F(LauncherTest, StartValues)
{
    EXPECT_EQ(FORM1_WIDTH, 596);
    EXPECT_EQ(FORM1_HEIGHT, 445);
    EXPECT_EQ(Form1BackColor, (uint32_t)KEY_BLUE);
    EXPECT_EQ(Form1Controls[OPTION1].value, 1);
    EXPECT_EQ(selectedOptions(), 1);
    EXPECT_EQ(Form1Controls[CHECK1].value, 1);
    EXPECT_EQ(Form1Controls[CHECK2].value, 1);
    EXPECT_EQ(Form1Controls[CHECK3].value, 0);
    EXPECT_EQ(Form1Controls[CHECK4].value, 0);
    EXPECT_EQ(form1DrawingLevel(), 1);
    int x, y;
    platFormGetPosition(&x, &y);
    EXPECT_EQ(x, (PLAT_FORM_HEADLESS_DESKTOP_W - 596) / 2);
    EXPECT_EQ(y, (PLAT_FORM_HEADLESS_DESKTOP_H - 445) / 2);
}

TEST_F(LauncherTest, HitTestAtTwipPositions)
{
    // Points given in twips as the form stores its controls.
    struct Case {
        int xTwips, yTwips;
        int control;
    } cases[] = {
        {1080, 855, OPTION4},   {5100, 840, OPTION4},  {3000, 1200, OPTION3}, {3000, 1400, OPTION2},
        {1080, 1800, OPTION1},  {1100, 1940, CHECK1},  {2200, 2100, CHECK4},  {3300, 1940, CHECK3},
        {5300, 2100, CHECK2},   {6610, 3850, LABEL4},  {8400, 4320, LABEL4},  {6700, 4500, LABEL5},
        {6400, 5450, LABEL6},   {8500, 6200, LABEL6},  {7810, 370, LABEL7},   {8640, 720, LABEL7},
        // Bare picture: between and beside the controls, the form's corners.
        {600, 900, -1},         {3000, 1860, -1},      {5460, 1940, -1},      {6000, 5600, -1},
        {8700, 370, -1},        {0, 0, -1},            {8925, 6660, -1},
        // Label1 reaches past Label4 on the right; it takes no clicks.
        {8460, 4000, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form1HitTest(c.xTwips / TWIPS_PER_PIXEL, c.yTwips / TWIPS_PER_PIXEL), c.control)
            << c.xTwips << "," << c.yTwips;
    }
}

TEST_F(LauncherTest, ClicksSelectOneOptionAndToggleCheckBoxes)
{
    int x, y;
    centreOf(OPTION4, &x, &y);
    click(x, y);
    centreOf(CHECK3, &x, &y);
    click(x, y);
    centreOf(CHECK2, &x, &y);
    click(x, y);
    pump();
    EXPECT_EQ(Form1Controls[OPTION4].value, 1);
    EXPECT_EQ(selectedOptions(), 1);
    EXPECT_EQ(form1DrawingLevel(), 4);
    EXPECT_EQ(Form1Controls[CHECK3].value, 1);
    EXPECT_EQ(Form1Controls[CHECK2].value, 0);

    // A press that is released elsewhere, and the right button, click nothing.
    centreOf(CHECK1, &x, &y);
    queue(PM_LBUTTONDOWN, x, y);
    queue(PM_LBUTTONUP, x, y + 40);
    queue(PM_RBUTTONDOWN, x, y);
    queue(PM_RBUTTONUP, x, y);
    centreOf(OPTION2, &x, &y);
    queue(PM_RBUTTONDOWN, x, y);
    queue(PM_RBUTTONUP, x, y);
    pump();
    EXPECT_EQ(Form1Controls[CHECK1].value, 1);
    EXPECT_EQ(form1DrawingLevel(), 4);
    EXPECT_EQ(Form1Closed, 0);
}

TEST_F(LauncherTest, ExitSpotAndCloseRequestEndTheForm)
{
    int x, y;
    centreOf(LABEL7, &x, &y);
    click(x, y);
    pump();
    EXPECT_EQ(Form1Closed, 1);

    loadForm1();
    queue(PM_SYSCOMMAND_CLOSE, 0, 0);
    pump();
    EXPECT_EQ(Form1Closed, 1);
}

TEST_F(LauncherTest, WebSiteAndForumSpotsOpenTheirAddresses)
{
    setenv("TOVI_WEB_SITE", "https://www.example.test/", 1);
    loadLauncherSettings();
    int x, y;
    centreOf(LABEL4, &x, &y);
    click(x, y);
    centreOf(LABEL5, &x, &y);
    click(x, y);
    pump();
    ASSERT_EQ(platHeadlessUrlCount(), 2);
    EXPECT_STREQ(platHeadlessUrl(0), "https://www.example.test/");
    EXPECT_STREQ(platHeadlessUrl(1), "https://www.example.test/bbs");
    EXPECT_EQ(Form1Closed, 0);
}

TEST_F(LauncherTest, KeyboardFollowsTheTabOrder)
{
    // The option group is one tab stop; the check boxes follow by tab index:
    // 窗口模式, 降低繪幀, 關閉音效, 關閉音樂.
    const int forwards[] = {CHECK1, CHECK2, CHECK3, CHECK4, OPTION1, CHECK1};
    EXPECT_EQ(Form1Focus, OPTION1);
    for (int expected : forwards) {
        key(VK_TAB);
        pump();
        EXPECT_EQ(Form1Focus, expected);
    }
    queue(PM_KEYDOWN, 0, 0, VK_SHIFT);
    key(VK_TAB);
    queue(PM_KEYUP, 0, 0, VK_SHIFT);
    pump();
    EXPECT_EQ(Form1Focus, OPTION1);

    // Arrows move the selection through the group; Space ticks a check box.
    key(VK_UP);
    pump();
    EXPECT_EQ(Form1Focus, OPTION2);
    EXPECT_EQ(form1DrawingLevel(), 2);
    EXPECT_EQ(selectedOptions(), 1);
    key(VK_DOWN);
    key(VK_DOWN);
    pump();
    EXPECT_EQ(form1DrawingLevel(), 4);
    key(VK_TAB);
    key(VK_TAB);
    key(VK_SPACE);
    pump();
    EXPECT_EQ(Form1Focus, CHECK2);
    EXPECT_EQ(Form1Controls[CHECK2].value, 0);
    // Back from the check boxes, the group's stop is the selected option.
    queue(PM_KEYDOWN, 0, 0, VK_SHIFT);
    key(VK_TAB);
    key(VK_TAB);
    pump();
    EXPECT_EQ(Form1Focus, OPTION4);
}

TEST_F(LauncherTest, LeftButtonDragsTheWindowRightButtonDoesNot)
{
    int x0, y0;
    platFormGetPosition(&x0, &y0);
    // The right button on bare picture: nothing moves, and the moves reach
    // the form as usual.
    queue(PM_RBUTTONDOWN, 300, 300);
    queue(PM_MOUSEMOVE, 340, 320);
    queue(PM_RBUTTONUP, 340, 320);
    pump();
    int x, y;
    platFormGetPosition(&x, &y);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(platFormDragging(), 0);

    // The left button on a control clicks it and does not drag.
    int cx, cy;
    centreOf(CHECK4, &cx, &cy);
    queue(PM_LBUTTONDOWN, cx, cy);
    queue(PM_MOUSEMOVE, cx + 50, cy + 50);
    queue(PM_LBUTTONUP, cx, cy);
    pump();
    platFormGetPosition(&x, &y);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(Form1Controls[CHECK4].value, 1);

    // The left button on bare picture drags until it is released; the
    // release clicks nothing, although it lands on the exit spot.
    queue(PM_LBUTTONDOWN, 300, 300);
    queue(PM_MOUSEMOVE, 310, 305);
    queue(PM_MOUSEMOVE, 340, 280);
    queue(PM_LBUTTONUP, 540, 30);
    pump();
    platFormGetPosition(&x, &y);
    EXPECT_EQ(x, x0 + 40);
    EXPECT_EQ(y, y0 - 20);
    EXPECT_EQ(platFormDragging(), 0);
    EXPECT_EQ(Form1Closed, 0);
    // Moves after the release do not move the window.
    queue(PM_MOUSEMOVE, 10, 10);
    pump();
    platFormGetPosition(&x, &y);
    EXPECT_EQ(x, x0 + 40);
}

TEST(Form1Captions, ADoubledAmpersandShowsAsOne)
{
    struct Case {
        const char* stored;
        int size;
        const char* shown;
    } cases[] = {
        {"T&&L", 16, "T&L"},
        {"&Start", 16, "Start"},      // a single '&' marks an access key
        {"a&&&&b", 16, "a&&b"},
        {"\xB6\x7D\xA9\x6C", 16, "\xB6\x7D\xA9\x6C"},
        {"\xB6\x7D\xA9\x6C", 4, "\xB6\x7D"},  // cut between characters
        {"x\xB6", 16, "x\xB6"},
    };
    for (const Case& c : cases) {
        char out[16];
        captionToShow(c.stored, out, c.size);
        EXPECT_STREQ(out, c.shown) << c.stored;
    }
}
