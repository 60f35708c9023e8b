// The SDL backend's message boxes under the test command's X server: their
// pictures, read back from their windows, against golden pictures, the answers
// of keys, clicks and the box's close button, and the main window's close
// requests and signals while a box is open.
//
// To rewrite the golden pictures on purpose, run the program with
// TOVI_UPDATE_GOLDEN=1; it writes tests/platform/golden/box_*.png in the
// source tree. On a mismatch the picture read is written next to the test
// program as <name>_actual.png.
#include "font_internal.h"
#include "message_box_face.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sdl_internal.h"
#include "desktop_close.h"
#include "png_image.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string GOLDEN = std::string(TOVI_SOURCE_DIR) + "/tests/platform/golden/";

// What a test does while the box is open: called on every turn of the box's
// loop with the turn's number (from 0).
std::function<void(SDL_Window* box, int turn)> Driver;
int Turns;

void driveBox(SDL_Window* box, void*)
{
    int turn = Turns++;
    if (turn == 400) {
        // Twenty seconds without an answer: the test has failed; the box
        // is closed so that the program does not hang.
        ADD_FAILURE() << "the box was never answered";
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(box);
        SDL_PushEvent(&e);
        return;
    }
    if (turn < 400 && Driver)
        Driver(box, turn);
}

void pushKey(SDL_Window* box, SDL_Keycode sym, Uint16 mod = 0, int repeat = 0)
{
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e = {};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(box);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = (Uint8)repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
}

void pushButton(SDL_Window* box, Uint32 type, int x, int y)
{
    SDL_Event e = {};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(box);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The centre of a button of the open box.
void buttonCentre(int index, int* x, int* y)
{
    const BoxFace* face = sdlOpenMessageBox();
    ASSERT_NE(face, nullptr);
    ASSERT_LT(index, face->buttonCount);
    *x = face->buttons[index].x + face->buttons[index].w / 2;
    *y = face->buttons[index].y + face->buttons[index].h / 2;
}

// The picture in the window's own surface, which SDL hands to the X server.
// (The X server's copy is no witness: the test command runs tests side by
// side on one X server, and another test's window may lie over the box.)
bool readBoxPicture(SDL_Window* box, RgbImage* out)
{
    SDL_Surface* surface = SDL_GetWindowSurface(box);
    if (surface == nullptr)
        return false;
    out->width = surface->w;
    out->height = surface->h;
    out->pixels.assign((size_t)surface->w * (size_t)surface->h, 0);
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    int r = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGB888, out->pixels.data(), surface->w * 4);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    for (uint32_t& p : out->pixels)
        p &= 0xFFFFFF;
    return r == 0;
}

void clickButton(SDL_Window* box, int index)
{
    int x = 0, y = 0;
    buttonCentre(index, &x, &y);
    pushButton(box, SDL_MOUSEBUTTONDOWN, x, y);
    pushButton(box, SDL_MOUSEBUTTONUP, x, y);
}

class SdlBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!useTestDisplay())
            return;
        // Started from a background job, the program inherits Ctrl+C
        // ignored, and SDL then leaves it so: the signal tests need it live.
        signal(SIGINT, SIG_DFL);
        ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
        ASSERT_EQ(platCreateMainWindow(BIG5("＿＿＿星淵"), CP_BIG5, 1, 100, 80), 1);
        Driver = nullptr;
        Turns = 0;
        sdlSetMessageBoxObserver(driveBox, nullptr);
    }
    void TearDown() override
    {
        sdlSetMessageBoxObserver(nullptr, nullptr);
        Driver = nullptr;
        platShutdown();
    }

    // Shows a box that the driver answers; returns the answer.
    static int show(const char* text, int codePage, int style, std::function<void(SDL_Window*, int)> driver)
    {
        Driver = std::move(driver);
        Turns = 0;
        int answer = platMessageBox(text, codePage, GBK("确认"), CP_GBK, style);
        Driver = nullptr;
        return answer;
    }

    // Reads messages until one of the kind comes (true) or two seconds pass.
    static bool readUntil(int kind)
    {
        for (int i = 0; i < 200; i++) {
            PlatMessage m;
            while (platPeekMessage(&m))
                if (m.kind == kind)
                    return true;
            SDL_Delay(10);
        }
        return false;
    }
};

