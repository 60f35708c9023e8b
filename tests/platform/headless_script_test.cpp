/*
 * Feeds short script texts to the headless backend and checks the messages, box answers and
 * refusals that come out. A test starts the backend, loads a text and then empties the message
 * queue once per fake millisecond, so the tick noted with a message shows when it fell due. Times
 * in a script count from the moment of loading. The clock, the queues and a waiting script belong
 * to the backend and not to the test, so what one load leaves behind is seen by the next step.
 */
#include "plat_headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Timed {
    uint32_t tick;
    int kind;
    int key;
    int x, y;
};

// Runs the fake clock forward and notes every message with the tick it came at.
std::vector<Timed> collect(uint32_t untilMs)
{
    std::vector<Timed> seen;
    // The bound is included: collect(40) looks at the current tick and the 40 after it, and leaves
    // the clock 41 ms further on.
    for (uint32_t i = 0; i <= untilMs; i++) {
        PlatMessage m;
        // Several messages can be due at one tick. The queue is emptied before the clock moves, or
        // the rest would be noted with too late a tick.
        while (platPeekMessage(&m))
            seen.push_back({platTickCount(), m.kind, m.key, m.x, m.y});
        platSleep(1);
    }
    return seen;
}

// Each message seen against the one expected, in order.
void expectSeen(const std::vector<Timed>& seen, const Timed* expected, size_t count)
{
    // A wrong length ends this helper before the loop can read past the shorter list; the calling
    // test itself goes on.
    ASSERT_EQ(seen.size(), count);
    for (size_t i = 0; i < count; i++) {
        EXPECT_EQ(seen[i].tick, expected[i].tick) << i;
        EXPECT_EQ(seen[i].kind, expected[i].kind) << i;
        EXPECT_EQ(seen[i].key, expected[i].key) << i;
        EXPECT_EQ(seen[i].x, expected[i].x) << i;
        EXPECT_EQ(seen[i].y, expected[i].y) << i;
    }
}

} // namespace

TEST(HeadlessScript, QueuesTimedInputAndAnswers)
{
    setenv("TOVI_HEADLESS", "1", 1);
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    platSleep(100); // times count from loading
    // The times are out of order: the last line, at 0, has to arrive first, while the two lines at
    // 10 keep their order in the text.
    const char* text =
        "# a scripted run\n"
        "\n"
        "answer cancel\n"
        "  answer yes   # trailing comment\r\n"
        "at 30 close\n"
        "at 10 key 0x0D\n"
        "at 10 char 65\n"
        "at 12 char 0xA4A4\n"
        "at 20 click 320 -4\n"
        "at 25 down 7 8\n"
        "at 27 up 9 10\n"
        "at 0 move 1 2";
    ASSERT_EQ(platHeadlessLoadScriptText(text, "run.txt"), 1);
    EXPECT_EQ(platHeadlessBoxAnswersLeft(), 2);
    const uint32_t t0 = PLAT_HEADLESS_CLOCK_START + 100;
    std::vector<Timed> seen = collect(40);
    // One line can give several messages. A key is a press and a release, a click is a move, a
    // press and a release at the same place, and down or up also moves the mouse first. The
    // two-byte character 0xA4A4 comes as two PM_CHAR messages of one byte each.
    const Timed expected[] = {
        {t0, PM_MOUSEMOVE, 0, 1, 2},
        {t0 + 10, PM_KEYDOWN, VK_RETURN, 0, 0},
        {t0 + 10, PM_KEYUP, VK_RETURN, 0, 0},
        {t0 + 10, PM_CHAR, 65, 0, 0},
        {t0 + 12, PM_CHAR, 0xA4, 0, 0},
        {t0 + 12, PM_CHAR, 0xA4, 0, 0},
        {t0 + 20, PM_MOUSEMOVE, 0, 320, -4},
        {t0 + 20, PM_LBUTTONDOWN, 0, 320, -4},
        {t0 + 20, PM_LBUTTONUP, 0, 320, -4},
        {t0 + 25, PM_MOUSEMOVE, 0, 7, 8},
        {t0 + 25, PM_LBUTTONDOWN, 0, 7, 8},
        {t0 + 27, PM_MOUSEMOVE, 0, 9, 10},
        {t0 + 27, PM_LBUTTONUP, 0, 9, 10},
        {t0 + 30, PM_SYSCOMMAND_CLOSE, 0, 0, 0},
    };
    expectSeen(seen, expected, std::size(expected));
    // Answers carry no time and are handed out in script order, cancel and then yes.
    EXPECT_EQ(platMessageBox("q", 950, "c", 950, PLAT_MB_OKCANCEL), PLAT_IDCANCEL);
    EXPECT_EQ(platMessageBox("q", 950, "c", 950, PLAT_MB_YESNO), PLAT_IDYES);
}

