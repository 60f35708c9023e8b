// The headless backend: clock, message queue, boxes, window and cursor
// records, web addresses, and the choice of backend.
#include "plat_headless.h"
#include "plat_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Zeroes the whole message first, so the fields a test does not name, such as param and the
// position, are 0.
PlatMessage message(int kind, int key = 0)
{
    PlatMessage m = {};
    m.kind = kind;
    m.key = key;
    return m;
}

// Takes out all that is due at the current tick and returns the kinds in order. The clock does not
// move, so timed messages of a later tick stay queued.
std::vector<int> drainKinds()
{
    std::vector<int> kinds;
    PlatMessage m;
    while (platPeekMessage(&m))
        kinds.push_back(m.kind);
    return kinds;
}

// Starts the backend before each test and shuts it down after it, so the tests can count on the
// starting clock, empty queues and empty records.
class Headless : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TOVI_HEADLESS", "1", 1);
        // platInit loads the script this variable names, and its messages would mix with those of
        // the test.
        unsetenv("TOVI_HEADLESS_SCRIPT");
        ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    }
    void TearDown() override { platShutdown(); }
};

} // namespace

// Reading the clock does not move it, as the two equal reads show. Sleeping and advancing add up,
// 1 + 16 = 17, and the tick wraps as an unsigned 32-bit number: 0xFFFFFFFF + 2 gives 1.
TEST_F(Headless, FakeClockMovesOnlyWhenSleptOrAdvanced)
{
    EXPECT_EQ(platBackend(), PLAT_BACKEND_HEADLESS);
    EXPECT_EQ(platTickCount(), (uint32_t)PLAT_HEADLESS_CLOCK_START);
    EXPECT_EQ(platTickCount(), (uint32_t)PLAT_HEADLESS_CLOCK_START);
    platSleep(1);
    platHeadlessAdvanceClock(16);
    EXPECT_EQ(platTickCount(), (uint32_t)PLAT_HEADLESS_CLOCK_START + 17);
    platHeadlessSetClock(0xFFFFFFFFu);
    platSleep(2);
    EXPECT_EQ(platTickCount(), 1u);
}

TEST_F(Headless, WallClockAndLocalTimeFollowTheFakeClock)
{
    PlatLocalTime t;
    platGetLocalTime(&t);
    EXPECT_EQ(platWallClockSeconds(), PLAT_HEADLESS_WALL_START);
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.weekday, 4); // a Thursday

    // 61500 ms are 1 minute and 1.5 seconds; the half second does not show in the local time but
    // is kept.
    platSleep(61500);
    platGetLocalTime(&t);
    EXPECT_EQ(t.minute, 1);
    EXPECT_EQ(t.second, 1);
    // Setting the tick keeps the wall clock where it stands.
    platHeadlessSetClock(5);
    // The 500 ms complete the half second left from before: 61.5 + 0.5 = 62 seconds. Had the jump
    // to tick 5 moved the wall clock or dropped the fraction, this would not come out.
    platSleep(500);
    EXPECT_EQ(platWallClockSeconds(), PLAT_HEADLESS_WALL_START + 62);

    // 31 days and 13 hours after the start of January is 1 February, 13:00. The weekday goes from
    // 4 to (4 + 31) % 7 = 0, so Sunday counts as 0.
    platHeadlessSetWallClock(PLAT_HEADLESS_WALL_START + 86400 * 31 + 3600 * 13);
    platGetLocalTime(&t);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(t.weekday, 0);
}

// Posted messages are due at once and come in the order posted, the quit among them with its exit
// code in param. Timed ones wait for their tick and are sorted by it; equal ticks keep the order
// of queueing, so 'a' comes before 'b'.
TEST_F(Headless, QueueDeliversInOrderAndTimedMessagesWhenDue)
{
    PlatMessage m;
    EXPECT_EQ(platPeekMessage(&m), 0);

    PlatMessage key = message(PM_KEYDOWN, VK_RETURN);
    platPostMessage(&key);
    platPostQuit(3);
    PlatMessage at1020 = message(PM_KEYUP, 1);
    PlatMessage at1010a = message(PM_CHAR, 'a');
    PlatMessage at1010b = message(PM_CHAR, 'b');
    platHeadlessQueueMessageAt(1020, &at1020);
    platHeadlessQueueMessageAt(1010, &at1010a);
    platHeadlessQueueMessageAt(1010, &at1010b);
    // Only the timed messages are counted, not the posted key and quit.
    EXPECT_EQ(platHeadlessTimedMessageCount(), 3);

    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_KEYDOWN);
    EXPECT_EQ(m.key, VK_RETURN);
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_QUIT);
    EXPECT_EQ(m.param, 3);
    EXPECT_EQ(platPeekMessage(&m), 0);

    platSleep(9); // tick 1009
    EXPECT_EQ(platPeekMessage(&m), 0);
    platSleep(1);
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.key, 'a');
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.key, 'b');
    EXPECT_EQ(platPeekMessage(&m), 0);
    // The clock goes from 1010 to 1025 and never stands at 1020 itself, so being due has to mean
    // at or after the tick.
    platSleep(15); // late: still delivered
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_KEYUP);
    EXPECT_EQ(platHeadlessTimedMessageCount(), 0);
}