struct GoldenCase {
    const char* name;
    const char* text;
    int codePage;
    int style;
};

} // namespace

TEST_F(SdlBox, EachStyleIsDrawnInTheLayersOwnFont)
{
    const GoldenCase cases[] = {
        // The close confirmation.
        {"box_close_confirmation", BIG5("確定離開＿＿＿星淵嗎？"), CP_BIG5, PLAT_MB_OKCANCEL | PLAT_MB_ICONERROR},
        // The start-up box without the launcher's word: its Hangul comes
        // from the Korean font, which the main font file lacks.
        {"box_cp949", CP949("Kestrune.exe 를 실행하셔야합니다."), CP_949, PLAT_MB_OK | PLAT_MB_ICONERROR},
        {"box_yes_no", GBK("简体中文的问题：继续吗？"), CP_GBK, PLAT_MB_YESNO},
        // A long text wraps at spaces and between Chinese characters, and
        // keeps its own line ends.
        {"box_long_text",
         BIG5("錯誤：沒有找到tovi42.exe文件,請將登陸放的目錄下運行。這是一段很長的說明文字，"
              "它會在方框的寬度內自動換行，不會超出邊界。\r\nA second paragraph in plain English words "
              "that wraps at its spaces, with averyveryveryveryveryveryveryveryverylongwordthatmustbecut."),
         CP_BIG5, PLAT_MB_OKCANCEL},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        RgbImage shown;
        int boxX = 0, boxY = 0;
        int answer = show(c.text, c.codePage, c.style, [&](SDL_Window* box, int turn) {
            if (turn != 0)
                return;
            if (!readBoxPicture(box, &shown))
                shown.width = 0;
            SDL_GetWindowPosition(box, &boxX, &boxY);
            pushKey(box, SDLK_ESCAPE);
        });
        EXPECT_EQ(answer, (c.style & 0xF) == PLAT_MB_YESNO ? PLAT_IDNO : (c.style & 0xF) == PLAT_MB_OK ? PLAT_IDOK
                                                                                                       : PLAT_IDCANCEL);
        ASSERT_GT(shown.width, 0) << "the box's picture could not be read";
        // Centred on the main window (640 by 480 at 100, 80).
        EXPECT_NEAR(boxX + shown.width / 2, 100 + 320, 1);
        EXPECT_NEAR(boxY + shown.height / 2, 80 + 240, 1);

        std::string path = GOLDEN + c.name + ".png";
        const char* update = getenv("TOVI_UPDATE_GOLDEN");
        if (update != nullptr && update[0] == '1') {
            ASSERT_TRUE(writePng(path, shown)) << path;
            continue;
        }
        RgbImage golden;
        std::string error;
        ASSERT_TRUE(readPng(path, &golden, &error)) << error;
        ASSERT_EQ(shown.width, golden.width);
        ASSERT_EQ(shown.height, golden.height);
        int differ = 0, first = -1;
        for (size_t i = 0; i < golden.pixels.size(); ++i)
            if (golden.pixels[i] != shown.pixels[i] && differ++ == 0)
                first = (int)i;
        if (differ > 0)
            writePng(std::string(c.name) + "_actual.png", shown);
        EXPECT_EQ(differ, 0) << "first at " << first % shown.width << "," << first / shown.width;
    }
}

