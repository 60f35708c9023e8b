// The SDL backend: SDL events translated into the messages the window
// procedure handles, and the real window under an X server (scripts/test.sh
// starts Xvfb and names its display in TOVI_TEST_DISPLAY).
#include "desktop_close.h"
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"
#include "present_window.h"
#include "sdl_internal.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Real milliseconds a test waits for the X server: only a bound on a hang.
static const int HANG_BOUND_MS = 60000;

namespace {

SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod, int repeat = 0)
{
    SDL_Event e = {};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = (Uint8)repeat;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event buttonEvent(Uint32 type, Uint8 button, Uint8 clicks, int x, int y)
{
    SDL_Event e = {};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motionEvent(int x, int y)
{
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event wheelEvent(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event quitEvent(void)
{
    SDL_Event e = {};
    e.type = SDL_QUIT;
    return e;
}

SDL_Event textEvent(const char* utf8)
{
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

// One message as expected: kind, key, param, x, y, wheel.
struct Msg {
    int kind, key, param, x, y, wheel;
};

struct Case {
    const char* what;
    SDL_Event event;
    std::vector<Msg> messages;
};

std::string describe(const PlatMessage& m)
{
    return "kind " + std::to_string(m.kind) + " key " + std::to_string(m.key) + " param " +
           std::to_string(m.param) + " at " + std::to_string(m.x) + "," + std::to_string(m.y) + " wheel " +
           std::to_string(m.wheel);
}

bool same(const PlatMessage& got, const Msg& want)
{
    return got.kind == want.kind && got.key == want.key && got.param == want.param && got.x == want.x &&
           got.y == want.y && got.wheel == want.wheel;
}

} // namespace

TEST(SdlTranslate, EventsBecomeWindowMessages)
{
    const Case cases[] = {
        {"key down", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0), {{PM_KEYDOWN, 'A', 0, 0, 0, 0}}},
        {"auto-repeat", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, 1), {{PM_KEYDOWN, 'A', 1, 0, 0, 0}}},
        {"key up", keyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, 0), {{PM_KEYUP, 'A', 0, 0, 0, 0}}},
        {"Enter types CR", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, 0),
         {{PM_KEYDOWN, VK_RETURN, 0, 0, 0, 0}, {PM_CHAR, 13, 0, 0, 0, 0}}},
        {"Backspace", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0),
         {{PM_KEYDOWN, VK_BACK, 0, 0, 0, 0}, {PM_CHAR, 8, 0, 0, 0, 0}}},
        {"Escape", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0),
         {{PM_KEYDOWN, VK_ESCAPE, 0, 0, 0, 0}, {PM_CHAR, 27, 0, 0, 0, 0}}},
        {"Ctrl+V", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL),
         {{PM_KEYDOWN, 'V', 0, 0, 0, 0}, {PM_CHAR, 0x16, 0, 0, 0, 0}}},
        {"Alt+Enter", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
         {{PM_SYSKEYDOWN, VK_RETURN, 0, 0, 0, 0}}},
        {"Alt+Enter up", keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT),
         {{PM_SYSKEYUP, VK_RETURN, 0, 0, 0, 0}}},
        {"AltGr is no system key", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_RALT | KMOD_LCTRL),
         {{PM_KEYDOWN, 'Q', 0, 0, 0, 0}}},
        {"F10", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10, 0), {{PM_SYSKEYDOWN, VK_F10, 0, 0, 0, 0}}},
        {"F10 up", keyEvent(SDL_KEYUP, SDL_SCANCODE_F10, SDLK_F10, 0), {{PM_SYSKEYUP, VK_F10, 0, 0, 0, 0}}},
        {"Alt alone", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, 0), {{PM_SYSKEYDOWN, VK_MENU, 0, 0, 0, 0}}},
        {"Shift", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT),
         {{PM_KEYDOWN, VK_SHIFT, 0, 0, 0, 0}}},
        {"a key without a number", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_MUTE, SDLK_MUTE, 0), {}},
        // "確" is double-byte in Big5, lead byte first; "认" has no Big5 form
        // and is typed as "?", one character for the one typed.
        {"typed text", textEvent("a確认b"),
         {{PM_CHAR, 'a', 0, 0, 0, 0},
          {PM_CHAR, 0xBD, 0, 0, 0, 0},
          {PM_CHAR, 0x54, 0, 0, 0, 0},
          {PM_CHAR, '?', 0, 0, 0, 0},
          {PM_CHAR, 'b', 0, 0, 0, 0}}},
        {"move", motionEvent(100, 200), {{PM_SETCURSOR, 0, 1, 0, 0, 0}, {PM_MOUSEMOVE, 0, 0, 100, 200, 0}}},
        {"move off the picture", motionEvent(-3, 200), {{PM_NCMOUSEMOVE, 0, 0, -3, 200, 0}}},
        {"move below the picture", motionEvent(10, 480), {{PM_NCMOUSEMOVE, 0, 0, 10, 480, 0}}},
        {"left down", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 20),
         {{PM_LBUTTONDOWN, 0, 0, 10, 20, 0}}},
        {"left up", buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 10, 20), {{PM_LBUTTONUP, 0, 0, 10, 20, 0}}},
        {"left double", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 10, 20),
         {{PM_LBUTTONDBLCLK, 0, 0, 10, 20, 0}}},
        {"third press", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 10, 20),
         {{PM_LBUTTONDOWN, 0, 0, 10, 20, 0}}},
        {"right down", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 639, 479),
         {{PM_RBUTTONDOWN, 0, 0, 639, 479, 0}}},
        {"right double", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 4, 639, 479),
         {{PM_RBUTTONDBLCLK, 0, 0, 639, 479, 0}}},
        {"right up", buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 639, 479),
         {{PM_RBUTTONUP, 0, 0, 639, 479, 0}}},
        {"middle down", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 5, 6),
         {{PM_MBUTTONDOWN, 0, 0, 5, 6, 0}}},
        {"middle up", buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 5, 6), {}},
        {"side button", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 5, 6), {}},
        // The wheel carries the pointer's last position.
        {"wheel away", wheelEvent(1), {{PM_MOUSEWHEEL, 0, 0, 5, 6, 120}}},
        {"wheel towards", wheelEvent(-2), {{PM_MOUSEWHEEL, 0, 0, 5, 6, -240}}},
        {"wheel flipped", wheelEvent(1, SDL_MOUSEWHEEL_FLIPPED), {{PM_MOUSEWHEEL, 0, 0, 5, 6, -120}}},
        {"wheel sideways", wheelEvent(0), {}},
        {"wheel far", wheelEvent(2000000000), {{PM_MOUSEWHEEL, 0, 0, 5, 6, 120000}}},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), {{PM_SIZE, 0, 1, 0, 0, 0}}},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), {{PM_SIZE, 0, 0, 0, 0, 0}}},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {{PM_ACTIVATE, 0, 0, 0, 0, 0}}},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {{PM_ACTIVATE, 0, 1, 0, 0, 0}}},
        {"pointer left", windowEvent(SDL_WINDOWEVENT_LEAVE), {{PM_NCMOUSEMOVE, 0, 0, 5, 6, 0}}},
        {"close button", windowEvent(SDL_WINDOWEVENT_CLOSE), {{PM_SYSCOMMAND_CLOSE, 0, 0, 0, 0, 0}}},
        {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), {}},
        // Ctrl+C in the terminal, the session's end: closing without asking.
        {"quit", quitEvent(), {{PM_CLOSE, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        PlatMessage out[8];
        int n = sdlTranslateEvent(&c.event, out, 8);
        ASSERT_EQ(n, (int)c.messages.size()) << c.what;
        for (int i = 0; i < n; i++)
            EXPECT_TRUE(same(out[i], c.messages[i])) << c.what << ": " << describe(out[i]);
    }
    // Too little room: what fits, never more.
    PlatMessage one[1];
    SDL_Event text = textEvent("abc");
    EXPECT_EQ(sdlTranslateEvent(&text, one, 1), 1);
    EXPECT_EQ(sdlTranslateEvent(nullptr, one, 1), 0);
}

TEST(SdlTranslate, TypedTextFollowsTheInputCodePage)
{
    EXPECT_EQ(platInputCodePage(), CP_BIG5);
    platSetInputCodePage(CP_GBK);
    SDL_Event text = textEvent("确");
    PlatMessage out[4];
    ASSERT_EQ(sdlTranslateEvent(&text, out, 4), 2);
    EXPECT_EQ(out[0].key, 0xC8);
    EXPECT_EQ(out[1].key, 0xB7);
    EXPECT_EQ(out[0].codePage, CP_GBK);
}

TEST(SdlKeys, VirtualKeyNumbers)
{
    struct KeyCase {
        SDL_Keycode sym;
        SDL_Scancode sc;
        Uint16 mod;
        int vk;
    };
    const KeyCase cases[] = {
        {SDLK_q, SDL_SCANCODE_A, 0, 'Q'},       // the layout decides letters
        {0x444, SDL_SCANCODE_F, 0, 'F'},        // a non-Latin letter: by position
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 0, '1'},
        {SDLK_0, SDL_SCANCODE_0, 0, '0'},
        {SDLK_F12, SDL_SCANCODE_F12, 0, VK_F12},
        {SDLK_F13, SDL_SCANCODE_F13, 0, VK_F13},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, VK_NUMPAD0},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, VK_NUMPAD0 + 9},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, 0, VK_UP},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, 0, VK_END},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, VK_CONTROL},
        {SDLK_RALT, SDL_SCANCODE_RALT, 0, VK_MENU},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0, VK_SNAPSHOT},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT},
        {SDLK_MUTE, SDL_SCANCODE_MUTE, 0, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(sdlVirtualKey(c.sym, c.sc, c.mod), c.vk) << SDL_GetScancodeName(c.sc);
}

