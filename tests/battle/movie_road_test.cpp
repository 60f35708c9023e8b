// Movies from end to end, headless: the demo character logs in and enters
// the field; the scripted server starts a battle of three turns whose
// movies hold every tag (the tags whose handlers come later end at once;
// the wolf's new look keeps its figure)
// and whose third movie ends the battle with END. A second battle's only
// movie arrives with an "xU" text in the same packet: the battle ends
// before any of its commands started, and its CHT is written to the chat
// log once and the own BST lowers the BT limit once (another unit's does
// not). Golden pictures show the second turn's command input and the field
// after both battles.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "core/init_game.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "sample_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

const char* const TurnValues = "send B \"P|0|0|FFFFFFFF|FFFFFFFF|0|FFFFFFFF\"";
const char* const Units = "send B \"C|0|0|Hero|18894|1|64|64|32|32|5|0|0|A|Wolf|18894|1|64|64|32|32|1|0|0|"
                          "B|Bat|18894|1|64|64|32|32|1|0|0|\"";

std::string turn(int n)
{
    return std::string(TurnValues) + "; send B \"A|1|" + std::to_string(n) + "\"; " + Units;
}

// The demo without its timed lines, its battle's answers and its answer to
// "EO"; this test's battles answer each turn after its second command.
std::string movieScript()
{
    std::string out = demoScriptWithout({"on EO:"});
    out += "once nth 2 on B: wait 300; send B \"M|SKL|0|0|0|0|A|1|14|FF|CHT|0|4|0|3C|Take that|ANR|B|BST|0|5|\"; " +
           turn(2) + "\n";
    // Every other tag once, each in its own layout.
    out += "once nth 4 on B: wait 300; send B \"M|PNO|B|CBC|A|18894|64|64|32|32|0|0|GMN|0|0|ESC|B|0|SUP|A|FF|POS|0|"
           "MON|0|0|3|EQU|0|1|2|ITM|7|0|CMB|0|A|1|5|FF|PSN|0|0|A|5|0|PUE|B|ACT|A|CFP|0|5|PLV|B|RID|1|0|5|0|"
           "CLR|FF|\"; " + turn(3) + "\n";
    out += "once nth 6 on B: wait 300; send B \"M|PDN|B|REB|A|0|5|END|\"\n";
    // The second battle: its movie and the end in one packet.
    out += "once nth 8 on B: send B \"M|SKL|0|0|0|0|A|1|14|FF|SKL|0|0|0|0|A|1|14|FF|"
           "CHT|0|4|0|3C|BST CHT END|BST|0|3|BST|A|7|\"; send B \"xU\"\n";
    return out;
}

int chatLinesEqual(const char* text)
{
    int n = 0;
    for (int i = 0; i < CHAT_LOG_LINES; ++i)
        if (strcmp(ChatLog[i].text, text) == 0)
            n++;
    return n;
}

class MovieRoad : public ClientRoad {};

TEST_F(MovieRoad, MoviesPlayTurnByTurnEndThroughEndAndTheFlushWritesWhatNeverStarted)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(movieScript(), TOVI_SOURCE_DIR "/tests/server"));

    // The first battle: three turns, the third movie's END ends it.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send EN 1 238610; " + turn(1)));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE; }));
    ASSERT_TRUE(runUntilPastCommandLimit([] { return GameMode == GAME_MODE_BATTLE && BattleCurrentTurn == 2 &&
                                                     ScreenStep == BATTLE_STEP_COMMAND; }))
        << ScreenStep << " turn " << BattleCurrentTurn;
    expectGolden("movie_road_second_turn.png", presentedFrame());
    ASSERT_TRUE(runUntilPastCommandLimit([] { return GameMode == GAME_MODE_FIELD; }))
        << GameMode << "/" << ScreenStep << " turn " << BattleCurrentTurn;
    EXPECT_EQ(BattleCurrentTurn, 3) << "two movies started the next turn, the third ended the battle";
    EXPECT_EQ(receivedNamed("B").size(), 6u);
    ASSERT_TRUE(runUntil([this] { return receivedNamed("EO").size() == 1; }));
    EXPECT_EQ(chatLinesEqual("Take that"), 1) << "a played CHT writes its line once";
    ASSERT_TRUE(runUntil(playing));

    // The second battle ends by "xU" before its movie's commands started.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send BT 100 0; send EN 1 238610; " + turn(1)));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE; }));
    ASSERT_TRUE(runUntilPastCommandLimit([] { return GameMode == GAME_MODE_FIELD; })) << GameMode << "/" << ScreenStep;
    ASSERT_TRUE(runUntil([this] { return receivedNamed("EO").size() == 2; }));
    EXPECT_EQ(chatLinesEqual("BST CHT END"), 1) << "the unstarted CHT is written once";
    EXPECT_EQ(PlayerRecord.timeLeft, 97000) << "the own BST's 3 seconds, not the wolf's 7";
    ASSERT_TRUE(runUntil(playing));
    runFrames(20);
    expectGolden("movie_road_back_in_the_field.png", presentedFrame());
    shutdownGame();
}

} // namespace
