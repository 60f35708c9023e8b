// Cases that fail the hard way when TOVI_PROBE asks them to: "crash" (a
// write through a null pointer), "overflow" (a heap write past its block,
// which only a sanitizer build reports), "abort" and "hang". Run in their
// order (no shuffle) by case_naming_test.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool asked(const char* what)
{
    const char* probe = getenv("TOVI_PROBE");
    return probe != nullptr && strcmp(probe, what) == 0;
}

TEST(Probe, APassingCaseFirst)
{
    EXPECT_EQ(1 + 1, 2);
}

TEST(Probe, FailsTheHardWay)
{
    if (asked("crash")) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (asked("overflow")) {
        char* block = (char*)malloc(8);
        memset(block, 0, 8);
        volatile int past = 8;
        block[past] = 1;
        free(block);
    }
    if (asked("abort"))
        abort();
    if (asked("hang"))
        for (;;)
            pause();
    SUCCEED();
}

TEST(Probe, ACaseAfterIt)
{
    EXPECT_EQ(2 + 2, 4);
}

} // namespace
