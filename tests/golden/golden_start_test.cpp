// Golden pictures of the client's own start on the generated sample data:
// the whole start runs headless (initGame), and chosen frames of the logos
// and the loading screen are compared with the pictures in
// tests/golden/images (golden_compare.h says how to rewrite them on purpose).
#include "golden_compare.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/options.h"
#include "core/init_game.h"
#include "core/main_window.h"
#include "core/opening_logos.h"
#include "gfx/palette.h"
#include "plat_video.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

// The loading screen's palette on editions 1 to 4.
const int LOADING_PALETTE = 26;

// Frames taken while the start runs, by what they show.
struct StartFrames {
    int fadeInFrames = 0;    // presents while the first logo fades in
    int fadingFrames = 0;    // presents while the fading logo comes up
    std::map<std::string, RgbImage> taken;
};

void take(StartFrames* f, const std::string& name)
{
    if (f->taken.count(name) == 0)
        f->taken[name] = presentedFrame();
}

// After every present: the first logo halfway into its fade, the first
// logo shown, the fading logo halfway up (a palette fade on the blit path, a
// vertex colour on the device path), and the loading screen once its fade
// has ended.
void observeStart(void* user)
{
    StartFrames* f = (StartFrames*)user;
    if (LogoState == 23 && ++f->fadeInFrames == 15)
        take(f, "fade_in");
    if (LogoState == 24)
        take(f, "first_logo");
    if (LogoState == 19 && ++f->fadingFrames == 16)
        take(f, "fading_logo");
    if (LogoState == 15 && paletteNo == LOADING_PALETTE && !paletteFadeActive)
        take(f, "loading");
}

struct StartCase {
    const char* name;
    int drawMode;
    int edition;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class GoldenStart : public ClientTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void TearDown() override
    {
        platSetPresentObserver(nullptr, nullptr);
        shutdownGame();
        ClientTest::TearDown();
    }
};

TEST_P(GoldenStart, LogosAndLoadingScreenMatchTheirPictures)
{
    const StartCase& c = GetParam();
    createMainWindow();
    ASSERT_TRUE(writeSampleData(c.edition));
    WindowMode = 1;
    RequestedDrawMode = (int8_t)c.drawMode;
    StartFrames frames;
    platSetPresentObserver(observeStart, &frames);
    ASSERT_EQ(initGame(), 1);
    for (const char* shot : {"fade_in", "first_logo", "fading_logo", "loading"}) {
        ASSERT_EQ(frames.taken.count(shot), 1u) << shot << " never shown";
        expectGolden(std::string("start_") + c.name + "_" + shot + ".png", frames.taken[shot]);
    }
}

// The blit path with the loading picture drawn through the current palette,
// and the device path with the one that carries its own palette.
const StartCase StartCases[] = {
    {"mode1", 1, 4},
    {"mode2", 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, GoldenStart, ::testing::ValuesIn(StartCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

} // namespace