// The punctuation keys report the code of their place on a US keyboard,
// whatever the layout types there (here a German one), so the hot keys on
// them keep their places.
TEST(SdlKeys, PunctuationKeysByTheirUsPlace)
{
    const struct {
        SDL_Keycode sym;   // what the German layout types on the key
        SDL_Scancode sc;
        int vk;
    } cases[] = {
        {0xF6, SDL_SCANCODE_SEMICOLON, 0xBA},   {0xB4, SDL_SCANCODE_EQUALS, 0xBB},
        {',', SDL_SCANCODE_COMMA, 0xBC},        {0xDF, SDL_SCANCODE_MINUS, 0xBD},
        {'.', SDL_SCANCODE_PERIOD, 0xBE},       {'-', SDL_SCANCODE_SLASH, 0xBF},
        {'^', SDL_SCANCODE_GRAVE, 0xC0},        {0xFC, SDL_SCANCODE_LEFTBRACKET, 0xDB},
        {'#', SDL_SCANCODE_BACKSLASH, 0xDC},    {'+', SDL_SCANCODE_RIGHTBRACKET, 0xDD},
        {0xE4, SDL_SCANCODE_APOSTROPHE, 0xDE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdlVirtualKey(c.sym, c.sc, 0), c.vk) << SDL_GetScancodeName(c.sc);
}

namespace {

class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!useTestDisplay())
            return;
        // Started from a background job, the program inherits Ctrl+C
        // ignored, and SDL then leaves it so: the signal tests need it live.
        signal(SIGINT, SIG_DFL);
        ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
    }
    void TearDown() override { platShutdown(); }

    // Puts an event into SDL's queue for the main window.
    static void push(SDL_Event e)
    {
        Uint32 id = SDL_GetWindowID(platSdlWindow());
        switch (e.type) {
        case SDL_KEYDOWN: case SDL_KEYUP: e.key.windowID = id; break;
        case SDL_TEXTINPUT: e.text.windowID = id; break;
        case SDL_MOUSEMOTION: e.motion.windowID = id; break;
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: e.button.windowID = id; break;
        case SDL_WINDOWEVENT: e.window.windowID = id; break;
        default: break;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    // Reads messages until the close command that ends each batch (the
    // desktop may add focus and pointer messages of its own on the way).
    static std::vector<PlatMessage> readBatch()
    {
        push(windowEvent(SDL_WINDOWEVENT_CLOSE));
        std::vector<PlatMessage> got;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(HANG_BOUND_MS);
        while (std::chrono::steady_clock::now() < deadline) {
            PlatMessage m;
            while (platPeekMessage(&m)) {
                if (m.kind == PM_SYSCOMMAND_CLOSE)
                    return got;
                got.push_back(m);
            }
            SDL_Delay(10);
        }
        ADD_FAILURE() << "the batch did not come through";
        return got;
    }

    // Reads messages until one of the kind comes (true) or ms pass (by
    // default only a bound on a hang: the X server may be slow on a busy
    // machine); the messages before it are added to got.
    static bool readUntil(int kind, std::vector<PlatMessage>* got, int ms = HANG_BOUND_MS)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < deadline) {
            PlatMessage m;
            while (platPeekMessage(&m)) {
                if (m.kind == kind)
                    return true;
                got->push_back(m);
            }
            SDL_Delay(10);
        }
        return false;
    }

    static bool hasKind(const std::vector<PlatMessage>& got, int kind)
    {
        for (const PlatMessage& m : got)
            if (m.kind == kind)
                return true;
        return false;
    }

    // True when want appears in got in order (other messages may lie between).
    static bool contains(const std::vector<PlatMessage>& got, const std::vector<Msg>& want)
    {
        size_t w = 0;
        for (size_t i = 0; i < got.size() && w < want.size(); i++)
            if (same(got[i], want[w]))
                w++;
        return w == want.size();
    }

    static std::string dump(const std::vector<PlatMessage>& got)
    {
        std::string s;
        for (const PlatMessage& m : got)
            s += describe(m) + "\n";
        return s;
    }

    static void waitForSize(SDL_Window* w, int width, int height)
    {
        int ww = 0, wh = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(HANG_BOUND_MS);
        while (std::chrono::steady_clock::now() < deadline) {
            SDL_GetWindowSize(w, &ww, &wh);
            if (ww == width && wh == height)
                return;
            SDL_Delay(10);
            PlatMessage m;
            while (platPeekMessage(&m)) {
            }
        }
        FAIL() << "window stayed " << ww << " by " << wh << ", not " << width << " by " << height;
    }
};

} // namespace