TEST_F(SdlBox, KeysClicksAndItsCloseButtonAnswer)
{
    struct AnswerCase {
        const char* what;
        int style;
        std::function<void(SDL_Window*)> act;
        int answer;   // -1: none; the box is still open on its next turn
    };
    const AnswerCase cases[] = {
        {"Enter: the first button", PLAT_MB_OKCANCEL, [](SDL_Window* b) { pushKey(b, SDLK_RETURN); }, PLAT_IDOK},
        {"keypad Enter", PLAT_MB_YESNO, [](SDL_Window* b) { pushKey(b, SDLK_KP_ENTER); }, PLAT_IDYES},
        {"Escape: the last button", PLAT_MB_OKCANCEL, [](SDL_Window* b) { pushKey(b, SDLK_ESCAPE); }, PLAT_IDCANCEL},
        {"Escape on yes and no", PLAT_MB_YESNO, [](SDL_Window* b) { pushKey(b, SDLK_ESCAPE); }, PLAT_IDNO},
        {"Escape on OK alone", PLAT_MB_OK, [](SDL_Window* b) { pushKey(b, SDLK_ESCAPE); }, PLAT_IDOK},
        {"Tab moves the focus, Enter presses it", PLAT_MB_OKCANCEL,
         [](SDL_Window* b) { pushKey(b, SDLK_TAB); pushKey(b, SDLK_RETURN); }, PLAT_IDCANCEL},
        {"Tab wraps round", PLAT_MB_YESNO,
         [](SDL_Window* b) { pushKey(b, SDLK_TAB); pushKey(b, SDLK_TAB); pushKey(b, SDLK_RETURN); }, PLAT_IDYES},
        {"Shift+Tab goes back", PLAT_MB_OKCANCEL,
         [](SDL_Window* b) { pushKey(b, SDLK_TAB, KMOD_LSHIFT); pushKey(b, SDLK_RETURN); }, PLAT_IDCANCEL},
        {"arrows", PLAT_MB_YESNO,
         [](SDL_Window* b) { pushKey(b, SDLK_RIGHT); pushKey(b, SDLK_SPACE); }, PLAT_IDNO},
        {"arrows back", PLAT_MB_OKCANCEL,
         [](SDL_Window* b) { pushKey(b, SDLK_DOWN); pushKey(b, SDLK_LEFT); pushKey(b, SDLK_RETURN); }, PLAT_IDOK},
        {"Escape after a moved focus", PLAT_MB_OKCANCEL,
         [](SDL_Window* b) { pushKey(b, SDLK_TAB); pushKey(b, SDLK_TAB); pushKey(b, SDLK_ESCAPE); }, PLAT_IDCANCEL},
        // A key held since before the box opened repeats: no answer.
        {"a repeated Enter", PLAT_MB_OKCANCEL,
         [](SDL_Window* b) { pushKey(b, SDLK_RETURN, 0, 1); pushKey(b, SDLK_ESCAPE); }, PLAT_IDCANCEL},
        {"a click on the second button", PLAT_MB_OKCANCEL, [](SDL_Window* b) { clickButton(b, 1); }, PLAT_IDCANCEL},
        {"a click on the first button", PLAT_MB_YESNO, [](SDL_Window* b) { clickButton(b, 0); }, PLAT_IDYES},
        // Pressed on one button and let go on the other, and a click beside
        // the buttons: no answer (Escape answers on the next turn).
        {"a press dragged off its button", PLAT_MB_OKCANCEL,
         [](SDL_Window* b) {
             int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
             buttonCentre(0, &x0, &y0);
             buttonCentre(1, &x1, &y1);
             pushButton(b, SDL_MOUSEBUTTONDOWN, x0, y0);
             pushButton(b, SDL_MOUSEBUTTONUP, x1, y1);
         },
         -1},
        {"a click beside the buttons", PLAT_MB_OKCANCEL,
         [](SDL_Window* b) {
             pushButton(b, SDL_MOUSEBUTTONDOWN, 3, 3);
             pushButton(b, SDL_MOUSEBUTTONUP, 3, 3);
         },
         -1},
        // The desktop's close button of the box itself.
        {"its close button", PLAT_MB_OKCANCEL, [](SDL_Window* b) { ASSERT_TRUE(sendDesktopClose(b)); },
         PLAT_IDCANCEL},
        {"its close button on yes and no", PLAT_MB_YESNO, [](SDL_Window* b) { ASSERT_TRUE(sendDesktopClose(b)); },
         PLAT_IDNO},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool openOnTurnOne = false;
        int answer = show(BIG5("確定離開＿＿＿星淵嗎？"), CP_BIG5, c.style, [&](SDL_Window* box, int turn) {
            if (turn == 0)
                c.act(box);
            // The box handles everything in the queue before its next turn.
            if (turn == 1 && c.answer < 0) {
                openOnTurnOne = true;
                pushKey(box, SDLK_ESCAPE);
            }
        });
        if (c.answer < 0) {
            EXPECT_TRUE(openOnTurnOne) << "answered with " << answer;
            EXPECT_EQ(answer, PLAT_IDCANCEL);
        } else {
            EXPECT_EQ(answer, c.answer);
        }
        EXPECT_EQ(sdlOpenMessageBox(), nullptr);
        // What the box left in the queue (key releases) goes to the window.
        PlatMessage m;
        while (platPeekMessage(&m)) {
        }
    }
}

