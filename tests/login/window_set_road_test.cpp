// The window sets in the running client, headless, against the scripted
// server: entering the game opens the field's standing set; the map bar
// opened in play and a character window are open at logout, which writes
// "data\WinSaveDate" byte for byte; the next entry opens the map bar again
// where it was, the character window not; a pushed RS with a level-up opens
// the result window's row with sound 64, an RD the duel record's without
// it; a lost connection closes every window and writes the file; a restart
// takes the positions back.
#include "client_road.h"
#include "demo_script.h"
#include "listed_server.h"

#include "base/game_state.h"
#include "battle/battle_result.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "plat_core.h"
#include "sample_data.h"
#include "sample_sound.h"
#include "scripted_server.h"
#include "temp_folder.h"
#include "ui/logout_command.h"
#include "ui/window_layout.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

enum { MAP_BAR_X = 300, MAP_BAR_Y = 70 };

void putInt(std::string& bytes, int at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[(size_t)(at + i)] = (char)(uint8_t)((uint32_t)value >> (8 * i));
}

int recordAt(int id, int offset)
{
    return 4 + 296 * id + offset;
}

// The file the logout writes: every window at its table place but the map
// bar, which was moved; the settings at their start values, the map bar
// marked to open again (the character window's mark is not kept).
std::string logoutLayout()
{
    std::string bytes(19244, '\0');
    putInt(bytes, 0, 19);
    for (int id = 1; id < 65; ++id) {
        putInt(bytes, recordAt(id, 0), WindowTable[id]->x);
        putInt(bytes, recordAt(id, 4), WindowTable[id]->y);
    }
    putInt(bytes, recordAt(33, 0), MAP_BAR_X);
    putInt(bytes, recordAt(33, 4), MAP_BAR_Y);
    putInt(bytes, recordAt(1, 12), 1);    // life bars shown
    putInt(bytes, recordAt(14, 8), -1);   // both item panel states 0xFF
    putInt(bytes, recordAt(14, 12), -1);
    putInt(bytes, recordAt(24, 8), 1);    // hot-key layout
    putInt(bytes, recordAt(33, 8), 1);    // the map bar's mark
    putInt(bytes, recordAt(35, 8), 12);   // chat bar columns and lines
    putInt(bytes, recordAt(35, 12), 4);
    return bytes;
}

