// The start of the client's WinMain in a test: the command line, the save
// folders, the data paths and the main window, then the game's start, so
// that the test runs the main loop's passes itself and sees every frame.
#pragma once

#include "base/main_window_state.h"
#include "base/options.h"
#include "base/save_slots.h"
#include "core/command_line.h"
#include "core/desktop_colour.h"
#include "core/init_game.h"
#include "core/main_window.h"
#include "gfx/graphic_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Callers wrap it in ASSERT_NO_FATAL_FAILURE.
inline void startClientMain(const std::string& commandLine)
{
    snprintf(ClientCommandLine, COMMAND_LINE_SIZE, "%s", commandLine.c_str());
    saveSystemColor();
    makeSaveFolders();
    initSaveSlots();
    parseCommandLine();
    buildBinFilePaths();
    createMainWindow();
    ASSERT_TRUE(MainWindow);
    ASSERT_EQ(initGame(), 1);
}