TEST(HeadlessScript, RejectsMalformedLinesAndQueuesNothing)
{
    setenv("TOVI_HEADLESS", "1", 1);
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    const char* bad[] = {
        "at 10",                    // no command
        "at -1 close",              // negative time
        "at 10x close",             // not a number
        "at 99999999999 close",     // out of range
        "at 10 close now",          // extra word
        "at 10 key",                // missing key
        "at 10 key 0",              // key out of range
        "at 10 key 256",
        "at 10 char 0",
        "at 10 char 0x10000",
        "at 10 char 0x4141",        // 0x41 is no lead byte
        "at 10 char 0xA400",        // no trail byte
        "at 10 click 5",            // missing y
        "at 10 move 1 2 3",
        "at 10 down 1",
        "at 10 up 1 2 3",
        "at 10 jump 1 2",           // unknown command
        "answer maybe",
        "answer",
        "after 10 close",
        "at 0x close",
        "at 10 key --5",
        "at 10 key +5",
        "at 1 2 3 4 5 6 7 8 9",     // too many words
    };
    for (const char* line : bad) {
        // A good line before the bad one is not queued either.
        std::string text = std::string("answer ok\nat 5 close\n") + line + "\n";
        testing::internal::CaptureStderr();
        EXPECT_EQ(platHeadlessLoadScriptText(text.c_str(), "s.txt"), 0) << line;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("s.txt:3"), std::string::npos) << line << ": " << err;
    }
    // The line is 12 + 600 = 612 characters long. Its command is well formed and the excess is
    // only a comment, yet the length alone makes the load fail.
    std::string tooLong = "at 1 close #" + std::string(600, 'x');
    testing::internal::CaptureStderr();
    EXPECT_EQ(platHeadlessLoadScriptText(tooLong.c_str(), "s.txt"), 0);
    testing::internal::GetCapturedStderr();
    // Nothing empties the queues between the loads above, so a message or answer kept from one of
    // them would still be counted here.
    EXPECT_EQ(platHeadlessTimedMessageCount(), 0);
    EXPECT_EQ(platHeadlessBoxAnswersLeft(), 0);
}

