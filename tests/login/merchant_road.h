// The demo merchant on the road: the fixture of the road tests that talk to
// the demo script's merchant (object 1007) beside the character's start. It
// enters the field, shows the merchant as the demo's show does, and right
// clicks it, each click answered by the server's next window (WN).
#pragma once

#include "client_road.h"
#include "demo_script.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "ui/map_banner.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

enum {
    MERCHANT = 1007,
    MERCHANT_X = 21,
    MERCHANT_Y = 14,
    START_X = 20,
    START_Y = 15,
};

// The actions of the demo script's first timed rule whose line holds
// `needle`, so that a test pushes what the timed show would send.
inline std::string demoTimedActions(const std::string& needle)
{
    std::istringstream in(demoScriptText());
    std::string line;
    while (std::getline(in, line))
        if (isTimedScriptLine(line) && line.find(needle) != std::string::npos)
            return line.substr(line.find(':') + 2);
    return "";
}

// The demo script's action that shows the merchant (its first timed line
// for object 1007), so the test shows the same character.
inline std::string merchantAction()
{
    return demoTimedActions("b62(1007)");
}

class MerchantRoad : public ClientRoad {
protected:
    // Enters the field, waits for the entry's banner to go and shows the
    // merchant.
    void enterAndShowMerchant(const std::string& scriptText)
    {
        ASSERT_NO_FATAL_FAILURE(startAndEnterField(scriptText, TOVI_SOURCE_DIR "/tests/server"));
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
        std::string show = merchantAction();
        ASSERT_FALSE(show.empty()) << "the demo script shows the merchant";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(show));
        ASSERT_TRUE(runUntil([] { return getCharacterAction(MERCHANT) != nullptr; }));
        ASSERT_EQ(WalkState.playerX, START_X);
        ASSERT_EQ(WalkState.playerY, START_Y);
    }
    // A right click on the merchant, a moment after the last one (the field
    // takes one a half second); waits for its PI to reach the server.
    void rightClickMerchant()
    {
        size_t before = receivedNamed("PI").size();
        float sx, sy;
        worldToScreen((float)(MERCHANT_X * 64), (float)(MERCHANT_Y * 64), &sx, &sy);
        script("at 600 rclick " + std::to_string((int)sx) + " " + std::to_string((int)sy) + "\n");
        ASSERT_TRUE(runUntil([&] { return receivedNamed("PI").size() > before; }));
        ReceivedCall pi = receivedNamed("PI").back();
        EXPECT_EQ(pi.ints, (std::vector<int32_t>{START_X, START_Y,
                                                 directionBetween(START_X, START_Y, MERCHANT_X, MERCHANT_Y)}));
    }
    // A left click at a screen point, the mouse moved there first so that
    // the control under it sees it hovered; returns once the client has
    // taken both.
    void clickAt(int x, int y, const char* kind = "click")
    {
        std::string at = std::to_string(x) + " " + std::to_string(y);
        script("at 20 move " + at + "\nat 60 " + kind + " " + at + "\n");
        ASSERT_TRUE(runUntil([] { return platHeadlessTimedMessageCount() == 0; }));
        runFrames(1);
    }
    static bool recorded(int type, int sequence)
    {
        return ServerWindowState.type == type && ServerWindowState.sequence == sequence &&
               ServerWindowState.object == MERCHANT;
    }
};
