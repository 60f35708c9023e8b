// The headless script (TOVI_HEADLESS_SCRIPT) through its loader; what it
// queued is then delivered to the client's window procedure as the main
// loop does, and every box answer it left is used up, so the next input
// starts on empty queues.
#include "fuzz_harness.h"

#include "core/main_window.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"

#include <cstdlib>
#include <string>

static void deliverDueMessages(void)
{
    PlatMessage msg;
    while (platPeekMessage(&msg))
        mainWndProc(&msg);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartClient();
    platHeadlessSetClock(PLAT_HEADLESS_CLOCK_START);
    fuzzWriteFile("script.txt", std::string((const char*)data, size));
    platHeadlessLoadScript("script.txt");
    // Times lie up to 2^31 - 1 ms after the start, or after the await that
    // held them back (at most 64 awaits, each due within that much of the
    // one before): steps of 2^30 reach them all while every comparison of
    // ticks stays within half the clock's range.
    deliverDueMessages();
    for (int step = 0; step < 3 * 65; step++) {
        platHeadlessAdvanceClock(1u << 30);
        deliverDueMessages();
    }
    if (platHeadlessTimedMessageCount() != 0)
        abort();
    // What an await still holds back (its condition never held) goes with
    // the input.
    platHeadlessForgetScript();
    while (platHeadlessBoxAnswersLeft() > 0)
        platMessageBox("fuzz", CP_UTF8, "fuzz", CP_UTF8, PLAT_MB_YESNO);
    return 0;
}