// Due times have to be compared by their distance from the current tick. As plain numbers 0x8 is
// smaller than 0xFFFFFFF8, and the later message would come out first and far too early.
TEST_F(Headless, TimedMessagesKeepTheirOrderAcrossTheClockWrap)
{
    platHeadlessSetClock(0xFFFFFFF0u);
    PlatMessage after = message(PM_CHAR, 2);
    PlatMessage before = message(PM_CHAR, 1);
    platHeadlessQueueMessageAt(0x8u, &after);        // 24 ms ahead, past the wrap
    platHeadlessQueueMessageAt(0xFFFFFFF8u, &before); // 8 ms ahead
    PlatMessage m;
    EXPECT_EQ(platPeekMessage(&m), 0);
    platSleep(8);
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.key, 1);
    EXPECT_EQ(platPeekMessage(&m), 0);
    // 0xFFFFFFF8 + 16 wraps to 0x8, the tick of the second message.
    platSleep(16);
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.key, 2);
}

// Mouse moves beyond what the queue holds are dropped with a notice on stderr, but a close and a
// quit posted after them still get in and come last, in their order.
TEST_F(Headless, AFloodOfInputCannotCrowdOutAClose)
{
    PlatMessage move = message(PM_MOUSEMOVE);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3000; i++)
        platPostMessage(&move);
    PlatMessage close = message(PM_SYSCOMMAND_CLOSE);
    platPostMessage(&close);
    platPostQuit(0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("queue full"), std::string::npos);
    std::vector<int> kinds = drainKinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_LT(kinds.size(), 3000u);
    EXPECT_EQ(kinds[kinds.size() - 2], PM_SYSCOMMAND_CLOSE);
    EXPECT_EQ(kinds.back(), PM_QUIT);
}

// Closing takes two steps through the queue. Default handling turns the close command into
// PM_CLOSE, and handling that destroys the window and queues PM_DESTROY. A program can therefore
// step in at PM_CLOSE and keep its window by not passing it on.
TEST_F(Headless, DefaultHandlingClosesTheWindow)
{
    ASSERT_EQ(platCreateMainWindow("x", CP_BIG5, 1, 0, 0), 1);
    PlatMessage m = message(PM_SYSCOMMAND_CLOSE);
    platDefaultHandling(&m);
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_CLOSE);
    platDefaultHandling(&m);
    EXPECT_EQ(platMainWindowExists(), 0);
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_DESTROY);

    // Alt+F4 asks for the close command; other keys and kinds do nothing.
    PlatMessage altF4 = message(PM_SYSKEYDOWN, VK_F4);
    platDefaultHandling(&altF4);
    PlatMessage altX = message(PM_SYSKEYDOWN, 'X');
    platDefaultHandling(&altX);
    PlatMessage size = message(PM_SIZE);
    platDefaultHandling(&size);
    platDefaultHandling(nullptr);
    // Of the four calls above only Alt+F4 queued something; a null message is accepted and
    // ignored.
    EXPECT_EQ(drainKinds(), std::vector<int>{PM_SYSCOMMAND_CLOSE});
}

