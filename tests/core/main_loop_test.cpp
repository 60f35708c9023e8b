// The main loop's pacing on the fake clock, what a minimised window still
// runs, and the keep-alive.
#include "base/action.h"
#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "field/wave_effect.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "login/progress_popups.h"
#include "model/own_character.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_video.h"
#include "sound/sound_effects.h"
#include "sound/sound_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the main loop one pass at a time on a fake clock and checks when it draws, runs the game
// state and counts towards the keep-alive. The fixture hooks a counting callback to one action, so
// CallbackRuns tells how many passes ran the action list, while a change of FrameCounter tells
// which passes drew. Comparing the two separates skipped drawing from skipped game work. The frame
// clock is restarted at the end of the setup, because each pass is paced against NextFrameTime.
int CallbackRuns;

int countRun(Action*)
{
    ++CallbackRuns;
    return 0;
}

class MainLoop : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        createMainWindow();
        InitActionList();
        Action* a = GetAction(10, 0);
        ASSERT_NE(a, nullptr);
        a->callback = countRun;
        CallbackRuns = 0;
        GameMode = GAME_MODE_SERVER_SELECT;   // runs the actions every pass
        resetFrameClock();
    }
    void TearDown() override
    {
        EndActionList();
        ClientTest::TearDown();
    }

    // Runs one pass and tells whether it drew a frame.
    bool pass()
    {
        int frames = FrameCounter;
        // A wrong result is recorded but does not stop the test: ASSERT_EQ cannot be used in a
        // method that returns a value.
        EXPECT_EQ(runMainLoopPass(), 1);
        return FrameCounter != frames;
    }

    // A display to draw and present on.
    void startDisplay()
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(initDirectDraw(), 0);
        ASSERT_EQ(createWorkSurfaces(), 1);
    }
};

TEST_F(MainLoop, SixtyPassesTakeOneSecond)
{
    startDisplay();
    int presents = platPresentCount();
    double start = NextFrameTime;
    uint32_t startTick = platTickCount();
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(pass()) << i;
    EXPECT_NEAR(NextFrameTime - start, 1000.0, 1e-6);
    uint32_t elapsed = platTickCount() - startTick;
    // The first pass is due at once, so the sixtieth is due 59 intervals of 1000 / 60 ms later, at
    // about 983.3 ms. The clock counts whole milliseconds and so must read more than 983.
    EXPECT_GT(elapsed, 1000u - 17u);
    EXPECT_LE(elapsed, 1000u);
    EXPECT_EQ(FrameCounter, 60);
    EXPECT_EQ(platPresentCount() - presents, 60);
    EXPECT_EQ(CallbackRuns, 60);
}

TEST_F(MainLoop, APassFortyMillisecondsLateIsNotDrawn)
{
    for (int i = 0; i < 5; ++i)
        pass();
    // Put the clock 40 ms past the due time.
    platHeadlessSetClock(platTickCount() + (uint32_t)(40.0 - frameLateness()));
    // The cast above drops the fraction of a millisecond, hence the tolerance of 1.
    EXPECT_NEAR(frameLateness(), 40.0, 1.0);
    std::vector<bool> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(pass());
    // 40 and then about 23 ms behind: skipped; then less than one interval: drawn.
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, true, true}));
    // Five passes before the jump and four after it make 9.
    EXPECT_EQ(CallbackRuns, 9) << "skipped passes still run the game state";
}

TEST_F(MainLoop, TheTwentiethLatePassInARowIsDrawn)
{
    pass();
    // This is 600 intervals. The 45 passes below make up only 750 ms of it, so the loop stays late
    // throughout and only the limit on skips in a row can bring a drawn frame.
    platHeadlessAdvanceClock(10000);
    std::vector<int> drawnAt;
    for (int i = 1; i <= 45; ++i)
        if (pass())
            drawnAt.push_back(i);
    EXPECT_EQ(drawnAt, (std::vector<int>{20, 40}));
    // Passes 41 to 45 are five skips, yet the count is 6: it stands one above the skips since the
    // last drawn pass.
    EXPECT_EQ(SkipCounter, 6);
}

