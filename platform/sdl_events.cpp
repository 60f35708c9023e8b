// SDL events as the messages the window procedure handles.
//
// Keys become key-down and key-up messages with virtual-key numbers; with
// Alt held (and not Ctrl, which makes AltGr), and for F10 and the Alt key
// itself, they are system keys. Typed text becomes one PM_CHAR per byte in
// the input code page, lead byte first; the input method's composition
// becomes PM_IME_COMPOSITION and PM_IME_ENDCOMPOSITION (plat_input.h); Enter, Backspace, Tab, Escape and
// Ctrl+letter also give their control characters, as the desktop's key
// translation does. The pointer arrives in the 640 by 480 logical screen
// (the renderer maps it); outside that picture it is outside the client
// area. Every move inside is preceded by PM_SETCURSOR. The window's close
// button is the system close command (PM_SYSCOMMAND_CLOSE: the client may ask
// first); SDL's quit event, from Ctrl+C in the terminal or the end of the
// session, is a close request that does not ask (PM_CLOSE).
#include "plat_input_internal.h"
#include "plat_internal.h"
#include "plat_text.h"
#include "present_window.h"
#include "sdl_internal.h"

#include <cstring>

enum { SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480, WHEEL_NOTCH = 120 };

static int inputCodePage = CP_BIG5;
// The last pointer position, for the messages that carry none.
static int lastX, lastY;
// 1 while the desktop's input method shows a composition.
static int composing;

void platResetInputEvents(void)
{
    inputCodePage = CP_BIG5;
    lastX = 0;
    lastY = 0;
    composing = 0;
}

void platSetInputCodePage(int codePage)
{
    inputCodePage = codePage;
}

int platInputCodePage(void)
{
    return inputCodePage;
}

static int add(PlatMessage* out, int maxOut, int* n, const PlatMessage* m)
{
    if (*n >= maxOut)
        return 0;
    out[(*n)++] = *m;
    return 1;
}

static int isSystemKey(int vk, Uint16 mod)
{
    if (vk == VK_F10 || vk == VK_MENU)
        return 1;
    return (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_MODE));
}

// The control character the desktop's key translation types for a key, or 0.
static int controlCharacter(int vk, Uint16 mod)
{
    switch (vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: break;
    }
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 1;
    return 0;
}

static int translateKey(const SDL_KeyboardEvent* e, PlatMessage* out, int maxOut)
{
    int n = 0;
    int vk = sdlVirtualKey(e->keysym.sym, e->keysym.scancode, e->keysym.mod);
    if (vk == 0)
        return 0;
    int down = e->type == SDL_KEYDOWN;
    int system = isSystemKey(vk, e->keysym.mod);
    PlatMessage m = platMakeMessage(down ? (system ? PM_SYSKEYDOWN : PM_KEYDOWN) : (system ? PM_SYSKEYUP : PM_KEYUP));
    m.key = vk;
    m.param = (down && e->repeat) ? 1 : 0;
    add(out, maxOut, &n, &m);
    if (down && !system) {
        int c = controlCharacter(vk, e->keysym.mod);
        if (c != 0) {
            PlatMessage ch = platMakeMessage(PM_CHAR);
            ch.key = c;
            add(out, maxOut, &n, &ch);
        }
    }
    return n;
}

// Committed text: each character on its own, one the code page lacks as a
// like one or "?" (platTypedCharacter). A composition that was showing ends
// first.
static int translateText(const char* text, PlatMessage* out, int maxOut)
{
    Uint16 mod = (Uint16)SDL_GetModState();
    // Alt with a key is a system key, never typing (AltGr aside).
    if ((mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_MODE)))
        return 0;
    int n = platCommitMessages(text, (int)strnlen(text, SDL_TEXTINPUTEVENT_TEXT_SIZE), composing, out, maxOut);
    composing = 0;
    return n;
}

// The composition as the input method shows it: the cursor and the
// selected clause count characters.
static int translateEditing(const char* text, int length, int start, int selected, PlatMessage* out, int maxOut)
{
    int n = platCompositionMessages(text, length, start, selected, out, maxOut);
    int ends = n > 0 && out[0].kind == PM_IME_ENDCOMPOSITION;
    if (ends && !composing)
        return 0;
    composing = !ends;
    if (!ends)
        sdlImeSeen = 1;
    return n;
}