// The main window's close button only brings the box forward: the request
// is the box's to take, not the window's after the box.
TEST_F(SdlBox, TheMainWindowWaitsForTheBox)
{
    SDL_Window* main = platSdlWindow();
    int answer = show(BIG5("確定離開＿＿＿星淵嗎？"), CP_BIG5, PLAT_MB_OKCANCEL, [&](SDL_Window* box, int turn) {
        if (turn == 0) {
            // Both requests travel through the X server in this order.
            ASSERT_TRUE(sendDesktopClose(main));
            ASSERT_TRUE(sendDesktopClose(box));
        }
    });
    EXPECT_EQ(answer, PLAT_IDCANCEL);
    EXPECT_FALSE(readUntil(PM_SYSCOMMAND_CLOSE)) << "the close request was the box's to take";
}

// Ctrl+C in the terminal and the session's end while a box is open: the box
// closes with its last button and the main window is asked to close without
// asking, so that the program ends through its normal shutdown.
TEST_F(SdlBox, SignalsCloseTheBoxWithItsLastButtonAndThenTheWindow)
{
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGINT ? "Ctrl+C" : "the session's end");
        int answer = show(BIG5("確定離開＿＿＿星淵嗎？"), CP_BIG5, PLAT_MB_OKCANCEL | PLAT_MB_ICONERROR,
                          [&](SDL_Window*, int turn) {
                              if (turn == 0)
                                  raise(sig);
                          });
        EXPECT_EQ(answer, PLAT_IDCANCEL);
        EXPECT_TRUE(readUntil(PM_CLOSE));
    }
    // A box with one button gives that one.
    int answer = show(BIG5("沒有按照正常程序安裝。"), CP_BIG5, PLAT_MB_OK, [&](SDL_Window*, int turn) {
        if (turn == 0)
            raise(SIGTERM);
    });
    EXPECT_EQ(answer, PLAT_IDOK);
    EXPECT_TRUE(readUntil(PM_CLOSE));
}

// The box draws with the font file even while the texts draw boxes; without
// a file SDL's own box stands in (sdlMessageBox takes no font then).
TEST(BoxFont, TheFontFileWhateverTheTextsUse)
{
    PlatFontRequest metrics = boxFontSpec();
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_BOXES), PLAT_FONT_SOURCE_BOXES);
    PlatFont* font = fontCreateFromFile(&metrics);
    ASSERT_NE(font, nullptr) << "no font file is installed (scripts/deps.sh installs one)";
    EXPECT_EQ(platFontUsesFile(font), 1);
    EXPECT_EQ(platFontSource(), PLAT_FONT_SOURCE_BOXES) << "the texts keep their boxes";
    platDeleteFont(font);

    ASSERT_EQ(setenv("TOVI_FONT", "/nonexistent/font.ttf", 1), 0);
    EXPECT_EQ(fontCreateFromFile(&metrics), nullptr);
    unsetenv("TOVI_FONT");
}
