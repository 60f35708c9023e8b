// The running client, headless, against the scripted server: the fixture of
// the tests that drive it by scripted input from the title on, frame by
// frame, through the client's own main loop.
#pragma once

#include "client_main_start.h"
#include "command_limit.h"
#include "listed_server.h"
#include "net_fixture.h"
#include "sample_data.h"

#include "base/game_state.h"
#include "core/main_loop.h"
#include "field/field_mode.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "scripted_server.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class ClientRoad : public ClientTest {
protected:
    // The server's script times run on the client's fake clock: a rule
    // "wait 1500" holds for 1,500 ms of the client's clock however fast the
    // client runs.
    ClientRoad()
    {
        server_.useTestClock();
        clockedServer_ = &server_;
        clockStarted_ = false;
    }
    void TearDown() override
    {
        clockedServer_ = nullptr;
        server_.stop();
        unsetenv("TOVI_LIST_HOST");
        unsetenv("TOVI_WEB_SITE");
        ClientTest::TearDown();
    }
    // Queues timed input from now on (the headless script's format).
    void script(const std::string& text) { ASSERT_EQ(platHeadlessLoadScriptText(text.c_str(), "road"), 1); }
    // Frames of the main loop until cond holds (false when the loop ends,
    // or after HANG_BOUND_S seconds of real time: a bound against a hang
    // only, since the server's times follow the client's clock); each frame
    // runs step first.
    static constexpr int HANG_BOUND_S = 180;
    // More than one pass of the main loop counts down on the fake clock.
    static constexpr int PASS_COUNTDOWN_MS = 1000;
    static constexpr int MINUTE_MS = 60000;
    bool runUntil(const std::function<bool()>& cond, const std::function<void()>& step = nullptr)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline || !steadyPass())
                return false;
            if (step)
                step();
        }
        return true;
    }
    // runUntil, with a running command time limit run out once the input
    // has settled (lapseCommandLimit, command_limit.h).
    bool runUntilPastCommandLimit(const std::function<bool()>& cond, const std::function<void()>& step = nullptr)
    {
        int inputPasses = 0;
        return runUntil(cond, [&inputPasses, &step] {
            if (step)
                step();
            lapseCommandLimit(&inputPasses);
        });
    }
    // The screen point of a map cell's corner, as the field shows it now.
    static void cellOnScreen(int x, int y, int* sx, int* sy)
    {
        float fx, fy;
        worldToScreen((float)(x * 64), (float)(y * 64), &fx, &fy);
        *sx = (int)fx;
        *sy = (int)fy;
    }
    // The headless script moves the mouse to a screen point and clicks there.
    void clickScreen(int x, int y)
    {
        script("at 20 move " + std::to_string(x) + " " + std::to_string(y) + "\nat 60 click " + std::to_string(x) +
               " " + std::to_string(y) + "\n");
    }
    // One pass of the main loop with the chat line's caret held in its
    // hidden phase: the caret blinks by frame count, and how many frames a
    // road test runs in the field before a picture depends on the server
    // thread's timing. Other boxes' carets blink as they do.
    static bool steadyPass()
    {
        if (FocusedTextBox == &ChatLineBox)
            CaretBlink = 0;
        if (!clockStarted_) {
            lastTick_ = platTickCount();
            clockStarted_ = true;
        }
        // The HUD's play-time countdown runs on the client's clock as well,
        // and the road's waits on the server thread move that clock by a
        // different number of frames from run to run: a pass may not take
        // the shown minutes below where they stand (a whole minute the
        // server sends still starts counting, and a time it sends in the
        // pass stands). Nor do the passes before the field counts (while it
        // loads and waits for the server) take time off: the first count
        // after them would take off as many as the load made them.
        const int heldLeft = PlayerRecord.timeLeft;
        const int heldBase = PlayerRecord.timeBase;
        const uint32_t passStart = platTickCount();
        const bool counting = PlayerRecord.timeRunning != 0;
        bool running = runMainLoopPass();
        const int left = PlayerRecord.timeLeft;
        if (counting && PlayerRecord.timeRunning != 0 && left < heldLeft && left > heldLeft - PASS_COUNTDOWN_MS &&
            heldLeft % MINUTE_MS != 0 && left / MINUTE_MS != heldLeft / MINUTE_MS)
            PlayerRecord.timeLeft = heldLeft;
        // A count moves the base to the tick the pass started at (the frame
        // sleeps after it); an unmoved base is a pass that did not count.
        if (PlayerRecord.timeRunning != 0 && PlayerRecord.timeBase == heldBase)
            PlayerRecord.timeBase = (int)passStart;
        if (clockedServer_ != nullptr) {
            uint32_t now = platTickCount();
            clockedServer_->setTestTime(clockedServer_->testTime() + (uint32_t)(now - lastTick_));
            lastTick_ = now;
        }
        return running;
    }
    // runUntil with the server in step: after each frame the server has
    // handled every byte the client sent in it and run what was due by the
    // frame's time, its answers sent, before the next frame runs, so the
    // frame an answer arrives in, and the pictures after it, do not depend
    // on the server thread's timing.
    bool runUntilInStep(const std::function<bool()>& cond)
    {
        return runUntil(cond, [this] { waitInStep(); });
    }
    // The wait of runUntilInStep after a frame.
    void waitInStep()
    {
        EXPECT_TRUE(waitServerCaughtUp(server_)) << "the server's thread did not handle what the client sent";
        EXPECT_TRUE(server_.waitCaughtUp(server_.testTime(), NET_WAIT_MS)) << "the server's thread did not catch up";
    }
    // n frames, each in step with the server as above: what the client shows
    // or the server has received after them does not depend on the server
    // thread's timing.
    void runFrames(int n)
    {
        int left = n;
        runUntilInStep([&left] { return left-- == 0; });
    }
    // Frames, in step with the server, until it has received a call of the
    // name.
    bool runUntilReceived(const std::string& name)
    {
        return runUntilInStep([this, name] { return !receivedNamed(name).empty(); });
    }
    // The calls of one message name the server received, in order (once it
    // has handled all the client sent).
    std::vector<ReceivedCall> receivedNamed(const std::string& name) const
    {
        std::vector<ReceivedCall> out;
        for (const ReceivedCall& c : server_.received())
            if (c.name == name)
                out.push_back(c);
        return out;
    }
    // Pushes actions and waits until all their bytes have left the server,
    // so that the client's next pass reads them: the frame they arrive in
    // does not depend on the server thread's timing.
    void pushAndWaitSent(const std::string& actions)
    {
        std::string error;
        ASSERT_TRUE(server_.push(actions, &error)) << error;
        ASSERT_TRUE(server_.waitPushesSent(NET_WAIT_MS)) << "the server never sent the pushed lines";
    }
    // The player stands still, no step under way and none planned or unsent.
    static bool standingStill()
    {
        return WalkState.stepX == 0.0f && WalkState.stepY == 0.0f && WalkPlan.count == 0 &&
               WalkState.sendCount == 0;
    }
    static bool standingOn(int x, int y)
    {
        return WalkState.playerX == x && WalkState.playerY == y && standingStill();
    }
    static bool playing() { return GameMode == GAME_MODE_FIELD && ScreenStep == FIELD_STEP_PLAY; }

    // Login form: account, Tab, password, OK; then the first server of the
    // list: character select. Callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void logInToCharacterSelect(const std::string& account, const std::string& password)
    {
        ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_LOGIN && ScreenStep == 3; }));
        std::string input = "at 300 click 300 370\n";
        int at = 400;
        for (char c : account) {
            input += "at " + std::to_string(at) + " char " + std::to_string((int)(unsigned char)c) + "\n";
            at += 20;
        }
        input += "at 600 key 9\n";
        at = 700;
        for (char c : password) {
            input += "at " + std::to_string(at) + " char " + std::to_string((int)(unsigned char)c) + "\n";
            at += 20;
        }
        input += "at 1500 click 250 455\n";
        script(input);
        ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_SERVER_SELECT && ScreenStep == 1; }));
        runFrames(30);
        script("at 100 click 150 120\n");
        ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_CHARACTER_SELECT && ScreenStep == 11; }))
            << GameMode << "/" << ScreenStep;
        runFrames(10);
    }
    // The server on the script (its map files in mapFolder), the sample
    // data, the client started against it, the demo account logged in and
    // the first character entered: returns once the field plays and has
    // settled. Callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void startAndEnterField(const std::string& scriptText, const std::string& mapFolder)
    {
        server_.setScriptFolder(mapFolder);
        ASSERT_NO_FATAL_FAILURE(startListedServer(server_, scriptText));
        ASSERT_TRUE(writeSampleData(4));
        ASSERT_NO_FATAL_FAILURE(
            startClientMain("updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port())));
        ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));
        pressEnter(0);
        ASSERT_TRUE(runUntilInStep(playing)) << GameMode << "/" << ScreenStep;
        runFrames(20);
    }
    // Presses the enter button of the character in the slot.
    void pressEnter(int slot) { script("at 100 click " + std::to_string(315 * slot + 96) + " 325\n"); }

    ClientScriptedServer server_;

private:
    // The server whose test clock the passes move, and the client's tick
    // it last moved to.
    static inline ScriptedServer* clockedServer_ = nullptr;
    static inline uint32_t lastTick_ = 0;
    static inline bool clockStarted_ = false;
};