static int insideScreen(int x, int y)
{
    return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

static int translateWindowEvent(const SDL_WindowEvent* e, PlatMessage* out, int maxOut)
{
    int n = 0;
    PlatMessage m;
    switch (e->event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        // The window's picture is drawn again at the next present.
        presentWindowInvalidate();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        platWindow.minimised = 1;
        m = platMakeMessage(PM_SIZE);
        m.param = 1;
        add(out, maxOut, &n, &m);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        presentWindowInvalidate();
        platWindow.minimised = 0;
        m = platMakeMessage(PM_SIZE);
        add(out, maxOut, &n, &m);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m = platMakeMessage(PM_ACTIVATE);
        m.param = 1;
        add(out, maxOut, &n, &m);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m = platMakeMessage(PM_ACTIVATE);
        add(out, maxOut, &n, &m);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        m = platMakeMessage(PM_SYSCOMMAND_CLOSE);
        add(out, maxOut, &n, &m);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        m = platMakeMessage(PM_NCMOUSEMOVE);
        m.x = lastX;
        m.y = lastY;
        add(out, maxOut, &n, &m);
        break;
    default:
        break;
    }
    return n;
}

static int translateButton(const SDL_MouseButtonEvent* e, PlatMessage* out, int maxOut)
{
    int n = 0;
    int down = e->type == SDL_MOUSEBUTTONDOWN;
    // The second press of a double click (and every second one after)
    // is a double click instead of a press.
    int doubleClick = down && e->clicks >= 2 && e->clicks % 2 == 0;
    int kind;
    switch (e->button) {
    case SDL_BUTTON_LEFT:
        kind = down ? (doubleClick ? PM_LBUTTONDBLCLK : PM_LBUTTONDOWN) : PM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        kind = down ? (doubleClick ? PM_RBUTTONDBLCLK : PM_RBUTTONDOWN) : PM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        if (!down)
            return 0;
        kind = PM_MBUTTONDOWN;
        break;
    default:
        return 0;
    }
    PlatMessage m = platMakeMessage(kind);
    m.x = e->x;
    m.y = e->y;
    lastX = e->x;
    lastY = e->y;
    add(out, maxOut, &n, &m);
    return n;
}

int sdlTranslateEvent(const SDL_Event* event, PlatMessage* out, int maxOut)
{
    if (event == nullptr || out == nullptr || maxOut <= 0)
        return 0;
    int n = 0;
    PlatMessage m;
    switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return translateKey(&event->key, out, maxOut);
    case SDL_TEXTINPUT:
        return translateText(event->text.text, out, maxOut);
    case SDL_TEXTEDITING:
        return translateEditing(event->edit.text, (int)strnlen(event->edit.text, SDL_TEXTEDITINGEVENT_TEXT_SIZE),
                                event->edit.start, event->edit.length, out, maxOut);
    case SDL_TEXTEDITING_EXT:
        return translateEditing(event->editExt.text, event->editExt.text ? -1 : 0, event->editExt.start,
                                event->editExt.length, out, maxOut);
    case SDL_MOUSEMOTION:
        lastX = event->motion.x;
        lastY = event->motion.y;
        if (insideScreen(lastX, lastY)) {
            m = platMakeMessage(PM_SETCURSOR);
            m.param = 1;
            add(out, maxOut, &n, &m);
            m = platMakeMessage(PM_MOUSEMOVE);
        } else {
            m = platMakeMessage(PM_NCMOUSEMOVE);
        }
        m.x = lastX;
        m.y = lastY;
        add(out, maxOut, &n, &m);
        return n;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return translateButton(&event->button, out, maxOut);
    case SDL_MOUSEWHEEL: {
        int notches = event->wheel.y;
        if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches == 0)
            return 0;
        if (notches > 1000 || notches < -1000)
            notches = notches > 0 ? 1000 : -1000;
        m = platMakeMessage(PM_MOUSEWHEEL);
        m.wheel = notches * WHEEL_NOTCH;
        m.x = lastX;
        m.y = lastY;
        add(out, maxOut, &n, &m);
        return n;
    }
    case SDL_WINDOWEVENT:
        return translateWindowEvent(&event->window, out, maxOut);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The renderer may have lost the texture's contents.
        presentWindowInvalidate();
        return 0;
    case SDL_QUIT:
        // Ctrl+C in the terminal or the end of the session: the window
        // closes without asking.
        m = platMakeMessage(PM_CLOSE);
        add(out, maxOut, &n, &m);
        return n;
    default:
        return 0;
    }
}

void sdlPumpEvents(void)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        PlatMessage out[SDL_TEXTINPUTEVENT_TEXT_SIZE];
        int n = sdlTranslateEvent(&event, out, (int)(sizeof out / sizeof out[0]));
        for (int i = 0; i < n; i++)
            platQueueAppend(&out[i]);
        // Long compositions come in a text of SDL's own.
        if (event.type == SDL_TEXTEDITING_EXT)
            SDL_free(event.editExt.text);
    }
}
