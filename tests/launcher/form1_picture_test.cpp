// The form's face against its golden picture, headless and in a real window.
//
// To rewrite the golden picture on purpose (after a change of the picture,
// the controls' look or the font), run the test program with
// TOVI_UPDATE_GOLDEN=1; it writes tests/launcher/golden/form1.png in the
// source tree. On a mismatch the face as drawn is written next to the test
// program as form1_actual.png.
#include "launcher_fixture.h"
#include "png_image.h"
#include "test_display.h"

#include "background_picture.h"
#include "form1.h"
#include "form1_draw.h"
#include "start_client.h"

#include "message_box_face.h"
#include "plat_form.h"
#include "sdl_internal.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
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

// The real window under the test command's X server.
class Form1Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form chooses how it draws itself.
        if (!useTestDisplay(TEST_DISPLAY_OWN_RENDERER))
            return;
        ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
        loadForm1();
        ASSERT_EQ(platFormCreate("Form1", CP_BIG5, FORM1_WIDTH, FORM1_HEIGHT, 1, KEY_BLUE), 1);
        std::vector<uint32_t> face = drawnFace();
        platFormPresent(face.data());
        pumpFor(200);
    }
    void TearDown() override
    {
        platFormDestroy();
        platShutdown();
    }
    static void pumpFor(int ms)
    {
        PlatMessage m;
        for (int t = 0; t < ms; t += 10) {
            while (platFormPeekMessage(&m))
                form1HandleMessage(&m);
            platSleep(10);
        }
    }
    static void pushButton(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event e = {};
        e.type = type;
        e.button.windowID = formWindowId();
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void pushKey(SDL_Keycode sym)
    {
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.windowID = formWindowId();
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // The form's window is the one window of this process.
    static Uint32 formWindowId()
    {
        for (Uint32 id = 1; id < 64; ++id) {
            SDL_Window* w = SDL_GetWindowFromID(id);
            if (w != nullptr && strcmp(SDL_GetWindowTitle(w), "Form1") == 0)
                return id;
        }
        return 0;
    }
};

TEST_F(Form1Window, ShowsTheGoldenPictureShapedByTheKeyBlue)
{
    EXPECT_EQ(platFormVisible(), 1);
    // The X server takes shapes: the key blue is see-through.
    EXPECT_EQ(platFormIsShaped(), 1);
    std::vector<uint32_t> shown((size_t)FORM1_WIDTH * FORM1_HEIGHT);
    ASSERT_EQ(platFormReadBack(shown.data()), 1);
    expectGolden(shown);
}

TEST_F(Form1Window, TakesClicksKeysAndTheCloseRequest)
{
    ASSERT_NE(formWindowId(), 0u);
    pushKey(SDLK_UP);  // the focus starts on Option1
    int x, y, w, h;
    form1ControlRect(CHECK3, &x, &y, &w, &h);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x + w / 2, y + h / 2);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x + w / 2, y + h / 2);
    form1ControlRect(OPTION2, &x, &y, &w, &h);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, x + w / 2, y + h / 2);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, x + w / 2, y + h / 2);
    pumpFor(100);
    EXPECT_EQ(form1DrawingLevel(), 2);  // by the arrow key; the right button clicks nothing
    EXPECT_EQ(Form1Controls[CHECK3].value, 1);
    EXPECT_EQ(Form1Focus, CHECK3);
    EXPECT_EQ(Form1Closed, 0);

    SDL_Event close = {};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = formWindowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    pumpFor(50);
    EXPECT_EQ(Form1Closed, 1);
}

namespace {

struct LauncherBox {
    int turns = 0;
    std::string caption;
    int buttons = 0;
};

void answerLauncherBox(SDL_Window* box, void* user)
{
    LauncherBox* seen = (LauncherBox*)user;
    if (seen->turns++ != 0)
        return;
    seen->caption = SDL_GetWindowTitle(box);
    const BoxFace* face = sdlOpenMessageBox();
    seen->buttons = face != nullptr ? face->buttonCount : 0;
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(box);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
}

} // namespace

// The launcher's boxes are the layer's own, as the client's are.
TEST_F(Form1Window, AMissingClientIsToldInTheLayersOwnBox)
{
    char pattern[] = "/tmp/kestrune_box_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    snprintf(LauncherFolder, sizeof LauncherFolder, "%s", pattern);
    LaunchedClientPid = -1;
    LauncherBox seen;
    sdlSetMessageBoxObserver(answerLauncherBox, &seen);
    startClient();
    sdlSetMessageBoxObserver(nullptr, nullptr);
    rmdir(pattern);
    EXPECT_GT(seen.turns, 0) << "SDL's own box stood in";
    EXPECT_EQ(seen.caption, "玳嵐星淵提示您");
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(Form1Closed, 1);
    EXPECT_EQ(LaunchedClientPid, -1);
}
