// Golden pictures of the server's choice windows on the sample data: a
// buy-or-sell choice box with its title, message and hovered label, and a
// character pick list of six names scrolled by one with its scroll bar.
#include "client_display_start.h"
#include "golden_compare.h"
#include "golden_window_fixture.h"
#include "golden_frame.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "core/init_game.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/character_pick_list.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

namespace {

// Opens server choice windows directly, without a server, and compares them with stored pictures
// once they have finished opening. The fixture places the player and remembers the same cell for
// the server window; the tests then drive the mouse and step frames. Input is only acted on when a
// frame runs, so each pointer change is followed by frames() or frame() before anything is
// checked.
class GoldenNpcWindows : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        // A fatal failure in the base SetUp returns only from there, so it has to be asked for
        // here.
        if (HasFatalFailure())
            return;
        WalkState.playerX = WalkState.playerY = 10;
        // 640 is cell 10 at 64 units a cell, which keeps the world position in step with the
        // player's cell.
        WalkState.worldX = WalkState.worldY = 640.0f;
        rememberServerWindowPosition(10, 10);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
};

TEST_F(GoldenNpcWindows, BuySellChoiceWithTheSecondLabelHovered)
{
    ServerWindowState.type = 5;
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;
    ASSERT_EQ(openBuySellChoice("100002|Trader Wen|Fine goods from the coast, fair prices for all.|3"), 1);
    onMouseMove(360, 117 + 142 + 14 + 6);
    frames(14);
    ASSERT_NE(findOpenWindow(WINDOW_CHOICE_BOX), nullptr);
    clearBackBuffer();
    renderAndCompare("npc_choice_box.png");
}

const char* const Names[6] = {"Hero", "Traveller", "Ann", "Bo", "Cy", "Di"};
const uint8_t Marks[6] = {5, 1, 0, 0, 0, 2};

// The list needs a callback, but no name is picked in this test, so it does nothing.
int keep(int, const char*)
{
    return 0;
}

TEST_F(GoldenNpcWindows, CharacterPickListOfSixScrolledByOne)
{
    ASSERT_EQ(openCharacterPickList(Names, Marks, 6, keep), 1);
    onMouseMove(630, 470);
    frames(12);
    ASSERT_NE(findOpenWindow(WINDOW_CHARACTER_PICK_LIST), nullptr);
    onMouseMove(160 + 282 + 9, 125 + 140 + 9);
    // The button is held for a single frame, giving one scroll step; the check for a scroll of
    // exactly 1 below relies on that.
    onLeftButtonDown(160 + 282 + 9, 125 + 140 + 9);
    frame();
    onLeftButtonUp(160 + 282 + 9, 125 + 140 + 9);
    onMouseMove(300, 125 + 55 + 20 + 6);
    frames(2);
    ASSERT_EQ(CharacterPickList.view.scroll, 1);
    clearBackBuffer();
    renderAndCompare("npc_character_pick_list.png");
}

} // namespace
