// The millisecond tick count, sleeping, local time and the wall clock.
//
// The SDL backend reads the monotonic clock; the headless backend keeps a
// fake clock that moves only when the client sleeps or a test moves it, and
// a fake wall clock that follows it.
#include "plat_headless.h"
#include "plat_internal.h"

#include <cerrno>
#include <ctime>

static uint32_t fakeTick = PLAT_HEADLESS_CLOCK_START;
// The fake wall clock: milliseconds since 1970 at the tick below, plus the
// milliseconds the fake clock has moved since.
static int64_t fakeWallMs = PLAT_HEADLESS_WALL_START * 1000;
static uint32_t fakeWallTick = PLAT_HEADLESS_CLOCK_START;

void platResetClock(void)
{
    fakeTick = PLAT_HEADLESS_CLOCK_START;
    fakeWallMs = PLAT_HEADLESS_WALL_START * 1000;
    fakeWallTick = PLAT_HEADLESS_CLOCK_START;
}

static int64_t fakeWallNowMs(void)
{
    return fakeWallMs + (int64_t)(uint32_t)(fakeTick - fakeWallTick);
}

static uint32_t realTickCount(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
    return (uint32_t)ms;
}

uint32_t platTickCount(void)
{
    return platIsHeadless() ? fakeTick : realTickCount();
}

static void sleepReally(uint32_t ms)
{
    timespec ts;
    ts.tv_sec = (time_t)(ms / 1000u);
    ts.tv_nsec = (long)(ms % 1000u) * 1000000L;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void platSleep(uint32_t ms)
{
    if (platIsHeadless()) {
        fakeTick += ms;
        // A script waiting for an answer from outside: the frames give the
        // other side time instead of racing through the fake clock.
        if (platHeadlessScriptAwaiting())
            sleepReally(1);
        return;
    }
    sleepReally(ms);
}

void platHeadlessSetClock(uint32_t tick)
{
    // Keep the wall clock where it stands.
    fakeWallMs = fakeWallNowMs();
    fakeWallTick = tick;
    fakeTick = tick;
}

void platHeadlessAdvanceClock(uint32_t ms)
{
    fakeTick += ms;
}

void platHeadlessSetWallClock(int64_t seconds)
{
    fakeWallMs = seconds * 1000;
    fakeWallTick = fakeTick;
}

int64_t platWallClockSeconds(void)
{
    if (platIsHeadless())
        return fakeWallNowMs() / 1000;
    return (int64_t)time(nullptr);
}

void platGetLocalTime(PlatLocalTime* out)
{
    if (out == nullptr)
        return;
    time_t t = (time_t)platWallClockSeconds();
    tm parts = {};
    if (platIsHeadless())
        gmtime_r(&t, &parts);
    else
        localtime_r(&t, &parts);
    out->year = parts.tm_year + 1900;
    out->month = parts.tm_mon + 1;
    out->day = parts.tm_mday;
    out->hour = parts.tm_hour;
    out->minute = parts.tm_min;
    out->second = parts.tm_sec > 59 ? 59 : parts.tm_sec;
    out->weekday = parts.tm_wday;
}
