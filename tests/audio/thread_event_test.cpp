/*
 * Checks the events and threads that plat_thread.h hands out as integer handles, where 0 means
 * that none was created. A wait with timeout 0 merely polls, so most rules about setting and
 * clearing are tested on one thread. Tests that need a blocked waiter start a thread and release
 * it by setting or destroying an event. Events come from a table of fixed size, so tests destroy
 * what they create; one of them fills the whole table.
 */
#include "plat_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds since the given time, rounded down, so 49.9 ms counts as 49. The steady clock
// is not moved by changes to the system time.
long elapsedMs(Clock::time_point since)
{
    return (long)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

} // namespace

TEST(PlatEvent, AutoResetLetsOneWaitThroughManualStaysSet)
{
    // The first argument chooses manual reset and the second the initial state. A successful wait
    // clears an automatic event, while a manual one stays set until it is reset.
    int autoEvent = platEventCreate(0, 0);
    int manual = platEventCreate(1, 1);
    ASSERT_NE(autoEvent, 0);
    ASSERT_NE(manual, 0);
    EXPECT_EQ(platEventWait(autoEvent, 0), PLAT_WAIT_TIMEOUT);
    ASSERT_EQ(platEventSet(autoEvent), 1);
    ASSERT_EQ(platEventSet(autoEvent), 1);   // two sets before a wait count once
    EXPECT_EQ(platEventWait(autoEvent, 0), 1);
    EXPECT_EQ(platEventWait(autoEvent, 0), PLAT_WAIT_TIMEOUT);

    EXPECT_EQ(platEventWait(manual, 0), 1);  // created set
    EXPECT_EQ(platEventWait(manual, 0), 1);
    ASSERT_EQ(platEventReset(manual), 1);
    EXPECT_EQ(platEventWait(manual, 0), PLAT_WAIT_TIMEOUT);
    platEventDestroy(autoEvent);
    platEventDestroy(manual);
}

TEST(PlatEvent, WaitAnyTakesTheLowestSetEventAndClearsOnlyIt)
{
    int events[3] = {platEventCreate(0, 0), platEventCreate(0, 0), platEventCreate(1, 0)};
    EXPECT_EQ(platEventWaitAny(events, 3, 0), PLAT_WAIT_TIMEOUT);
    // Event 2 is set before event 1, so the answer 1 shows that the index decides and not the
    // order of setting. That wait clears event 1 and leaves event 2 for the next call.
    platEventSet(events[2]);
    platEventSet(events[1]);
    EXPECT_EQ(platEventWaitAny(events, 3, 0), 1);
    EXPECT_EQ(platEventWaitAny(events, 3, 0), 2);
    EXPECT_EQ(platEventWaitAny(events, 3, 0), 2);   // manual reset: still set
    platEventReset(events[2]);
    EXPECT_EQ(platEventWaitAny(events, 3, 0), PLAT_WAIT_TIMEOUT);
    EXPECT_EQ(platEventWaitAny(events, 0, 0), PLAT_WAIT_FAILED);
    EXPECT_EQ(platEventWaitAny(nullptr, 1, 0), PLAT_WAIT_FAILED);
    // The array holds three elements, so the excessive count has to be refused before the elements
    // are read.
    EXPECT_EQ(platEventWaitAny(events, PLAT_MAX_WAIT_EVENTS + 1, 0), PLAT_WAIT_FAILED);
    for (int e : events)
        platEventDestroy(e);
}

TEST(PlatEvent, ATimedWaitEndsAfterItsTime)
{
    int e = platEventCreate(0, 0);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(platEventWait(e, 50), PLAT_WAIT_TIMEOUT);
    EXPECT_GE(elapsedMs(start), 50);
    platEventDestroy(e);
}

TEST(PlatEvent, ASetFromAnotherThreadWakesAWaiterAndDestroyingFailsIt)
{
    int events[2] = {platEventCreate(0, 0), platEventCreate(0, 0)};
    std::atomic<int> result{-100};
    std::thread waiter([&]() { result = platEventWaitAny(events, 2, PLAT_WAIT_FOREVER); });
    // The sleep gives the waiter time to block, but the result does not depend on it: an event set
    // early stays set until the wait takes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platEventSet(events[1]);
    waiter.join();
    EXPECT_EQ(result.load(), 1);

    std::thread stranded([&]() { result = platEventWait(events[0], PLAT_WAIT_FOREVER); });
    // If the destroy comes before the wait has begun, the stale handle makes the wait fail too, so
    // both orders give the same result.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platEventDestroy(events[0]);
    stranded.join();
    EXPECT_EQ(result.load(), PLAT_WAIT_FAILED);
    platEventDestroy(events[1]);
}

TEST(PlatEvent, DestroyedHandlesStayInvalidAndTheTableHasAnEnd)
{
    int old = platEventCreate(0, 1);
    platEventDestroy(old);
    int next = platEventCreate(0, 0);   // likely the same slot
    EXPECT_NE(next, old);
    EXPECT_EQ(platEventSet(old), 0);
    EXPECT_EQ(platEventWait(old, 0), PLAT_WAIT_FAILED);
    EXPECT_EQ(platEventWait(next, 0), PLAT_WAIT_TIMEOUT);   // untouched by the stale set
    EXPECT_EQ(platEventSet(0), 0);
    platEventDestroy(next);

    // Filling the table to exactly its limit works only when no other event exists at this point,
    // so an event left behind by an earlier test would fail this one.
    std::vector<int> all;
    for (int i = 0; i < PLAT_MAX_EVENTS; ++i) {
        int e = platEventCreate(0, 0);
        ASSERT_NE(e, 0) << i;
        all.push_back(e);
    }
    EXPECT_EQ(platEventCreate(0, 0), 0);
    for (int e : all)
        platEventDestroy(e);
    int again = platEventCreate(0, 0);
    EXPECT_NE(again, 0);
    platEventDestroy(again);
}

TEST(PlatThread, RunsAFunctionAndJoinsOnce)
{
    static std::atomic<int> ran{0};
    // The thread blocks on the gate, so it is certain to be still running when that is checked.
    // The gate variable is passed by address and must live until the join.
    int gate = platEventCreate(0, 0);
    int t = platThreadStart(
        [](void* arg) -> int {
            platEventWait(*(int*)arg, PLAT_WAIT_FOREVER);
            ran = 1;
            return 42;
        },
        &gate);
    ASSERT_NE(t, 0);
    EXPECT_EQ(platThreadRunning(t), 1);
    platEventSet(gate);
    int result = 0;
    ASSERT_EQ(platThreadJoin(t, &result), 1);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(platThreadJoin(t, &result), 0);
    EXPECT_EQ(platThreadRunning(t), 0);
    EXPECT_EQ(platThreadStart(nullptr, nullptr), 0);
    platEventDestroy(gate);
}

// A thread still waiting on an event when the process ends (a music stream
// that was never stopped) must not hold the exit up.
TEST(PlatThreadDeathTest, ExitWithAThreadStillWaitingEnds)
{
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, which suits a test that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(300); // a hang at exit ends by the alarm, not with code 0 (a bound generous for a busy machine)
            int event = platEventCreate(0, 0);
            platThreadStart(
                [](void* arg) -> int {
                    // Ten minutes is longer than the 300-second alarm, so the wait cannot end by
                    // itself in time to hide a hang.
                    platEventWait(*static_cast<int*>(arg), 600000);
                    return 0;
                },
                &event);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
