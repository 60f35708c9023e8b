// Golden pictures of a server list window (message window type 2: two
// heading rows, then rows to pick, the second of them hovered, and a cancel
// button) and of the confirm dialog with a few centred lines and yes and no.
#include "golden_compare.h"
#include "golden_frame.h"
#include "golden_window_fixture.h"

#include "field/own_walk.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/confirm_dialog.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GoldenServerListConfirm : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        WalkState.playerX = WalkState.playerY = 10;
        WalkState.worldX = WalkState.worldY = 640.0f;
        rememberServerWindowPosition(10, 10);
    }
    // Frames until the window has opened after its animation, then one more.
    void frameUntilOpen(int id)
    {
        for (int f = 0; f < 20 && findOpenWindow(id) == nullptr; ++f)
            frame();
        ASSERT_NE(findOpenWindow(id), nullptr);
        frame();
    }
};

TEST_F(GoldenServerListConfirm, ListWithTwoHeadingRowsAndTheSecondChoiceHovered)
{
    ServerWindowState.type = 2;
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;
    std::string text = std::string("2\nThe smith can mend these for you.\nPick one:\nSword (120 gold)\n") +
                       BIG5("長劍") + " (300 gold)\nShield (80 gold)";
    openMessageWindow(96, 108, 448, 240, MESSAGE_FRAME_SET, SERVER_REPLY_CANCEL, 1, 2, text.c_str());
    // Row 3 (the second choice) lies 18 + 3 * 20 below the window's top.
    onMouseMove(96 + 60, 108 + 18 + 3 * 20 + 6);
    ASSERT_NO_FATAL_FAILURE(frameUntilOpen(WINDOW_MESSAGE_WINDOW));
    ASSERT_EQ(MessageWindowSetup.firstPickRow, 2);
    ASSERT_EQ(MessageWindowSetup.hoveredRow, 3);
    clearBackBuffer();
    renderAndCompare("server_list_window.png");
}

TEST_F(GoldenServerListConfirm, ConfirmDialogWithCentredLinesAndYesNo)
{
    ConfirmDialogSetup = ConfirmDialogSetupData{};
    ConfirmDialogSetup.widthColumns = 3;
    ConfirmDialogSetup.buttonMask = CONFIRM_MASK_YES | CONFIRM_MASK_NO;
    ConfirmDialogSetup.text = "Throw away\nthe Old Sword?\n\nHold Ctrl and press yes.";
    onMouseMove(630, 470);
    ASSERT_EQ(openConfirmDialog(), 1);
    ASSERT_NO_FATAL_FAILURE(frameUntilOpen(WINDOW_CONFIRM_DIALOG));
    clearBackBuffer();
    renderAndCompare("confirm_dialog.png");
}

} // namespace
