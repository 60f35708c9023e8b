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
#include "ui_legacy/status_skill_windows.h"

#include <gtest/gtest.h>

namespace {

class LegacyStartup : public ClientTest {
protected:
    void TearDown() override
    {
        if (started_)
            shutdownGame();
        platShutdown();
        TempFolderTest::TearDown();
    }
    bool started_ = false;
};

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
        EXPECT_EQ(b.x, 320) << i;
        EXPECT_EQ(b.y, 468) << i;
        EXPECT_EQ(b.normalGraphic, 0) << i;
        EXPECT_EQ(b.pressedGraphic, 22551 + i) << i;
        EXPECT_EQ(BottomBarButtons[i].state, 0) << i;
    }
}

TEST_F(LegacyStartup, TheInitialisersRunOnceBeforeTheGameStarts)
{
    ASSERT_EQ(legacyStartupRuns, 0);
    ASSERT_EQ(BottomBarTop, 0);
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_NO_FATAL_FAILURE(startClientMain("updated windowmode"));
    started_ = true;
    EXPECT_EQ(legacyStartupRuns, 1);
    expectLayout();
}

} // namespace