TEST_F(Headless, WindowRecordFollowsCreateRestyleTitleAndMinimise)
{
    EXPECT_EQ(platMainWindowExists(), 0);
    ASSERT_EQ(platCreateMainWindow(BIG5("＿＿＿星淵"), CP_BIG5, 1, 5, 100), 1);
    // This pointer is fetched once and read again after each change below, so it has to show the
    // live record and not a snapshot.
    const PlatWindowState* w = platMainWindowState();
    EXPECT_EQ(w->exists, 1);
    EXPECT_EQ(w->windowMode, 1);
    EXPECT_EQ(w->x, 5);
    EXPECT_EQ(w->y, 100);
    EXPECT_STREQ(w->title, "＿＿＿星淵");
    EXPECT_EQ(w->createCount, 1);

    platSetMainWindowTitle(BIG5("伺服器"), CP_BIG5);
    EXPECT_STREQ(w->title, "伺服器");
    // A mode switch re-styles the window and keeps its title.
    ASSERT_EQ(platCreateMainWindow(BIG5("＿＿＿星淵"), CP_BIG5, 0, 0, 0), 1);
    EXPECT_EQ(w->windowMode, 0);
    EXPECT_EQ(w->createCount, 1);
    EXPECT_EQ(w->restyleCount, 1);
    EXPECT_STREQ(w->title, "伺服器");
    // Neither creating, renaming nor re-styling the window queues a message.
    EXPECT_TRUE(drainKinds().empty());

    // Minimising queues PM_SIZE with param 1 and then PM_ACTIVATE with 0; activating queues the
    // same pair with 0 and 1. A call that changes nothing queues nothing.
    platMinimiseMainWindow();
    platMinimiseMainWindow(); // already minimised: nothing more
    EXPECT_EQ(w->minimised, 1);
    PlatMessage m;
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_SIZE);
    EXPECT_EQ(m.param, 1);
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_ACTIVATE);
    EXPECT_EQ(m.param, 0);
    EXPECT_EQ(platPeekMessage(&m), 0);
    platActivateMainWindow();
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_SIZE);
    EXPECT_EQ(m.param, 0);
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.kind, PM_ACTIVATE);
    EXPECT_EQ(m.param, 1);
    platActivateMainWindow(); // active already
    EXPECT_EQ(platPeekMessage(&m), 0);

    platDestroyMainWindow();
    platDestroyMainWindow(); // gone already: no second PM_DESTROY
    EXPECT_EQ(drainKinds(), std::vector<int>{PM_DESTROY});
}

// Each box takes one queued answer, even one it has no button for. The second box uses up the
// first PLAT_IDNO and falls back to OK, so the third still gets the other PLAT_IDNO. With the
// queue empty, the fourth gives Yes, its first button.
TEST_F(Headless, BoxesAreAnsweredFromTheQueueThenByTheirFirstButton)
{
    platHeadlessQueueBoxAnswer(PLAT_IDCANCEL);
    platHeadlessQueueBoxAnswer(PLAT_IDNO);   // not a button of the next box
    platHeadlessQueueBoxAnswer(PLAT_IDNO);
    testing::internal::CaptureStderr();
    const int style = PLAT_MB_OKCANCEL | PLAT_MB_ICONERROR;
    // Text and caption each come with their own code page and are converted separately. The icon
    // flag in the style does not disturb the choice of buttons.
    EXPECT_EQ(platMessageBox(BIG5("確定離開＿＿＿星淵嗎？"), CP_BIG5, GBK("确认"), CP_GBK, style), PLAT_IDCANCEL);
    EXPECT_EQ(platMessageBox("a", CP_BIG5, "b", CP_BIG5, PLAT_MB_OKCANCEL), PLAT_IDOK);
    EXPECT_EQ(platMessageBox("a", CP_BIG5, "b", CP_BIG5, PLAT_MB_YESNO), PLAT_IDNO);
    EXPECT_EQ(platMessageBox("a", CP_BIG5, "b", CP_BIG5, PLAT_MB_YESNO), PLAT_IDYES);
    EXPECT_EQ(platMessageBox(CP949("실행"), CP_949, "b", CP_BIG5, PLAT_MB_OK), PLAT_IDOK);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[确认] 確定離開＿＿＿星淵嗎？ -> Cancel"), std::string::npos) << err;

    ASSERT_EQ(platHeadlessBoxCount(), 5);
    const PlatHeadlessBox* b = platHeadlessBox(0);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->text, "確定離開＿＿＿星淵嗎？");
    EXPECT_STREQ(b->caption, "确认");
    EXPECT_EQ(b->style, style);
    EXPECT_EQ(b->answer, PLAT_IDCANCEL);
    EXPECT_STREQ(platHeadlessBox(4)->text, "실행");
    // An index past the last box or below 0 gives null, so a loop may run until it meets one.
    EXPECT_EQ(platHeadlessBox(5), nullptr);
    EXPECT_EQ(platHeadlessBox(-1), nullptr);
    EXPECT_EQ(platHeadlessBoxAnswersLeft(), 0);
}

TEST_F(Headless, WebAddressesAreRecordedNeverRun)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(platOpenUrl("http://www.example.com/forum?a=1&b=2"), 1);
    EXPECT_EQ(platOpenUrl("HTTPS://example.com/"), 1);
    const char* refused[] = {
        "",     "http://",          "file:///etc/passwd", "-a http://x", "javascript:alert(1)",
        "ftp://x", "http://a b",    "http://a\nb",        "/usr/bin/id",
    };
    for (const char* url : refused)
        EXPECT_EQ(platOpenUrl(url), 0) << url;
    EXPECT_EQ(platOpenUrl(nullptr), 0);
    // The address is 2007 characters long and otherwise well formed, so its length is what gets it
    // refused.
    std::string longUrl = "http://" + std::string(2000, 'a');
    EXPECT_EQ(platOpenUrl(longUrl.c_str()), 0);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(platHeadlessUrlCount(), 2);
    EXPECT_STREQ(platHeadlessUrl(0), "http://www.example.com/forum?a=1&b=2");
    EXPECT_STREQ(platHeadlessUrl(1), "HTTPS://example.com/");
    EXPECT_EQ(platHeadlessUrl(2), nullptr);
}

