/*
 * Brings the client's screen up step by step, each step using what the ones before it made:
 * window, display, work surfaces, palettes, sprite tables, then the data files. A failed ASSERT
 * returns at once and leaves the earlier steps in place for the case reset to release. The
 * expected results differ, as some functions answer 1 for success and others 0.
 */
#include "client_display_start.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "core/main_window.h"
#include "gfx/animation.h"
#include "gfx/color_conv.h"
#include "gfx/display_device.h"
#include "gfx/graphic_data.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "input/mouse.h"

#include <gtest/gtest.h>

void startClientDisplay(int drawMode)
{
    // Both options are set before the window and display are created from them.
    WindowMode = 1;
    RequestedDrawMode = (int8_t)drawMode;
    createMainWindow();
    ASSERT_EQ(MainWindow, 1);
    ASSERT_EQ(initDirectDraw(), 0);
    ASSERT_EQ(createWorkSurfaces(), 1);
    allocConvTables();
    ASSERT_EQ(initPalette(), 1);
    ASSERT_EQ(allocSpriteTables(), 1);
    resetGraphicSurfaces();
    ASSERT_EQ(initSprMgr(BinFilePaths[BIN_GRAPHIC], BinFilePaths[BIN_GRAPHIC_INFO]), 0);
    allocOwnPalettes();
    resetMouseState();
    InitActionList();
    ASSERT_EQ(InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]), 0);
    openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
    // Comes last, so the time spent loading does not count as late frames.
    resetFrameClock();
}
