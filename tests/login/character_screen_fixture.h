// The character screens' fixture: sample data of edition 4, the scripted
// game server with an account, and a login through server select to
// character select; then game frames with the network pumped.
#pragma once

#include "drawn_middle.h"
#include "listed_server.h"
#include "login_fixture.h"
#include "net_fixture.h"

#include "base/game_state.h"
#include "base/settings.h"
#include "gfx/animation.h"
#include "gfx/data_edition.h"
#include "gfx/graphic_data.h"
#include "input/mouse.h"
#include "login/login_boxes.h"
#include "login/login_forms.h"
#include "net/connection.h"
#include "net/server_table.h"
#include "plat_core.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

// The demo account: a character in slot 0 and a free slot 1.
inline const char* const DemoAccount =
    "on ClientLogin: send ClientLogin 0 \"\" 7\n"
    "account 0 \"Hero\" 30000 12 12345 77 1 \"Knight\" 0\n"
    "account 1\n";

// The sample set's animations (the walking previews), after loadEdition.
inline void loadSampleAnimations(void)
{
    ASSERT_EQ(InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]), ANIME_INIT_OK);
    openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
}

class CharacterScreenTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadAccountEdition();
        loadSampleAnimations();
    }
    void TearDown() override
    {
        stopNetwork();
        server_.stop();
        unsetenv("TOVI_LIST_HOST");
        LoginTest::TearDown();
    }
    void logIn(const std::string& script)
    {
        ASSERT_NO_FATAL_FAILURE(startListedServer(server_, script));
        parseServerTable(("updated IP:0:127.0.0.1:" + std::to_string(server_.port())).c_str());
        setGameMode(GAME_MODE_SERVER_SELECT);
        gameFrame();
        clickAt(150, 118);
        ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_CHARACTER_SELECT && ScreenStep == 11; }))
            << "state " << GameMode << "/" << ScreenStep;
    }
    ::testing::AssertionResult waitForState(int mode, int step)
    {
        if (waitFor([mode, step] { return GameMode == mode && ScreenStep == step; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "state " << GameMode << "/" << ScreenStep;
    }
    // A press the frame sees as held and repeated, released after it.
    void pressAt(int x, int y)
    {
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        gameFrame();
        onLeftButtonUp(x, y);
    }
    void clickMessageOk()
    {
        int x = 0, y = 0;
        messageBoxOkDrawnMiddle(&x, &y);
        clickAt(x, y);
        gameFrame();
    }
    int callsNamed(const std::string& name)
    {
        int n = 0;
        for (const ReceivedCall& c : server_.received())
            n += c.name == name ? 1 : 0;
        return n;
    }

    ClientScriptedServer server_;
};