TEST_F(SdlBackend, WindowAndEventsThroughSdlsQueue)
{
    ASSERT_EQ(platCreateMainWindow(BIG5("＿＿＿星淵"), CP_BIG5, 1, 40, 30), 1);
    SDL_Window* w = platSdlWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(platSdlRenderer(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "＿＿＿星淵");
    EXPECT_EQ(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(platSdlRenderer(), &lw, &lh);
    EXPECT_EQ(lw, 640);
    EXPECT_EQ(lh, 480);
    platSetMainWindowTitle(BIG5("伺服器"), CP_BIG5);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "伺服器");

    push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0));
    push(keyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, 0));
    push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    push(textEvent("確"));
    push(motionEvent(100, 200));
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 100, 200));
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 100, 200));
    std::vector<PlatMessage> got = readBatch();
    EXPECT_TRUE(contains(got, {
                                  {PM_KEYDOWN, 'A', 0, 0, 0, 0},
                                  {PM_KEYUP, 'A', 0, 0, 0, 0},
                                  {PM_SYSKEYDOWN, VK_RETURN, 0, 0, 0, 0},
                                  {PM_CHAR, 0xBD, 0, 0, 0, 0},
                                  {PM_CHAR, 0x54, 0, 0, 0, 0},
                                  {PM_SETCURSOR, 0, 1, 0, 0, 0},
                                  {PM_MOUSEMOVE, 0, 0, 100, 200, 0},
                                  {PM_LBUTTONDOWN, 0, 0, 100, 200, 0},
                                  {PM_LBUTTONDBLCLK, 0, 0, 100, 200, 0},
                              }))
        << dump(got);

    platDestroyMainWindow();
    EXPECT_EQ(platSdlWindow(), nullptr);
    EXPECT_EQ(platSdlRenderer(), nullptr);
    got.clear();
    PlatMessage m;
    while (platPeekMessage(&m))
        got.push_back(m);
    EXPECT_TRUE(contains(got, {{PM_DESTROY, 0, 0, 0, 0, 0}})) << dump(got);
}