class WindowSetRoad : public ClientRoad {
protected:
    void SetUp() override
    {
        ClientRoad::SetUp();
        server_.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
        ASSERT_NO_FATAL_FAILURE(startListedServer(server_, untimedDemoScript()));
        ASSERT_TRUE(writeSampleData(4));
        ASSERT_NO_FATAL_FAILURE(startClient());
    }
    void startClient() { startClientMain("updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port())); }
    // In play with the demo character of slot 0.
    void enter()
    {
        pressEnter(0);
        ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
        runFrames(5);
    }
    // The open list after the manager's last pass, front first.
    static std::vector<int> openIds()
    {
        std::vector<int> ids;
        for (WindowInstance* w : OpenWindowList)
            if (w != nullptr)
                ids.push_back(w->id);
        return ids;
    }
    std::string layoutFile() { return readWholeFile(folder() + "/data/WinSaveDate"); }
};

TEST_F(WindowSetRoad, TheSetsAndTheLayoutFileAcrossLogoutBattleResultAndRestart)
{
    ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(openIds(), (std::vector<int>{35, 4, 1, 6})) << "the field's standing set";
    EXPECT_EQ(platFileExists("data\\WinSaveDate"), 0) << "nothing written yet";

    // The map bar opened in play and moved; a character window open too.
    WindowInstance* mapBar = openWindow(WINDOW_MAP_INFO_BAR);
    ASSERT_NE(mapBar, nullptr);
    mapBar->x = MAP_BAR_X;
    mapBar->y = MAP_BAR_Y;
    ASSERT_NE(openWindow(WINDOW_CHARACTER_STATUS_WINDOW), nullptr);
    runFrames(2);

    startLogoutCommand();
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_SERVER_SELECT; })) << GameMode << "/" << ScreenStep;
    EXPECT_EQ(openIds(), std::vector<int>{});
    EXPECT_TRUE(layoutFile() == logoutLayout()) << "the written layout differs from the fixture";
    EXPECT_EQ(receivedNamed("CharLogout").size(), 1u);

    // Again into the game: the map bar opens with the field set where it
    // was; the character window does not.
    runFrames(30);
    script("at 100 click 150 120\n");
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_CHARACTER_SELECT && ScreenStep == 11; }))
        << GameMode << "/" << ScreenStep;
    runFrames(10);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(openIds(), (std::vector<int>{33, 35, 4, 1, 6}));
    ASSERT_NE(findOpenWindow(WINDOW_MAP_INFO_BAR), nullptr);
    EXPECT_EQ(findOpenWindow(WINDOW_MAP_INFO_BAR)->x, MAP_BAR_X);
    EXPECT_EQ(findOpenWindow(WINDOW_MAP_INFO_BAR)->y, MAP_BAR_Y);
    EXPECT_EQ(WindowSlot[WINDOW_MAP_INFO_BAR].reopenMark, 0);

    // The battle result with the own character's level up: the result
    // window's row opens after its zoom, with the level-up sound.
    int levelSounds = effectStarts(64);
    pushAndWaitSent("send RS \"-2|1|a,-1|0|0,-1|0|0,-1|0|0,,0|0\"");
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_BATTLE_RESULT_WINDOW) != nullptr; }));
    EXPECT_EQ(BattleResult.participants[0].levelUp, 1);
    EXPECT_EQ(AfterBattleRequest, 0);
    runFrames(2);
    EXPECT_EQ(effectStarts(64), levelSounds + 1);
    // A duel record: its window, without a sound.
    pushAndWaitSent("send RD \"5|a\"");
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_DUEL_RECORD_WINDOW) != nullptr; }));
    EXPECT_EQ(DuelRecord[0], 5);
    EXPECT_EQ(DuelRecord[1], 10);
    runFrames(2);
    EXPECT_EQ(effectStarts(64), levelSounds + 1);

    // Client exit: the open map bar is saved where it opened.
    shutdownGame();
    std::string atExit = layoutFile();
    ASSERT_EQ(atExit.size(), 19244u);
    EXPECT_EQ(atExit.substr((size_t)recordAt(33, 0), 8), logoutLayout().substr((size_t)recordAt(33, 0), 8));

    // A restart: the positions come back from the file, the marks do not.
    setDefaultWindowPositions();
    WindowSlot[WINDOW_MAP_INFO_BAR].reopenMark = 1;
    ASSERT_NO_FATAL_FAILURE(startClient());
    EXPECT_EQ(WindowSlot[WINDOW_MAP_INFO_BAR].x, MAP_BAR_X);
    EXPECT_EQ(WindowSlot[WINDOW_MAP_INFO_BAR].y, MAP_BAR_Y);
    EXPECT_EQ(WindowSlot[WINDOW_MAP_INFO_BAR].reopenMark, 0);
    EXPECT_EQ(WindowSlot[WINDOW_CHAT_BAR].x, WindowTable[WINDOW_CHAT_BAR]->x);
    shutdownGame();
}

TEST_F(WindowSetRoad, ALostConnectionClosesEveryWindowAndWritesTheFile)
{
    ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NE(openWindow(WINDOW_GESTURE_MENU), nullptr);
    runFrames(2);
    pushAndWaitSent("send STK \"bye\"; drop");
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_CONNECTION_LOST; })) << GameMode << "/" << ScreenStep;
    runFrames(2);
    EXPECT_EQ(openIds(), std::vector<int>{});
    std::string file = layoutFile();
    ASSERT_EQ(file.size(), 19244u);
    EXPECT_EQ(file[(size_t)recordAt(WINDOW_GESTURE_MENU, 8)], 1) << "the gesture menu opens again next time";
    shutdownGame();
}

} // namespace
