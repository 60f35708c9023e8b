// The start of the client in a test: the older windows' start-up
// initialisers first, as main runs them, then WinMain's start: the command
// line, the save folders, the data paths and the main window, then the
// game's start, so that the test runs the main loop's passes itself and
// sees every frame.
#pragma once

#include "base/main_window_state.h"
#include "base/options.h"
#include "base/save_slots.h"
#include "core/command_line.h"
#include "core/desktop_colour.h"
#include "core/init_game.h"
#include "core/main_window.h"
#include "gfx/graphic_data.h"
#include "plat_headless.h"
#include "ui_legacy/legacy_startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Callers wrap it in ASSERT_NO_FATAL_FAILURE. The opening logos play in
// full where a test looks at them (playLogos); elsewhere a click where the
// pointer starts skips them, as a player's click does: some 800 frames that
// nothing looks at.
inline void startClientMain(const std::string& commandLine, bool playLogos = false)
{
    runLegacyStartupInitialisers();
    snprintf(ClientCommandLine, COMMAND_LINE_SIZE, "%s", commandLine.c_str());
    saveSystemColor();
    makeSaveFolders();
    initSaveSlots();
    parseCommandLine();
    buildBinFilePaths();
    createMainWindow();
    ASSERT_TRUE(MainWindow);
    if (!playLogos) {
        ASSERT_EQ(platHeadlessLoadScriptText("at 0 click 0 0\n", "logos"), 1);
    }
    ASSERT_EQ(initGame(), 1);
}
