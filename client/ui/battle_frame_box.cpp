/*
 * Draws the current window's controls and then a half-transparent frame sized from that window, so
 * one draw procedure serves boxes of different sizes.
 */
#include "ui/battle_frame_box.h"

#include "ui/frame_box.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"

namespace {
enum {
    BOX_BLEND = (int)0x80FFFFFF,
    PIECE_WIDTH = 74,
    PIECE_HEIGHT = 54,
};
} // namespace

int drawBattleFrameBox(int arg)
{
    (void)arg;
    drawControls();
    // With no current window the frame is skipped, yet the result stays 1.
    if (CurrentWindow != nullptr)
        drawFrameBox(BATTLE_FRAME_BOX_SET, CurrentWindow->x, CurrentWindow->y, CurrentWindow->width,
                     CurrentWindow->height, WINDOW_DRAW_LAYER, -1, BOX_BLEND, PIECE_WIDTH, PIECE_HEIGHT);
    return 1;
}
