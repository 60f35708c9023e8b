// The form's face against its golden picture, headless and in a real window.
//
// To rewrite the golden picture on purpose (after a change of the picture,
// the controls' look or the font), run the test program with
// TOVI_UPDATE_GOLDEN=1; it writes tests/launcher/golden/form1.png in the
// source tree. On a mismatch the face as drawn is written next to the test
// program as form1_actual.png.
#include "launcher_fixture.h"
#include "png_image.h"

#include "launcher/background_picture.h"
#include "launcher/form1.h"
#include "launcher/form1_draw.h"

#include "plat_form.h"

#include <cstdlib>
#include <vector>

namespace {

const std::string GOLDEN = std::string(TOVI_SOURCE_DIR) + "/tests/launcher/golden/form1.png";

std::vector<uint32_t> drawnFace()
{
    std::vector<uint32_t> frame((size_t)FORM1_WIDTH * FORM1_HEIGHT);
    drawForm1(frame.data());
    return frame;
}

void expectGolden(const std::vector<uint32_t>& face)
{
    RgbImage actual;
    actual.width = FORM1_WIDTH;
    actual.height = FORM1_HEIGHT;
    actual.pixels = face;
    const char* update = getenv("TOVI_UPDATE_GOLDEN");
    if (update != nullptr && update[0] == '1') {
        ASSERT_TRUE(writePng(GOLDEN, actual)) << GOLDEN;
        return;
    }
    RgbImage golden;
    std::string error;
    ASSERT_TRUE(readPng(GOLDEN, &golden, &error)) << error;
    ASSERT_EQ(golden.width, FORM1_WIDTH);
    ASSERT_EQ(golden.height, FORM1_HEIGHT);
    int differ = 0, firstX = -1, firstY = -1;
    for (int i = 0; i < FORM1_WIDTH * FORM1_HEIGHT; ++i) {
        if (golden.pixels[i] != face[i]) {
            if (differ++ == 0) {
                firstX = i % FORM1_WIDTH;
                firstY = i / FORM1_WIDTH;
            }
        }
    }
    if (differ > 0)
        writePng("form1_actual.png", actual);
    EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY << "; the face is in form1_actual.png";
}

bool displayAvailable()
{
    const char* x = getenv("DISPLAY");
    const char* w = getenv("WAYLAND_DISPLAY");
    return (x != nullptr && x[0] != '\0') || (w != nullptr && w[0] != '\0');
}

} // namespace

TEST_F(LauncherTest, KeyBlueShowsExactlyWhereThePictureIsTransparent)
{
    std::vector<uint32_t> face = drawnFace();
    int seeThrough = 0;
    for (int y = 0; y < FORM1_HEIGHT; ++y) {
        for (int x = 0; x < FORM1_WIDTH; ++x) {
            bool key = face[(size_t)y * FORM1_WIDTH + x] == KEY_BLUE;
            ASSERT_EQ(key, !pictureInside(x, y)) << x << "," << y;
            seeThrough += key;
        }
    }
    // The outline leaves the corners and the edges open.
    EXPECT_GT(seeThrough, 2000);
    // Every spot lies on the picture.
    for (int spot : {LABEL4, LABEL5, LABEL6, LABEL7}) {
        int x, y, w, h;
        form1ControlRect(spot, &x, &y, &w, &h);
        EXPECT_TRUE(pictureInside(x, y) && pictureInside(x + w - 1, y + h - 1)) << Form1Controls[spot].name;
    }
}

TEST_F(LauncherTest, FaceMatchesTheGoldenPicture)
{
    std::vector<uint32_t> face = drawnFace();
    platFormPresent(face.data());
    std::vector<uint32_t> shown((size_t)FORM1_WIDTH * FORM1_HEIGHT);
    ASSERT_EQ(platFormReadBack(shown.data()), 1);
    EXPECT_EQ(platFormVisible(), 1);
    expectGolden(shown);
}

TEST(Form1Window, RealWindowShowsTheGoldenPicture)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no display: the test command runs this under Xvfb";
    unsetenv("TOVI_HEADLESS");
    ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
    loadForm1();
    ASSERT_EQ(platFormCreate("Form1", CP_BIG5, FORM1_WIDTH, FORM1_HEIGHT, 1, KEY_BLUE), 1);
    EXPECT_EQ(platFormIsShaped(), 1);
    std::vector<uint32_t> face = drawnFace();
    platFormPresent(face.data());
    EXPECT_EQ(platFormVisible(), 1);
    PlatMessage m;
    for (int i = 0; i < 20; ++i) {
        while (platFormPeekMessage(&m)) {
        }
        platSleep(10);
    }
    std::vector<uint32_t> shown((size_t)FORM1_WIDTH * FORM1_HEIGHT);
    ASSERT_EQ(platFormReadBack(shown.data()), 1);
    expectGolden(shown);
    platFormDestroy();
    platShutdown();
}
