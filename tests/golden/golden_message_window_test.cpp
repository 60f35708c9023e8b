// Golden pictures of the server's message window: a two-input text window
// with two buttons, a picture and colour-coded rows; the large question
// before anything is typed, its input line a strip from the first frame;
// and the heal list with its costs, injury icons, carried gold and a
// hovered row.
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
#include "input/text_input.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/heal_list.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GoldenMessageWindow : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        WalkState.playerX = 10;
        WalkState.playerY = 10;
        WalkState.worldX = 640;
        WalkState.worldY = 640;
        rememberServerWindowPosition(10, 10);
    }
    // Frames until the window has opened after its animation, then one more.
    void frameUntilOpen()
    {
        for (int f = 0; f < 20 && findOpenWindow(WINDOW_MESSAGE_WINDOW) == nullptr; ++f)
            frame();
        ASSERT_NE(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);
        frame();
    }
};

TEST_F(GoldenMessageWindow, TwoInputLinesTwoButtonsAPictureAndColouredRows)
{
    ServerWindowState.type = 35;
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;
    openMessageWindow(96, 108, 448, 240, MESSAGE_FRAME_SET, 3, 1, 2,
                      "@g,100002, 0(380,90)@Name your pet and its home.\\nThe $4red$0 words are new.");
    onMouseMove(630, 470);
    ASSERT_NO_FATAL_FAILURE(frameUntilOpen());
    insertTextInputString("Rex");
    frame();
    clearBackBuffer();
    renderAndCompare("message_window_inputs.png");
}

TEST_F(GoldenMessageWindow, TheLargeQuestionsInputLineShowsBeforeAnythingIsTyped)
{
    ServerWindowState.type = 11;
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;
    openMessageWindow(32, 12, 576, 432, MESSAGE_FRAME_SET, 3, 1, 2, "What is your favourite monster?");
    onMouseMove(630, 470);
    ASSERT_NO_FATAL_FAILURE(frameUntilOpen());
    clearBackBuffer();
    renderAndCompare("message_window_large_question.png");
}

TEST_F(GoldenMessageWindow, HealListWithCostsIconsGoldAndAHoveredRow)
{
    PlayerRecord.gold = 1234;
    ServerWindowState.type = 19;
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;
    std::string text = std::string("12|0|Ann|0|30|40|Bob|250|7|90|") + BIG5("小明") + "|900";
    openHealList(96, 108, 448, 240, MESSAGE_FRAME_SET, 1, 1, 2, text.c_str());
    onMouseMove(96 + 60, 108 + 18 + 3 * 16 + 6);
    ASSERT_NO_FATAL_FAILURE(frameUntilOpen());
    clearBackBuffer();
    renderAndCompare("message_window_heal_list.png");
}

} // namespace