TEST(HeadlessScript, RefusesMoreThanCanWait)
{
    setenv("TOVI_HEADLESS", "1", 1);
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    std::string text;
    // A press and a release per line fill the queue exactly with half as many lines as the limit.
    // This needs the limit to be an even number.
    for (int i = 0; i < PLAT_HEADLESS_MAX_TIMED / 2; i++)
        text += "at 1 key 65\n"; // two messages each
    ASSERT_EQ(platHeadlessLoadScriptText(text.c_str(), "full.txt"), 1);
    EXPECT_EQ(platHeadlessTimedMessageCount(), PLAT_HEADLESS_MAX_TIMED);
    testing::internal::CaptureStderr();
    // A single message too many fails the load, and those already waiting stay as they were.
    EXPECT_EQ(platHeadlessLoadScriptText("at 2 close\n", "more.txt"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(platHeadlessTimedMessageCount(), PLAT_HEADLESS_MAX_TIMED);
}

TEST(HeadlessScript, QueuesRightButtonDoubleClicksTheWheelAndHeldKeys)
{
    setenv("TOVI_HEADLESS", "1", 1);
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    // A double click gives a move, the double-click message and a release, with no plain press
    // before them. The wheel line fills only the wheel field, sign included, and keydown and keyup
    // each give one half of what key gives.
    const char* text = "at 1 rclick 5 6\n"
                       "at 2 rdown 7 8\n"
                       "at 3 rup 9 10\n"
                       "at 4 dblclick 11 12\n"
                       "at 5 rdblclick 13 14\n"
                       "at 6 wheel -240\n"
                       "at 7 keydown 0x11\n"
                       "at 8 keyup 0x11\n";
    ASSERT_EQ(platHeadlessLoadScriptText(text, "more.txt"), 1);
    struct Seen {
        int kind, key, x, y, wheel;
    };
    std::vector<Seen> seen;
    // Eleven rounds cover the offsets 0 to 10, past the last line at 8. Only the order is checked
    // here, so no ticks are kept.
    for (int i = 0; i <= 10; i++) {
        PlatMessage m;
        while (platPeekMessage(&m))
            seen.push_back({m.kind, m.key, m.x, m.y, m.wheel});
        platSleep(1);
    }
    const Seen expected[] = {
        {PM_MOUSEMOVE, 0, 5, 6, 0},     {PM_RBUTTONDOWN, 0, 5, 6, 0},    {PM_RBUTTONUP, 0, 5, 6, 0},
        {PM_MOUSEMOVE, 0, 7, 8, 0},     {PM_RBUTTONDOWN, 0, 7, 8, 0},    {PM_MOUSEMOVE, 0, 9, 10, 0},
        {PM_RBUTTONUP, 0, 9, 10, 0},    {PM_MOUSEMOVE, 0, 11, 12, 0},    {PM_LBUTTONDBLCLK, 0, 11, 12, 0},
        {PM_LBUTTONUP, 0, 11, 12, 0},   {PM_MOUSEMOVE, 0, 13, 14, 0},    {PM_RBUTTONDBLCLK, 0, 13, 14, 0},
        {PM_RBUTTONUP, 0, 13, 14, 0},   {PM_MOUSEWHEEL, 0, 0, 0, -240},  {PM_KEYDOWN, VK_CONTROL, 0, 0, 0},
        {PM_KEYUP, VK_CONTROL, 0, 0, 0},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); i++) {
        EXPECT_EQ(seen[i].kind, expected[i].kind) << i;
        EXPECT_EQ(seen[i].key, expected[i].key) << i;
        EXPECT_EQ(seen[i].x, expected[i].x) << i;
        EXPECT_EQ(seen[i].y, expected[i].y) << i;
        EXPECT_EQ(seen[i].wheel, expected[i].wheel) << i;
    }

    // These lines have too few or too many words, or a value out of range such as key 256. The
    // count after the loop shows that none of them left a message behind.
    for (const char* line : {"at 1 rclick 5", "at 1 dblclick 1 2 3", "at 1 wheel", "at 1 wheel 99999",
                             "at 1 keydown 0", "at 1 keyup 256", "at 1 keydown"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(platHeadlessLoadScriptText(line, "bad.txt"), 0) << line;
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(platHeadlessTimedMessageCount(), 0);
}

namespace {

// The hook's answer for "screen up": 0 keeps the script waiting, 1 lets it go on.
int awaitReady;
// Grows by one entry at each call of the hook, so a condition asked again while the script waits
// appears again.
std::vector<std::string> awaitAsked;

// Stands in for the program's side of an await. Besides 0 and 1 it returns -1 for words it does
// not know, which the backend reports on stderr before it carries on with the script.
int testAwaitHook(const char* condition)
{
    awaitAsked.push_back(condition);
    if (strcmp(condition, "screen up") == 0)
        return awaitReady;
    return -1;
}

} // namespace

TEST(HeadlessScript, AnAwaitHoldsTheLinesAfterItUntilItsConditionHolds)
{
    setenv("TOVI_HEADLESS", "1", 1);
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    platSetScriptAwaitHook(testAwaitHook);
    // Both variables are globals that outlive a test run, so they are set back before the script
    // can ask anything.
    awaitReady = 0;
    awaitAsked.clear();
    const char* text = "at 5 key 65\n"
                       "at 10 await screen   up\n"
                       "at 12 click 1 2\n"
                       "at 8 char 66\n"       // before the await's time: due as it ends
                       "at 20 await what is this\n"
                       "at 25 close\n";
    const uint32_t t0 = platTickCount();
    ASSERT_EQ(platHeadlessLoadScriptText(text, "await.txt"), 1);
    // The 2 are the press and the release of the one key line.
    EXPECT_EQ(platHeadlessTimedMessageCount(), 2) << "only the key before the await is queued";

    // The condition does not hold: nothing after the await comes, however
    // long the clock runs, and the sleeps say the script waits.
    std::vector<Timed> seen = collect(40);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].tick, t0 + 5);
    EXPECT_TRUE(platHeadlessScriptAwaiting());
    ASSERT_FALSE(awaitAsked.empty());
    EXPECT_EQ(awaitAsked.back(), "screen up") << "the words joined by single blanks";
    testing::internal::CaptureStderr();
    EXPECT_EQ(platHeadlessLoadScriptText("at 1 close\n", "other.txt"), 0) << "a script still waits";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("still waits"), std::string::npos);

    // It holds from tick t0 + 41 on: the lines after it move by 31 ms; the
    // second await is not understood and lets the rest go on.
    awaitReady = 1;
    testing::internal::CaptureStderr();
    seen = collect(30);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"what is this\" is not understood"), std::string::npos) << err;
    // The await was due at 10 and ended at 41, so later lines move by 31: 12 becomes 43 and 25
    // becomes 56. The char at 8 would fall at 39, which is past, so it comes at once at 41. The
    // second await, moved from 20 to 51, adds no delay.
    const Timed expected[] = {
        {t0 + 41, PM_CHAR, 66, 0, 0},
        {t0 + 43, PM_MOUSEMOVE, 0, 1, 2},
        {t0 + 43, PM_LBUTTONDOWN, 0, 1, 2},
        {t0 + 43, PM_LBUTTONUP, 0, 1, 2},
        {t0 + 56, PM_SYSCOMMAND_CLOSE, 0, 0, 0},
    };
    expectSeen(seen, expected, std::size(expected));
    EXPECT_FALSE(platHeadlessScriptAwaiting());

    // An await without its condition, or with one too long, is malformed;
    // a script left waiting is forgotten by a reset of the queues.
    testing::internal::CaptureStderr();
    EXPECT_EQ(platHeadlessLoadScriptText("at 1 await\n", "bad.txt"), 0);
    EXPECT_EQ(platHeadlessLoadScriptText(("at 1 await " + std::string(70, 'x') + "\n").c_str(), "bad.txt"), 0);
    testing::internal::GetCapturedStderr();
    awaitReady = 0;
    ASSERT_EQ(platHeadlessLoadScriptText("at 0 await screen up\nat 1 close\n", "held.txt"), 1);
    // Three rounds pass the close's time at 1 while the await still holds it back.
    collect(2);
    EXPECT_TRUE(platHeadlessScriptAwaiting());
    platHeadlessForgetScript();
    EXPECT_FALSE(platHeadlessScriptAwaiting());
    EXPECT_EQ(platHeadlessLoadScriptText("at 0 close\n", "next.txt"), 1);
    // One round is enough for a line at 0. A count of one shows that the close held earlier went
    // away with its script.
    EXPECT_EQ(collect(0).size(), 1u);
    // The hook stays set until it is replaced, so it is taken out here and later scripts do not
    // ask it.
    platSetScriptAwaitHook(nullptr);
}
