// The window golden tests' fixture: the client's display on the sample data
// with its fonts and faded-in palette, one window-manager frame over the
// plain backdrop, and the client shut down after each case.
#pragma once

#include "client_display_start.h"
#include "display_order.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "core/init_game.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

class GoldenWindowTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4));
        ASSERT_NO_FATAL_FAILURE(startClientDisplay());
        started = true;
        createFonts(0);
        requestPalette(0, 1);
        for (int i = 0; i < 4; ++i)
            updatePaletteFade();
    }
    void TearDown() override
    {
        releaseWindows();
        if (started)
            shutdownGame();
        platShutdown();
        TempFolderTest::TearDown();
    }
    // One frame: the backdrop, the windows (noting which queued what,
    // display_order.h), the actions; the mouse's events are taken.
    void frame()
    {
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        putSprite(0, 0, 3, 245410, 0, nullptr);
        runNotedWindowFrame();
        RunActions();
        putActions();
        MouseState.events = 0;
    }
    bool started = false;
};
