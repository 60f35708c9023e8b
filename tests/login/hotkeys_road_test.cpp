// The hot keys from end to end, headless, against the scripted server, with
// keys typed by the input script: in the field Ctrl+E opens and closes the
// item window, Esc opens and closes the settings window, Ctrl+U sends FS,
// F12 writes a screenshot into the working folder; then the server drops
// the connection and the notice (golden picture), whose OK leads back to
// server select.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "login_fixture.h"

#include "base/game_state.h"
#include "model/game_model.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class HotkeysRoad : public ClientRoad {
protected:
    // Ctrl held around one key.
    void ctrlKey(int vk)
    {
        script("at 20 keydown 17\nat 60 key " + std::to_string(vk) + "\nat 100 keyup 17\n");
    }
    void key(int vk) { script("at 20 key " + std::to_string(vk) + "\n"); }
    static int screenshotFiles()
    {
        int n = 0;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator("screenshot", ec);
             !ec && it != std::filesystem::directory_iterator(); ++it)
            n += it->path().extension() == ".bmp" && it->file_size() == 921654u;
        return n;
    }
};

TEST_F(HotkeysRoad, KeysReachTheirWindowsAndRequestsAndALostConnectionReturnsToServerSelect)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_EQ(HotkeyLayout, 1);

    // Ctrl+E: the item window opens after its zoom, and closes again.
    ctrlKey('E');
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr; }));
    runFrames(10);
    ctrlKey('E');
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) == nullptr; }));

    // Esc: the settings window, and Esc again closes it.
    key(0x1B);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SYSTEM_SETTINGS_WINDOW) != nullptr; }));
    runFrames(10);
    key(0x1B);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SYSTEM_SETTINGS_WINDOW) == nullptr; }));

    // Ctrl+U flips the duel flag: FS with the new flags.
    size_t before = receivedNamed("FS").size();
    int flags = PlayerRecord.socialFlags ^ 0x04;
    ctrlKey('U');
    ASSERT_TRUE(runUntil([&] { return receivedNamed("FS").size() > before; }));
    EXPECT_EQ(receivedNamed("FS").back().ints, (std::vector<int32_t>{flags}));

    // F12: one screenshot file of the whole screen in the working folder.
    ASSERT_EQ(screenshotFiles(), 0);
    key(0x7B);
    ASSERT_TRUE(runUntil([] { return screenshotFiles() == 1; }));

    // The server drops the connection: the notice, whose OK returns to
    // server select.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send STK \"bye\"; drop"));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_CONNECTION_LOST; })) << GameMode << "/" << ScreenStep;
    ASSERT_TRUE(runUntil([] { return ScreenStep == 2 && countOf(243048) == 1; }));
    runFrames(2);
    expectGolden("hotkeys_road_connection_lost.png", presentedFrame());
    script("at 20 click 320 280\n");
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_SERVER_SELECT; })) << GameMode << "/" << ScreenStep;

    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
