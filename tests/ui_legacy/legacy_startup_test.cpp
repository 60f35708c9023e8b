// The older window set's start-up initialisers in the client's start: they
// run once, first, in their fixed order, and build the map window's frame
// and the bottom bar layout.
#include "client_main_start.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "core/init_game.h"
#include "plat_core.h"
#include "ui_legacy/bottom_bar_layout.h"
#include "ui_legacy/legacy_startup.h"
#include "ui_legacy/settings_pages.h"
#include "ui_legacy/status_skill_windows.h"

#include <gtest/gtest.h>

namespace {

class LegacyStartup : public ClientTest {
protected:
    // The game goes down before the platform it runs on, and the folder goes last. The game is
    // shut down only if it was started, because the order test never starts it.
    void TearDown() override
    {
        if (started_)
            shutdownGame();
        platShutdown();
        TempFolderTest::TearDown();
    }
    bool started_ = false;
};

// The numbers fit a 640 by 480 screen: the map frame ends at 392 + 248 = 640 and the bar at 456 +
// 24 = 480.
void expectLayout(void)
{
    const LegacyFrame& f = MapWindowFrame;
    EXPECT_EQ(f.x, 392);
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.w, 248);
    EXPECT_EQ(f.h, 220);
    EXPECT_EQ(f.kind, 1);
    EXPECT_EQ(f.titles[0], 22535);
    EXPECT_EQ(f.tabs[0].marker, 0) << "no tabs";
    EXPECT_EQ(BottomBarTop, 456);
    EXPECT_EQ(bottomBarHeightCopy, 24);
    EXPECT_EQ(bottomBarHeightSecondCopy, 24);
    for (int i = 0; i < BOTTOM_BAR_BUTTONS; ++i) {
        const LegacyImageButton& b = BottomBarButtons[i].button;
        // The top was set before the buttons read it.
        EXPECT_EQ(b.hitY, 456) << i;
        EXPECT_EQ(b.hitX, 80 * i) << i;
        EXPECT_EQ(b.hitW, 80) << i;
        EXPECT_EQ(b.hitH, 24) << i;
        // The buttons share one drawing position and differ only in their hit area and pressed
        // graphic; button 2 is hit from x 160 and shows 22553.
        EXPECT_EQ(b.x, 320) << i;
        EXPECT_EQ(b.y, 468) << i;
        EXPECT_EQ(b.normalGraphic, 0) << i;
        EXPECT_EQ(b.pressedGraphic, 22551 + i) << i;
        EXPECT_EQ(BottomBarButtons[i].state, 0) << i;
    }
}

// The settings pages' tables: positions from the frames at the origin, the
// steps and tips of their rows, one build of each.
void expectSettingsTables(void)
{
    // One build for each of the eight settings tables; a table built twice would raise the count.
    EXPECT_EQ(settingsTableBuilds, 8);
    // One expected button each. Those with an empty hit area are plain labels, so they have
    // neither a repeat handler nor a tip.
    struct Row {
        const LegacyTextButton* b;
        int x, y, hitX, hitY, hitW, hitH;
        bool step, tip;
        int colour;
    } rows[] = {
        {&SystemMenuButtons[0], 54, 50, 27, 50, 136, 18, true, true, 0},
        {&SystemMenuButtons[7], 54, 260, 27, 260, 136, 18, true, true, 0},
        {&ChatPageButtons[0], 20, 40, 0, 0, 0, 0, false, false, 4},
        {&ChatPageButtons[3], 124, 60, 123, 60, 19, 18, true, false, 0},
        {&ChatPageButtons[9], 120, 140, 119, 140, 54, 18, true, true, 0},
        {&ChatPageButtons[17], 62, 260, 60, 260, 69, 18, true, true, 0},
        {&BgmPageButtons[3], 156, 60, 155, 60, 19, 18, true, false, 0},
        {&SePageButtons[2], 20, 80, 0, 0, 0, 0, false, false, 4},
        {&SePageButtons[6], 120, 120, 119, 120, 54, 18, true, false, 0},
        {&CursorPageButtons[2], 120, 80, 119, 80, 54, 18, true, false, 0},
        {&ItemMovePageButtons[2], 120, 100, 119, 100, 54, 18, true, false, 0},
        {&ScanLinePageButtons[0], 20, 40, 0, 0, 0, 0, false, false, 4},
        {&ChatButtonPageButtons[0], 20, 40, 0, 0, 0, 0, false, false, 0},
        {&ChatButtonPageButtons[3], 62, 260, 60, 260, 69, 18, true, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        EXPECT_EQ(r.b->x, r.x);
        EXPECT_EQ(r.b->y, r.y);
        EXPECT_EQ(r.b->hitX, r.hitX);
        EXPECT_EQ(r.b->hitY, r.hitY);
        EXPECT_EQ(r.b->hitW, r.hitW);
        EXPECT_EQ(r.b->hitH, r.hitH);
        EXPECT_EQ(r.b->onRepeat != nullptr, r.step);
        EXPECT_EQ(r.b->tip != nullptr, r.tip);
        EXPECT_EQ(r.b->colour, r.colour);
        EXPECT_NE(r.b->text, nullptr);
    }
}

TEST_F(LegacyStartup, TheSettingsTablesComeFirstInTheirOrder)
{
    void (*const first[])(void) = {
        initSystemMenuButtons,     initChatSettingsButtons,     initBgmSettingsButtons,
        initSeSettingsButtons,     initCursorSettingsButtons,   initItemMoveSettingsButtons,
        initScanLineSyncButtons,   initChatButtonSettingsButtons, initMapWindowFrame,
        initBottomBarTop,
    };
    // Only the first ten steps are compared. The bar's top is the tenth, after the settings tables
    // and the map frame.
    for (size_t i = 0; i < sizeof first / sizeof first[0]; ++i)
        EXPECT_EQ(LegacyStartupSteps[i], first[i]) << i;
}

TEST_F(LegacyStartup, TheInitialisersRunOnceBeforeTheGameStarts)
{
    // The counters and the layout are globals. They must still be zero here, or the checks after
    // the start could pass on values left by something else.
    ASSERT_EQ(legacyStartupRuns, 0);
    ASSERT_EQ(settingsTableBuilds, 0);
    ASSERT_EQ(BottomBarTop, 0);
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_NO_FATAL_FAILURE(startClientMain("updated windowmode"));
    // Set only after the start has succeeded, so a failed start leaves the test without calling
    // shutdownGame.
    started_ = true;
    EXPECT_EQ(legacyStartupRuns, 1);
    expectLayout();
    expectSettingsTables();
}

} // namespace