TEST_F(SdlBackend, FullScreenScalesThePointerIntoTheLogicalScreen)
{
    ASSERT_EQ(platCreateMainWindow("x", CP_BIG5, 1, 0, 0), 1);
    SDL_Window* w = platSdlWindow();
    ASSERT_EQ(platCreateMainWindow("x", CP_BIG5, 0, 0, 0), 1);
    EXPECT_EQ(platSdlWindow(), w); // re-styled, not made anew
    EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    waitForSize(w, bounds.w, bounds.h);

    // Window pixels reach the client as logical ones: the window's centre is
    // the picture's centre, its corner maps past the picture's corner into
    // the letter-box bar (or onto the picture's edge on a 4:3 desktop).
    push(motionEvent(bounds.w / 2, bounds.h / 2));
    push(motionEvent(0, 0));
    push(motionEvent(bounds.w - 1, bounds.h - 1));
    std::vector<PlatMessage> got = readBatch();
    std::vector<PlatMessage> moves;
    for (const PlatMessage& m : got)
        if (m.kind == PM_MOUSEMOVE || m.kind == PM_NCMOUSEMOVE)
            moves.push_back(m);
    ASSERT_GE(moves.size(), 3u) << dump(got);
    const PlatMessage& centre = moves[moves.size() - 3];
    const PlatMessage& topLeft = moves[moves.size() - 2];
    const PlatMessage& bottomRight = moves[moves.size() - 1];
    EXPECT_EQ(centre.kind, PM_MOUSEMOVE);
    EXPECT_NEAR(centre.x, 320, 1);
    EXPECT_NEAR(centre.y, 240, 1);
    const double scale = std::min(bounds.w / 640.0, bounds.h / 480.0);
    const double barX = (bounds.w - 640 * scale) / 2;
    EXPECT_NEAR(topLeft.x, -barX / scale, 1.0);
    EXPECT_NEAR(bottomRight.x, 639 + barX / scale, 1.0);
    EXPECT_EQ(topLeft.kind, barX >= scale ? PM_NCMOUSEMOVE : PM_MOUSEMOVE);

    // Back to window mode: 640 by 480 again.
    ASSERT_EQ(platCreateMainWindow("x", CP_BIG5, 1, 10, 10), 1);
    waitForSize(w, 640, 480);
    EXPECT_EQ(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(platMainWindowState()->restyleCount, 2);
}

TEST_F(SdlBackend, CtrlCAndTheSessionsEndAskTheWindowToCloseWithoutAsking)
{
    ASSERT_EQ(platCreateMainWindow("x", CP_BIG5, 1, 0, 0), 1);
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig == SIGINT ? "Ctrl+C" : "the session's end");
        // SDL takes the signal and gives its quit event at the next look at
        // the queue; without a handler the signal would end this process.
        ASSERT_EQ(raise(sig), 0);
        std::vector<PlatMessage> got;
        EXPECT_TRUE(readUntil(PM_CLOSE, &got)) << dump(got);
        EXPECT_FALSE(hasKind(got, PM_SYSCOMMAND_CLOSE)) << "no close command that asks first";
    }
    EXPECT_EQ(platMainWindowState()->exists, 1) << "the window procedure closes it";
}