TEST_F(Headless, CursorShapeAndVisibilityAreRecorded)
{
    EXPECT_EQ(platCursorShape(), 0);
    EXPECT_EQ(platSystemCursorShown(), 1);
    platSetCursorShape(10);
    EXPECT_EQ(platCursorShape(), 10);
    // 11 and -1 are out of range and leave the shape at 10.
    platSetCursorShape(11);
    platSetCursorShape(-1);
    EXPECT_EQ(platCursorShape(), 10);
    platShowSystemCursor(0);
    EXPECT_EQ(platSystemCursorShown(), 0);
    // Any nonzero value would be odd to hand back, so 5 is read back as a plain 1.
    platShowSystemCursor(5);
    EXPECT_EQ(platSystemCursorShown(), 1);
}

TEST(PlatformBackend, HeadlessIsChosenByTheEnvironment)
{
    const char* values[] = {"1", "yes"};
    for (const char* v : values) {
        setenv("TOVI_HEADLESS", v, 1);
        EXPECT_EQ(platInit(), PLAT_BACKEND_HEADLESS) << v;
        EXPECT_EQ(platInit(), PLAT_BACKEND_HEADLESS); // started already
        platShutdown();
        EXPECT_EQ(platBackend(), PLAT_BACKEND_NONE);
        platShutdown(); // twice is harmless
    }
}

TEST(PlatformBackend, FallsBackToHeadlessWithoutADisplay)
{
    struct Setting {
        const char* display;
        const char* driver;
    };
    // No display named; only SDL's offscreen driver; a display that is not there.
    const Setting settings[] = {{nullptr, nullptr}, {nullptr, "offscreen"}, {":4321", nullptr}};
    for (const Setting& s : settings) {
        // The environment is shared by the whole test program, and other tests leave this variable
        // at 1. With "0" the choice depends on whether a display can be opened.
        setenv("TOVI_HEADLESS", "0", 1);
        // A Wayland session on the machine running the test would otherwise count as a display.
        unsetenv("WAYLAND_DISPLAY");
        s.display ? setenv("DISPLAY", s.display, 1) : unsetenv("DISPLAY");
        s.driver ? setenv("SDL_VIDEODRIVER", s.driver, 1) : unsetenv("SDL_VIDEODRIVER");
        testing::internal::CaptureStderr();
        EXPECT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
        std::string err = testing::internal::GetCapturedStderr();
        size_t at = err.find("platform: no display could be opened");
        EXPECT_NE(at, std::string::npos) << err;
        // The search goes on just behind the first notice, so a second one, for example one per
        // driver tried, would fail the test.
        EXPECT_EQ(err.find("platform:", at + 1), std::string::npos) << err;
        EXPECT_NE(err.find("running headless\n"), std::string::npos) << err;
        platShutdown();
    }
}

TEST(PlatformBackend, StartLoadsTheScriptOrFailsOnABadOne)
{
    TempFolder t;
    // The file is written as Run.txt but named run.txt below, so the script is found in spite of
    // the different letter case.
    t.write("Run.txt", "answer cancel\nat 50 close\n");
    t.write("bad.txt", "at 50 close\nat x close\n");
    setenv("TOVI_HEADLESS", "1", 1);
    setenv("TOVI_HEADLESS_SCRIPT", "run.txt", 1);
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    EXPECT_EQ(platHeadlessTimedMessageCount(), 1);
    EXPECT_EQ(platHeadlessBoxAnswersLeft(), 1);
    platShutdown();
    // Shutting down drops the timed close that never came due.
    EXPECT_EQ(platHeadlessTimedMessageCount(), 0);

    testing::internal::CaptureStderr();
    setenv("TOVI_HEADLESS_SCRIPT", "bad.txt", 1);
    EXPECT_EQ(platInit(), PLAT_BACKEND_NONE);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.txt:2"), std::string::npos) << err;
    setenv("TOVI_HEADLESS_SCRIPT", "missing.txt", 1);
    EXPECT_EQ(platInit(), PLAT_BACKEND_NONE);
    EXPECT_EQ(platHeadlessTimedMessageCount(), 0);
}
