// The server windows' cases: the sample data and sound, the sent lines
// captured, the player standing on a known cell, and frames of the window
// manager driven with the mouse.
#pragma once

#include "field/own_walk.h"
#include "input/mouse.h"
#include "login_fixture.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <string>

enum { NPC_CELL_X = 20, NPC_CELL_Y = 30 };

class NpcWindowTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        standOn(NPC_CELL_X, NPC_CELL_Y);
        rememberServerWindowPosition(NPC_CELL_X, NPC_CELL_Y);
        MouseState.x = MouseState.y = 0;
    }
    void TearDown() override
    {
        releaseWindows();
        LoginTest::TearDown();
    }
    // The player stands exactly on the cell.
    static void standOn(int x, int y)
    {
        WalkState.playerX = x;
        WalkState.playerY = y;
        WalkState.worldX = (float)(x * WORLD_UNITS_PER_CELL);
        WalkState.worldY = (float)(y * WORLD_UNITS_PER_CELL);
    }
    void pass(void)
    {
        frame([] { runWindowFrame(); });
    }
    // Frames until window id is open (its opening effect played).
    bool passUntilOpen(int id)
    {
        return runUntil([id] {
                   runWindowFrame();
                   return findOpenWindow(id) != nullptr ? 1 : 0;
               },
                        20) != 0;
    }
    void clickAndPass(int x, int y)
    {
        clickAt(x, y);
        pass();
    }
    // A press held over one frame and released in the next: the buttons
    // that act on the repeat see it in the frame of the press.
    void holdAndPass(int x, int y)
    {
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        pass();
        onLeftButtonUp(x, y);
        pass();
    }
    // Starts of a sound effect so far (0 without sound).
    int sounds(int number)
    {
        if (!soundOn)
            return 0;
        passSoundFrames(6);
        return effectStarts(number);
    }
    // The WN reply line for the recorded window.
    static std::string reply(int buttons, const std::string& text)
    {
        return sentLine("WN", {WalkState.playerX, WalkState.playerY, ServerWindowState.sequence,
                               ServerWindowState.object, buttons}) +
               formatStringArg(text.c_str());
    }
    bool soundOn = false;
};