TEST_F(SdlBackend, TheCloseButtonIsTheSystemCloseCommandAlone)
{
    ASSERT_EQ(platCreateMainWindow("x", CP_BIG5, 1, 0, 0), 1);
    ASSERT_TRUE(sendDesktopClose(platSdlWindow()));
    std::vector<PlatMessage> got;
    ASSERT_TRUE(readUntil(PM_SYSCOMMAND_CLOSE, &got)) << dump(got);
    // The client may ask and be told no: SDL's quit event for the last
    // window closing must not follow and close it anyway.
    got.clear();
    EXPECT_FALSE(readUntil(PM_CLOSE, &got, 2000)) << dump(got);
}

// A window whose contents the system may have lost or shows anew (exposed,
// shown, resized, restored, moved to another display) gets the unchanged
// picture drawn again at the next present, once; without such an event an
// unchanged picture is not drawn again.
TEST_F(SdlBackend, AnExposedResizedOrMovedWindowIsDrawnAgain)
{
    ASSERT_EQ(platCreateMainWindow("x", CP_BIG5, 1, 0, 0), 1);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    PlatSurface* bb = platDisplayBackBuffer();
    PlatPixelFormat f;
    platSurfaceFormat(bb, &f);
    PlatRect all = {0, 0, 640, 480};
    ASSERT_EQ(platFillRect(bb, &all, platMapRGB(&f, 40, 80, 120)), PLAT_OK);
    const Uint8 events[] = {0, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED,
                            SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_DISPLAY_CHANGED};
    for (Uint8 event : events) {
        SCOPED_TRACE((int)event);
        // Whatever the desktop sent meanwhile is read and drawn first.
        readBatch();
        ASSERT_EQ(platPresent(0), PLAT_OK);
        int shown = presentWindowShowCount();
        if (event != 0)
            push(windowEvent(event));
        readBatch();
        ASSERT_EQ(platPresent(0), PLAT_OK);
        ASSERT_EQ(platPresent(0), PLAT_OK);
        EXPECT_EQ(presentWindowShowCount(), shown + (event != 0 ? 1 : 0));
    }
    platCloseDisplay();
}