TEST_F(MainLoop, AMinimisedWindowDrawsNothingButStillRunsTheGame)
{
    PlatMessage size = {};
    size.kind = PM_SIZE;
    size.param = 1;
    // Posted before the first pass, which takes it from the queue, so that pass already draws
    // nothing.
    platPostMessage(&size);
    requestGameMode(GAME_MODE_CHARACTER_SELECT);
    MouseState.events = MOUSE_LEFT_DOWN;
    startDisplay();
    ASSERT_EQ(platFillRect(Display->backBuffer, nullptr, 0x1234), PLAT_OK);
    int presents = platPresentCount();
    ASSERT_EQ(initSound(), 1);
    ToneTable[51].cooldown = 100;
    ownCharacterAction = ActionListHead->next;   // the ambient effects would run with it
    resetStandInCalls();
    // A connection without a socket: the pump counts its passes.
    Connection.open = 1;
    Connection.connected = 1;
    Connection.pumpCounter = 0;
    uint32_t startTick = platTickCount();
    for (int i = 0; i < 60; ++i)
        EXPECT_FALSE(pass());
    EXPECT_EQ(WindowActive, 0);
    EXPECT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT);
    EXPECT_EQ(CallbackRuns, 60);
    // The counter wraps at 8: 60 passes are seven full rounds and 4 more.
    EXPECT_EQ(Connection.pumpCounter, 60 % 8) << "the network pump ran on every pass";
    EXPECT_EQ(ToneTable[51].cooldown, 40) << "the sound step ran every pass";
    EXPECT_EQ(ScreenStep, 1) << "character select waits for its list";
    EXPECT_EQ(CharListPopup.step, 2) << "the list was asked for";
    for (const char* skipped : {"updateMouse", "updateMouseHover"})
        EXPECT_EQ(standInCallCount(skipped), 0) << skipped;
    EXPECT_EQ(WaveState.phase, 0.0f) << "the map ambient effects were skipped";
    EXPECT_EQ(platPresentCount(), presents) << "nothing presented";
    for (int i = 0; i < DisplayQueue.count; ++i)
        EXPECT_NE(DisplayQueue.entries[i].kind, DISPLAY_WEATHER) << "the queue was not closed (no markers)";
    PlatSurfaceLock lock;
    ASSERT_EQ(platLockSurface(Display->backBuffer, &lock), PLAT_OK);
    uint16_t corner = *(const uint16_t*)lock.pixels;
    platUnlockSurface(Display->backBuffer);
    EXPECT_EQ(corner, 0x1234) << "the back buffer was neither cleared nor drawn";
    EXPECT_EQ(MouseState.events, MOUSE_LEFT_DOWN) << "the mouse frame does not run";
    EXPECT_EQ(FrameCounter, 0);
    uint32_t elapsed = platTickCount() - startTick;
    EXPECT_GT(elapsed, 1000u - 17u);
    EXPECT_LE(elapsed, 1000u);
}

TEST_F(MainLoop, PacingHoldsAcrossAWrapOfTheTickCounter)
{
    // 256 ms before the 32-bit counter wraps, which falls within the sixteenth pass. After 60
    // passes the due time is about 1000 - 256 = 744, and the unsigned subtraction below still
    // gives the true elapsed time.
    platHeadlessSetClock(0xFFFFFF00u);
    resetFrameClock();
    uint32_t startTick = platTickCount();
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(pass()) << i;
    uint32_t elapsed = platTickCount() - startTick;
    EXPECT_GT(elapsed, 1000u - 17u);
    EXPECT_LE(elapsed, 1000u);
    EXPECT_LT(NextFrameTime, 1000.0) << "the due time wrapped with the counter";
    EXPECT_NEAR(frameLateness(), (double)platTickCount() - NextFrameTime, 1e-6);
}

TEST_F(MainLoop, TheFirstKeepAliveGoesOnThe3600thConnectedPass)
{
    for (int i = 0; i < 100; ++i)
        pass();
    EXPECT_EQ(KeepAlivePasses, 0) << "passes count only while connected";
    Connection.connected = 1;
    for (int i = 0; i < 3599; ++i)
        pass();
    // One pass short of the limit. At 60 passes a second, 3600 passes are one minute.
    EXPECT_EQ(KeepAliveLastPass, 0);
    pass();
    EXPECT_EQ(KeepAliveLastPass, 3600);
    for (int i = 0; i < 3599; ++i)
        pass();
    EXPECT_EQ(KeepAliveLastPass, 3600);
    pass();
    EXPECT_EQ(KeepAliveLastPass, 7200);
}

TEST_F(MainLoop, ThePassEndsOnTheQuitMessage)
{
    platPostQuit(0);
    // Called directly because pass() expects 1. The quit is seen before the game state runs, so
    // the callback count stays 0.
    EXPECT_EQ(runMainLoopPass(), 0);
    EXPECT_EQ(CallbackRuns, 0);
}

} // namespace
