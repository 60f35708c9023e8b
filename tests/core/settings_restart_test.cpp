// Settings changed in one run of the client are in force in the next: two
// whole runs (start, main loop, scripted close, shutdown) in one process.
#include "base/game_state.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "base/stand_in_calls.h"
#include "core/win_main.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "sound/sound_system.h"
#include "temp_folder.h"
#include "ui/system_settings_window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SettingsRestart : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4));
    }
    // One run of the client that the player closes after a while (full
    // screen: no confirmation box).
    void runClient()
    {
        PlatMessage close = {};
        close.kind = PM_SYSCOMMAND_CLOSE;
        // A click skips the logos, as a player's does; the close comes after
        // the loading screen, once the title runs.
        ASSERT_EQ(platHeadlessLoadScriptText("at 0 click 0 0\n", "restart"), 1);
        platHeadlessQueueMessageAt(platTickCount() + 6000, &close);
        ASSERT_EQ(WinMain("updated"), 0);
        ASSERT_FALSE(platMainWindowState()->exists);
        ASSERT_EQ(GameMode, GAME_MODE_LOGIN);
        ASSERT_GE(ScreenStep, 1) << "the main loop ran the title state";
        resetStandInCalls();
    }
};

TEST_F(SettingsRestart, ChangedSettingsAreInForceAfterARestart)
{
    runClient();
    ASSERT_TRUE(std::filesystem::exists("data/0/save.dat")) << "the first start writes the defaults";
    EXPECT_EQ(seVolume, 15);
    EXPECT_EQ(platSystemCursorShown(), 0) << "the sprite cursor by default";

    // The player changes settings during the run, as the settings windows
    // do: the globals change, are stored and written.
    seVolume = 5;
    stereoEnabled = 0;
    CursorKind = 1;
    storeSoundSettings();
    storeOptionSettings();
    ASSERT_EQ(writeSaveDat(), 1);

    // A new process starts with the built-in values.
    seVolume = 15;
    stereoEnabled = 1;
    CursorKind = 0;
    memset(SettingsRecord, 0, sizeof SettingsRecord);
    showSystemCursor(1);   // the desktop's display count of a new process
    runClient();
    EXPECT_EQ(seVolume, 5);
    EXPECT_EQ(stereoEnabled, 0);
    EXPECT_EQ(CursorKind, 1);
    EXPECT_EQ(platSystemCursorShown(), 1) << "the system cursor option keeps the desktop's cursor";
    EXPECT_EQ(SlotCount, 2) << "the same account, and one free";
    EXPECT_EQ(SlotList[0], 0);
}

} // namespace
