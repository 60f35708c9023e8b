// Typing through the real SDL backend (under the X server the test command
// starts): key, text and input-method events go into SDL's own queue and
// reach a focused box through the platform layer's translation, the
// client's message pump and window procedure, and the editing keys of a
// small scene.
#include "core/main_window.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "plat_input.h"
#include "sdl_internal.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class SdlTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!useTestDisplay())
            return;
        ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
        WindowMode = 1;
        createMainWindow();
        ASSERT_NE(platSdlWindow(), nullptr);
        initIme();
        initTextInputBox(&box, 100, 100, 0, 0, 0, nullptr, 1, 40, 0, 0);
        setTextInputFocus(&box);
    }
    void TearDown() override
    {
        setTextInputFocus(nullptr);
        endIme();
        platShutdown();
    }

    // Puts an event into SDL's queue for the main window.
    static void push(SDL_Event e)
    {
        Uint32 id = SDL_GetWindowID(platSdlWindow());
        switch (e.type) {
        case SDL_KEYDOWN: case SDL_KEYUP: e.key.windowID = id; break;
        case SDL_TEXTINPUT: e.text.windowID = id; break;
        case SDL_TEXTEDITING: e.edit.windowID = id; break;
        default: break;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void key(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0, bool up = true)
    {
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
        if (up) {
            e.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            push(e);
        }
    }
    static void text(const char* utf8)
    {
        SDL_Event e = {};
        e.type = SDL_TEXTINPUT;
        snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        push(e);
    }
    static void composition(const char* utf8, int start, int length)
    {
        SDL_Event e = {};
        e.type = SDL_TEXTEDITING;
        snprintf(e.edit.text, sizeof e.edit.text, "%s", utf8);
        e.edit.start = start;
        e.edit.length = length;
        push(e);
    }
    // The scene's frames: the message pump, the editing keys, the end of
    // the frame's key events.
    static void frames(int n = 3)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(pumpMessages(), 1);
            handleEditingKeys();
            clearKeyEvents();
            SDL_Delay(5);
        }
    }

    TextInputBox box = {};
};

TEST_F(SdlTyping, KeysTextAndTheInputMethodReachTheFocusedBox)
{
    key(SDL_SCANCODE_A, SDLK_a, 0, false);
    text("a");
    key(SDL_SCANCODE_A, SDLK_a);
    key(SDL_SCANCODE_B, SDLK_b, 0, false);
    text("b");
    frames();
    EXPECT_STREQ(box.text, "ab");

    key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    frames();
    EXPECT_STREQ(box.text, "a");

    // The input method composes; Enter and the arrows belong to it until it
    // commits, which ends the composition and types the characters.
    composition("中文", 2, 0);
    frames();
    EXPECT_STREQ(CompositionString, "\xA4\xA4\xA4\xE5");
    EXPECT_EQ(CompositionCursor, 4);
    EXPECT_STREQ(box.text, "a");
    key(SDL_SCANCODE_LEFT, SDLK_LEFT);
    frames();
    EXPECT_EQ(box.caret, 1) << "the caret waits while composing";
    text("中文");
    composition("", 0, 0);
    frames();
    EXPECT_STREQ(CompositionString, "");
    EXPECT_STREQ(box.text, "a\xA4\xA4\xA4\xE5");
    EXPECT_EQ(box.caret, 5);

    // Left steps over a whole character; typing goes in at the caret.
    key(SDL_SCANCODE_LEFT, SDLK_LEFT);
    frames();
    EXPECT_EQ(box.caret, 3);
    text("x");
    frames();
    EXPECT_STREQ(box.text, "a\xA4\xA4x\xA4\xE5");

    // Ctrl+V pastes the desktop's clipboard in Big5.
    ASSERT_EQ(SDL_SetClipboardText("貼"), 0);
    key(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, false);
    key(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL);
    frames();
    key(SDL_SCANCODE_LCTRL, SDLK_LCTRL);
    frames();
    EXPECT_STREQ(box.text, "a\xA4\xA4x\xB6\x4B\xA4\xE5");
}

} // namespace
