// The running client on the sample data, headless and in the real SDL window
// (under the X server the test command starts, named in TOVI_TEST_DISPLAY):
// a scene that walks a figure through its animation frame by frame in the
// main loop, a screen transition, and a screenshot of what the window shows.
#include "client_display_start.h"

#include "base/action.h"
#include "base/options.h"
#include "core/game_mode.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "gfx/animation.h"
#include "gfx/color_conv.h"
#include "gfx/data_edition.h"
#include "gfx/display_device.h"
#include "gfx/graphic_data.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/screen_transition.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "gfx/surface_tiles.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/screenshot.h"
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"
#include "sample_data.h"
#include "temp_folder.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The walking figure: body family 0, face 0, colour 0, walking (action 1)
// towards the right (direction 3), its feet at (320, 300), above everything.
const int FIGURE_X = 320, FIGURE_Y = 300;

int stepFigure(Action* act)
{
    stepAnimation(act, 100, 0, 1);
    return 0;
}

enum Backend { HEADLESS, SDL_WINDOW };

class Scene : public ClientTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == SDL_WINDOW) {
            if (!useTestDisplay())
                return;
            TempFolderTest::SetUp();
            ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
        } else {
            ClientTest::SetUp();
        }
        ASSERT_TRUE(writeSampleData(4));
        startClient();
    }
    void TearDown() override
    {
        if (started)
            shutdownGame();
        platShutdown();
        TempFolderTest::TearDown();
    }

    // The start sequence of the client with its display, palettes, graphic
    // and animation data and action list, without the opening logos and the
    // loading screen.
    void startClient()
    {
        ASSERT_NO_FATAL_FAILURE(startClientDisplay());
        started = true;
        // The scene's screen: the standard palette at once, and a title
        // state without a data edition, which only runs the actions.
        requestPalette(0, 0);
        DataEdition = -1;
        platSetWindowReadBack(GetParam() == SDL_WINDOW);
    }

    // Runs passes of the main loop until one more frame was presented.
    void presentOneFrame()
    {
        int before = platPresentCount();
        for (int i = 0; i < 50 && platPresentCount() == before; ++i)
            ASSERT_EQ(runMainLoopPass(), 1);
        ASSERT_GT(platPresentCount(), before);
    }

    // The figure's picture area of the last presented frame.
    std::vector<uint16_t> figureArea()
    {
        std::vector<uint16_t> frame(640 * 480);
        EXPECT_EQ(platReadPresentedFrame16(frame.data()), 1);
        std::vector<uint16_t> area;
        for (int y = FIGURE_Y - 64; y < FIGURE_Y + 8; ++y)
            for (int x = FIGURE_X - 32; x < FIGURE_X + 32; ++x)
                area.push_back(frame[(size_t)y * 640 + x]);
        return area;
    }

    bool started = false;
};

