// A battle fought with the mouse from end to end, headless: the demo
// character enters the field, the scripted server starts an encounter and
// answers each turn once both of its "B" commands arrived (a movie
// without commands goes on to the next turn; an END ends the battle). Turn 1: an
// attack on the wolf picked on the battlefield, then guard; turn 2: a
// position change, then escape on the restricted second bar; turn 3 runs
// out. The server receives the exact texts; golden pictures show the bar
// with its hovered and chosen buttons and the countdown, the restricted
// second bar, and the countdown's last seconds; the whole-screen check
// judges the first and the last of them.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "screen_cover.h"

#include "base/game_state.h"
#include "base/options.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "battle/battle_units.h"
#include "battle/command_timeout.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "sample_data.h"
#include "ui/command_bar.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The battle screen judged whole (screen_cover.h): the countdown, the
// command bar and its name frame, the units' names, the chat log. The
// battle draws its backdrop from a copy made at its start, outside the
// display queue: the check takes it as a picture queued under everything.
std::string battleScreenFaults()
{
    if (putSprite(320, 240, 0, BattleRequest.background, 0, nullptr) < 0)
        return "the backdrop could not be queued";
    return screenCoverFaults(openWindowHitAreas());
}

std::string EncounterLine;

const char* const Status = "\"C|0|0|Hero|18894|1|64|64|32|32|5|0|0|A|Wolf|18894|1|64|64|32|32|1|0|0|\"";

// The demo script without its timed lines and its own turn answers; the
// turns are answered here: after both commands of turns 1 and 2 the next
// turn, after turn 3 the end.
std::string commandScript()
{
    EncounterLine = demoBattleSteps()[0];
    std::string out = demoScriptWithout({"on EO:"});
    for (int turn = 2; turn <= 3; ++turn)
        out += "once nth " + std::to_string(2 * turn - 2) +
               " on B: send B \"M|\"; send B \"P|0|0|FFFFFFFF|FFFFFFFF|0|FFFFFFFF\"; send B \"A|1|" +
               std::to_string(turn) + "\"; send B " + Status + "\n";
    out += "once nth 6 on B: send B \"M|END|\"; send B \"C|20|\"\n";
    return out;
}

class CommandRoad : public ClientRoad {
protected:
    bool untilBar(int mode)
    {
        return runUntil([mode] {
            return GameMode == GAME_MODE_BATTLE && ScreenStep == BATTLE_STEP_COMMAND &&
                   getCommandBarState() == BAR_SETTLED && WindowSlot[COMMAND_BAR_WINDOW].state[BAR_MODE] == mode;
        });
    }
    // The middle of control c of the settled bar.
    std::string controlPoint(int c)
    {
        WindowInstance* w = findOpenWindow(COMMAND_BAR_WINDOW);
        if (w == nullptr)
            return "0 0";
        return std::to_string(w->x + w->controls[c].x + 20) + " " + std::to_string(w->y + w->controls[c].y + 10);
    }
    std::string unitPoint(int position)
    {
        Action* a = getActiveUnit(position);
        if (a == nullptr)
            return "0 0";
        short w = 0, h = 0;
        getGraphicSize(a->graphic, &w, &h);
        return std::to_string(a->x) + " " + std::to_string(a->y + a->frameOffY + h - 4);
    }
    size_t bCount() const { return receivedNamed("B").size(); }
};

TEST_F(CommandRoad, ABattleFoughtWithTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(commandScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_FALSE(EncounterLine.empty());
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(EncounterLine));

    // Turn 1: the first bar with attack chosen, the mouse on guard, the
    // units' names shown; the white countdown.
    ASSERT_TRUE(untilBar(BAR_MODE_FIRST)) << GameMode << "/" << ScreenStep;
    NameLabelMode = 1;
    script("at 0 move " + controlPoint(1) + "\n");
    runFrames(3);
    expectGolden("command_bar_first.png", presentedFrame());
    EXPECT_EQ(battleScreenFaults(), "");
    script("at 0 move " + unitPoint(10) + "\nat 50 click " + unitPoint(10) + "\n");
    ASSERT_TRUE(untilBar(BAR_MODE_SECOND));
    script("at 0 click " + controlPoint(1) + "\n");
    ASSERT_TRUE(runUntil([this] { return bCount() >= 2; }));

    // Turn 2: a position change; the second bar offers attack, guard and
    // escape only.
    ASSERT_TRUE(untilBar(BAR_MODE_FIRST));
    script("at 0 click " + controlPoint(5) + "\n");
    ASSERT_TRUE(untilBar(BAR_MODE_SECOND));
    script("at 0 move 320 300\n");
    runFrames(3);
    expectGolden("command_bar_restricted.png", presentedFrame());
    script("at 0 click " + controlPoint(6) + "\n");
    ASSERT_TRUE(runUntil([this] { return bCount() >= 4; }));

    // Turn 3 runs out; the countdown's last seconds.
    ASSERT_TRUE(untilBar(BAR_MODE_FIRST));
    script("at 0 move 320 300\n");
    ASSERT_TRUE(runUntil([] {
        return commandTimeLeft(CommandInput.inputDeadline, platTickCount()) < 8500 &&
               commandTimeLeft(CommandInput.inputDeadline, platTickCount()) > 8000;
    }));
    expectGolden("command_countdown.png", presentedFrame());
    EXPECT_EQ(battleScreenFaults(), "");
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD; })) << GameMode << "/" << ScreenStep;

    std::vector<std::string> texts;
    for (const ReceivedCall& c : receivedNamed("B"))
        texts.push_back(c.texts[0]);
    EXPECT_EQ(texts, (std::vector<std::string>{"H|A", "G", "P", "E", "N", "N"}));
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
