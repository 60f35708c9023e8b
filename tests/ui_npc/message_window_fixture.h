// The message window's cases: the sample data and sound, the sent lines
// captured, the player standing on a known cell where the server window
// opened, a recorded server window, and helpers that open the window from a
// server text and point at its buttons, rows and input lines.
#pragma once

#include "login_fixture.h"
#include "sample_sound.h"
#include "sent_lines.h"

#include "field/own_walk.h"
#include "input/mouse.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <string>

enum {
    OWN_CELL_X = 20,
    OWN_CELL_Y = 30,
    WINDOW_SEQUENCE = 77,
    WINDOW_OBJECT = 1234,
    // The small server window's place.
    SMALL_X = 96,
    SMALL_Y = 108,
    SMALL_W = 448,
    SMALL_H = 240,
};

class MessageWindowTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        standOn(OWN_CELL_X, OWN_CELL_Y);
        rememberServerWindowPosition(OWN_CELL_X, OWN_CELL_Y);
    }
    void TearDown() override
    {
        releaseWindows();
        LoginTest::TearDown();
    }
    void standOn(int x, int y)
    {
        WalkState.playerX = x;
        WalkState.playerY = y;
        WalkState.worldX = (float)(x * WORLD_UNITS_PER_CELL);
        WalkState.worldY = (float)(y * WORLD_UNITS_PER_CELL);
    }
    // Records a server window of the type as the dispatcher does.
    void record(int type)
    {
        ServerWindowState.type = type;
        ServerWindowState.sequence = WINDOW_SEQUENCE;
        ServerWindowState.object = WINDOW_OBJECT;
    }
    // Frames until window 37 is open after its opening animation.
    WindowInstance* waitOpen(void)
    {
        runUntil([] { runWindowFrame(); return findOpenWindow(WINDOW_MESSAGE_WINDOW) != nullptr ? 1 : 0; }, 20);
        return findOpenWindow(WINDOW_MESSAGE_WINDOW);
    }
    // A server text of the type in the small (or large) window, open.
    WindowInstance* openText(int type, int buttons, const char* text)
    {
        record(type);
        bool large = type == 10 || type == 11;
        if (large)
            openMessageWindow(32, 12, 576, 432, MESSAGE_FRAME_SET, buttons, WINDOW_SEQUENCE, WINDOW_OBJECT, text);
        else
            openMessageWindow(SMALL_X, SMALL_Y, SMALL_W, SMALL_H, MESSAGE_FRAME_SET, buttons, WINDOW_SEQUENCE,
                              WINDOW_OBJECT, text);
        return waitOpen();
    }
    void pass(void)
    {
        frame([] { runWindowFrame(); });
    }
    void clickAndPass(int x, int y)
    {
        clickAt(x, y);
        pass();
    }
    // Centre of button control i of the open window.
    void clickButton(int i)
    {
        WindowInstance* w = findOpenWindow(WINDOW_MESSAGE_WINDOW);
        ASSERT_NE(w, nullptr);
        clickAndPass(w->x + w->controls[i].x + 33, w->y + w->controls[i].y + 8);
    }
    // Middle of text row r of the open window (its pick rectangle).
    void clickRow(int r)
    {
        WindowInstance* w = findOpenWindow(WINDOW_MESSAGE_WINDOW);
        ASSERT_NE(w, nullptr);
        clickAndPass(w->x + 40, w->y + 18 + r * MessageWindowSetup.pitch + 5);
    }
    // Starts of a sound effect so far (0 without sound).
    int sounds(int number)
    {
        if (!soundOn)
            return 0;
        passSoundFrames(6);
        return effectStarts(number);
    }
    bool soundOn = false;
};

inline std::string escapedField(const std::string& field)
{
    char out[1024];
    escapeFieldText(field.c_str(), out, sizeof out);
    return out;
}

// The WN reply line of the window opened at the known cell.
inline std::string messageReply(int buttons, const std::string& text, int x = OWN_CELL_X, int y = OWN_CELL_Y)
{
    return sentLine("WN", {x, y, WINDOW_SEQUENCE, WINDOW_OBJECT, buttons}) + formatStringArg(text.c_str());
}
