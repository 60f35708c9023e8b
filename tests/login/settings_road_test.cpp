// The system settings window from end to end, headless, against the scripted
// server: the bottom bar's settings button opens it, each menu button slides
// its panel out (a golden picture of each), a volume changed on the sound
// panel is written to save.dat when the window closes and is in force after
// a restart; the return-to-town button sends CharLoginGate, the server
// answers with a map change and, once the scene change is over (which
// clears the return), shows the own character on the new map.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "login_fixture.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "core/init_game.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/gate_return_pending.h"
#include "model/own_character.h"
#include "ui/system_settings_window.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum {
    WX = 409,
    WY = 100,
    SETTINGS_BUTTON_X = 464 + 30,
    SETTINGS_BUTTON_Y = 452 + 17,
};

// The menu buttons' points, and the panel controls' once out.
const int MenuPoints[4][2] = {{WX + 69 + 5, WY + 51 + 5}, {WX + 73 + 5, WY + 79 + 5},
                              {WX + 81 + 5, WY + 109 + 5}, {WX + 75 + 5, WY + 142 + 5}};
const int EffectsDown[2] = {WX - 98 + 5, WY + 91 + 5};
const int GateButton[2] = {WX - 111 + 5, WY + 30 + 5};
const int CloseButton[2] = {WX + 186 + 5, WY + 9 + 5};

class SettingsRoad : public ClientRoad {
protected:
    void clickAndSettle(int x, int y, int frames = 3)
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(frames);
    }
    void openSettings()
    {
        clickAndSettle(SETTINGS_BUTTON_X, SETTINGS_BUTTON_Y);
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SYSTEM_SETTINGS_WINDOW) != nullptr; }));
        runFrames(2);
    }
    void slideOut(int panel)
    {
        clickAndSettle(MenuPoints[panel][0], MenuPoints[panel][1], 1);
        ASSERT_TRUE(runUntil([panel] { return SettingsPanel == panel && SettingsPanelOffset == SETTINGS_PANEL_OUT; }));
    }
};

TEST_F(SettingsRoad, PanelsVolumeSavedAcrossARestartAndTheReturnToTown)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    // The map-name banner of the entry goes first: it would cover the window.
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(openSettings());

    for (int panel = 0; panel < 4; ++panel) {
        SCOPED_TRACE(panel);
        ASSERT_NO_FATAL_FAILURE(slideOut(panel));
        script("at 20 move 40 300\n");
        runFrames(3);
        expectGolden("settings_road_panel" + std::to_string(panel) + ".png", presentedFrame());
    }

    // The effects one step down on the sound panel; the close button writes
    // save.dat.
    ASSERT_NO_FATAL_FAILURE(slideOut(2));
    int volume = seVolume;
    ASSERT_GT(volume, 0);
    clickAndSettle(EffectsDown[0], EffectsDown[1]);
    ASSERT_TRUE(runUntil([volume] { return seVolume == volume - 1; }));
    clickAndSettle(CloseButton[0], CloseButton[1]);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SYSTEM_SETTINGS_WINDOW) == nullptr; }));
    ASSERT_EQ(readSaveDat(0), 1);
    EXPECT_EQ(SlotStore[0][SETTINGS_SE_VOLUME], volume - 1);

    // Back to the town's login point: the server moves the character into
    // the cut map, and once the scene change is over (which clears the
    // return) it shows the own character and the guard there.
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(slideOut(0));
    clickAndSettle(GateButton[0], GateButton[1], 1);
    ASSERT_TRUE(runUntil([] { return GateReturnPending == 1; }));
    ASSERT_TRUE(runUntilReceived("CharLoginGate"));
    ASSERT_TRUE(runUntil([] { return GateReturnPending == 0; }));
    EXPECT_EQ(CurrentMap.id, 101);
    ASSERT_TRUE(runUntil(playing));
    ASSERT_TRUE(runUntil([] { return findFieldCharacter(1003) >= 0 && ownCharacterAction != nullptr; }))
        << "the guard and the own character on the cut map";
    EXPECT_EQ(CurrentMap.id, 101);

    // A restart reads the volume from save.dat.
    shutdownGame();
    seVolume = 15;
    ASSERT_NO_FATAL_FAILURE(startClientMain("updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port())));
    EXPECT_EQ(seVolume, volume - 1);
    shutdownGame();
}

} // namespace
