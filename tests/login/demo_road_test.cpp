// The demo as a player meets it, headless, against the scripted server
// running the whole demo script on the server's test clock: the show counts
// from the entry into the field, however long the player took in character
// select; a chat line comes back from the server; no battle comes by
// itself: a right click on the wolf starts it, the server answers its one
// turn by itself, so an unattended battle ends and the field shows its
// characters again.
#include "client_road.h"
#include "demo_script.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/own_walk.h"
#include "model/own_character.h"
#include "field/weather.h"
#include "input/chat_log.h"
#include "plat_headless.h"
#include "plat_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The wolf that starts the battle, three cells north of the start.
enum { WOLF = 1060, WOLF_X = 20, WOLF_Y = 12 };

class DemoRoad : public ClientRoad {
protected:
    // Frames until cond holds, the clock moved on by stepMs each frame (the
    // demo's show is minutes long; its times are on the server's clock,
    // which follows the client's). Before each step the server has sent
    // what was due, so a timed line arrives within one step of its time.
    bool runFastUntil(const std::function<bool()>& cond, uint32_t stepMs)
    {
        return runUntil(cond, [this, stepMs] {
            waitInStep();
            platHeadlessAdvanceClock(stepMs);
        });
    }
};

bool chatLogHas(const std::string& text)
{
    for (const ChatLogLine& line : ChatLog)
        if (text == line.text)
            return true;
    return false;
}

TEST_F(DemoRoad, TheShowCountsFromTheEntryTheChatEchoesAndTheWolfStartsABattleThatEndsUnattended)
{
    server_.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    ASSERT_NO_FATAL_FAILURE(startListedServer(server_, demoScriptText()));
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_NO_FATAL_FAILURE(startClientMain("updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port())));
    ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));

    // A minute in character select: nothing of the show goes out.
    size_t sentBefore = server_.bytesSent();
    int64_t selectFrom = server_.testTime();
    ASSERT_TRUE(runFastUntil([&] { return server_.testTime() - selectFrom >= 60000; }, 1000));
    ASSERT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT);
    EXPECT_EQ(server_.bytesSent(), sentBefore) << "the server pushed something before the entry";

    // The entry; the rain comes 8 s after it, not before.
    pressEnter(0);
    ASSERT_TRUE(runUntilReceived("CharLogin"));
    // The show counts from the server's receipt of the entry; the client may
    // have run a frame or two more before the test sees it.
    int64_t entry = receivedNamed("CharLogin")[0].receivedAtMs;
    // Each frame waits for the server's pass, so a slow server thread never
    // lets the client's clock run on towards the rain while it enters.
    ASSERT_TRUE(runUntilInStep(playing))
        << GameMode << "/" << ScreenStep;
    EXPECT_EQ(WeatherLevels.rain, 0);
    ASSERT_TRUE(runFastUntil([] { return WeatherLevels.rain > 0; }, 50));
    int64_t rainAt = server_.testTime() - entry;
    EXPECT_GE(rainAt, 8000);
    EXPECT_LT(rainAt, 8000 + 500) << "the rain is due 8 s after the entry";

    // A chat line comes back as the server sends one: the own character's
    // name, the separator and the text.
    script("at 20 char 104\nat 40 char 105\nat 60 key 13\n");
    ASSERT_TRUE(runUntil([] { return chatLogHas(BIG5("示範勇者：hi")); }));

    // The swordsman (24 s) stands on the field, and the wolf (2 s) north of
    // the start; no battle comes by itself, a minute and more after the entry.
    ASSERT_TRUE(runFastUntil([] { return getCharacterAction(1006) != nullptr && getCharacterAction(WOLF) != nullptr; },
                             100));
    ASSERT_TRUE(runFastUntil([&] { return server_.testTime() - entry >= 75000; }, 500));
    ASSERT_EQ(GameMode, GAME_MODE_FIELD) << "a battle came by itself";

    // Two cells north of the start, a right click on the wolf north of there
    // starts the battle, which nobody commands: the server answers its one
    // turn by itself, and once the client's countdown has run out (30 s) and
    // the movie has played, the field is back with its characters, within a
    // minute of the server's clock from the battle's start.
    int sx, sy;
    cellOnScreen(WOLF_X, WOLF_Y + 1, &sx, &sy);
    clickScreen(sx, sy);
    ASSERT_TRUE(runUntil([] { return WalkState.playerX == WOLF_X && WalkState.playerY == WOLF_Y + 1; },
                         [this] { waitInStep(); }));
    runFrames(40);
    cellOnScreen(WOLF_X, WOLF_Y, &sx, &sy);
    script("at 600 rclick " + std::to_string(sx) + " " + std::to_string(sy) + "\n");
    ASSERT_TRUE(runFastUntil([] { return GameMode == GAME_MODE_BATTLE; }, 100));
    int64_t battleAt = server_.testTime();
    EXPECT_EQ(receivedNamed("PI").back().ints, (std::vector<int32_t>{WOLF_X, WOLF_Y + 1, 0}));
    // The walk-in and the movie play at the client's pace; only the
    // countdown of the command input runs fast.
    const int64_t bound = 60000;
    ASSERT_TRUE(runUntil([&] { return GameMode == GAME_MODE_FIELD || server_.testTime() - battleAt > bound; },
                         [] {
                             if (ScreenStep == BATTLE_STEP_COMMAND)
                                 platHeadlessAdvanceClock(200);
                         }));
    ASSERT_EQ(GameMode, GAME_MODE_FIELD) << "the battle still runs " << bound << " ms after its start: step "
                                         << ScreenStep;
    std::vector<ReceivedCall> commands = receivedNamed("B");
    EXPECT_EQ(commands.size(), 2u) << "one turn of two commands the countdown filled in";
    for (const ReceivedCall& c : commands)
        EXPECT_EQ(c.texts[0], "N") << "the player gave no command";
    ASSERT_TRUE(runFastUntil([] { return getCharacterAction(1006) != nullptr && getCharacterAction(1005) != nullptr &&
                                         getCharacterAction(1007) != nullptr; },
                             50))
        << "the server shows the swordsman, the postman and the merchant again";
    EXPECT_EQ(getCharacterAction(WOLF), nullptr) << "the wolf fled: one battle an entry";
    // The field's show goes on after the battle: the move into the cut map
    // comes 25 s after its end, and the server shows the own character and
    // the guard there once the scene change is over. Every cell the server
    // sent fitted the map the client was on.
    int64_t battleEnd = server_.testTime();
    EXPECT_EQ(CurrentMap.id, 100) << "still on the demo field";
    ASSERT_TRUE(runFastUntil([] { return CurrentMap.id == 101 && findFieldCharacter(1003) >= 0 &&
                                         ownCharacterAction != nullptr; },
                             100))
        << "the guard and the own character on the cut map";
    EXPECT_GE(server_.testTime() - battleEnd, 25000 - 1000);
    EXPECT_EQ(readWholeFile("systemlog.txt").find("off the map"), std::string::npos)
        << readWholeFile("systemlog.txt");
    EXPECT_TRUE(server_.errors().empty());
    shutdownGame();
}

} // namespace