TEST_P(Scene, AFigureWalksThroughItsFramesInTheMainLoop)
{
    Action* figure = GetAction(2, 0);
    ASSERT_NE(figure, nullptr);
    figure->animId = 100002;
    figure->act = 1;
    figure->dir = 3;
    figure->x = FIGURE_X;
    figure->y = FIGURE_Y;
    figure->drawPriority = 250;
    figure->callback = stepFigure;

    // The walk has four frames of 640 ms, ten game frames each. The real
    // window may skip drawing when the loop runs late, so each presented
    // picture is paired with the graphic the figure showed.
    std::map<int, std::vector<uint16_t>> poses;
    std::vector<int> shown;
    for (int frame = 0; frame < 200 && (poses.size() < 4 || frame < 50); ++frame) {
        presentOneFrame();
        std::vector<uint16_t> area = figureArea();
        auto known = poses.find(figure->graphic);
        if (known == poses.end())
            poses[figure->graphic] = area;
        else
            EXPECT_EQ(known->second, area) << "graphic " << figure->graphic << " always looks the same";
        shown.push_back(figure->graphic);
    }
    EXPECT_EQ(figure->lastAnimId, 100002);
    ASSERT_EQ(poses.size(), 4u) << "four walking frames";
    std::set<std::vector<uint16_t>> pictures;
    for (const auto& pose : poses) {
        pictures.insert(pose.second);
        // Red body pixels of the figure (standard red, 565) on the screen.
        int red = 0;
        for (uint16_t p : pose.second)
            red += p == 0xF800;
        EXPECT_GT(red, 300) << "graphic " << pose.first << " is drawn";
    }
    EXPECT_EQ(pictures.size(), 4u) << "each frame has its own picture";
    if (GetParam() == HEADLESS) {
        // Headless the loop never runs late: ten presented frames a pose.
        for (size_t i = 0; i + 40 < shown.size(); ++i)
            EXPECT_EQ(shown[i], shown[i + 40]) << i;
        EXPECT_NE(shown[5], shown[15]);
    }

    if (GetParam() == SDL_WINDOW) {
        std::vector<uint8_t> presented, window;
        ASSERT_EQ(compareWindowWithPresentedFrame(presented, window), 0) << "the window shows the frame";
        const uint8_t* body = &window[((size_t)(FIGURE_Y - 30) * 640 + FIGURE_X) * 3];
        EXPECT_EQ(body[0], 255);
        EXPECT_EQ(body[1], 0);
        EXPECT_EQ(body[2], 0);
    }
}

TEST_P(Scene, ATransitionBringsTheSnapshotInAndAScreenshotSavesWhatTheWindowShows)
{
    Action* figure = GetAction(2, 0);
    ASSERT_NE(figure, nullptr);
    figure->animId = 100002;
    figure->dir = 5;
    figure->x = FIGURE_X;
    figure->y = FIGURE_Y;
    figure->drawPriority = 250;
    figure->callback = stepFigure;
    for (int i = 0; i < 3; ++i)
        presentOneFrame();
    std::vector<uint16_t> shown(640 * 480);
    ASSERT_EQ(platReadPresentedFrame16(shown.data()), 1);

    // The picture comes back in from below, drawn by the transition in
    // place of the screen's own drawing.
    snapshotScreen();
    KillAllActions();
    transitionStart = 1;
    FrameDrawMode = FRAME_DRAW_KEEP;
    int calls = 0;
    while (calls < 100) {
        ++calls;
        int done = runScreenTransition(1, 0, 0.0f);
        presentFrame();
        if (done)
            break;
    }
    EXPECT_EQ(calls, 58);
    std::vector<uint16_t> after(640 * 480);
    ASSERT_EQ(platReadPresentedFrame16(after.data()), 1);
    EXPECT_EQ(after, shown) << "the whole picture is home";

    // Today's first screenshot (the SDL backend reads the real date).
    saveScreenshot();
    std::string name;
    for (const auto& e : std::filesystem::directory_iterator("screenshot"))
        name = e.path().filename().string();
    ASSERT_EQ(name.size(), std::string("QM240105_000.bmp").size());
    EXPECT_EQ(name.substr(8), "_000.bmp");
    EXPECT_EQ(std::string(ChatLog[0].text), std::string(BIG5("畫面截取成功﹝(")) + "screenshot\\" + name + ")");
    std::string bytes = readWholeFile("screenshot/" + name);
    ASSERT_EQ(bytes.size(), 921654u);
    // The body's red at the figure's middle, bottom-up and blue, green, red.
    int x = FIGURE_X, y = FIGURE_Y - 30;
    ASSERT_EQ(shown[(size_t)y * 640 + x], 0xF800);
    size_t at = 54 + (size_t)(479 - y) * 1920 + (size_t)x * 3;
    EXPECT_EQ((uint8_t)bytes[at], 0);
    EXPECT_EQ((uint8_t)bytes[at + 1], 0);
    EXPECT_EQ((uint8_t)bytes[at + 2], 248);
}

INSTANTIATE_TEST_SUITE_P(Backends, Scene, ::testing::Values(HEADLESS, SDL_WINDOW),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return info.param == HEADLESS ? "Headless" : "SdlWindow";
                         });

} // namespace
