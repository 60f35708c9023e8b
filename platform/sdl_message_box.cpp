// Modal message boxes on the desktop: a small window of the layer's own,
// drawn with the layer's font (so Big5, GBK and CP949 texts show as the
// client's own texts do), centred on the main window, or on the screen while
// there is none.
//
// Keys: Enter and Space press the button with the focus (the first when the
// box opens), Escape the last button; Tab, Shift+Tab and the arrow keys move
// the focus. A click presses a button when the left button goes down and up
// on it. Closing the box's window answers with the last button.
//
// While the box is open its loop reads SDL's queue. The other windows take
// no input (the box is modal); a close request of theirs brings the box to
// the front. SDL's quit event (SIGINT, SIGTERM, the session's end) closes the
// box with its last button and is put back into the queue, so the program
// ends through its normal close. Window events of the other windows are put
// back too once the box is gone.
//
// Without a font file SDL's own message box stands in, which draws with the
// desktop's fonts. When no box can be shown at all, the text goes to stderr
// and the box gives its first button, as a headless box does.
#include "font_internal.h"
#include "message_box_face.h"
#include "plat_internal.h"
#include "sdl_internal.h"

#include <cstdio>
#include <vector>

namespace {

enum {
    KEPT_EVENTS = 64,       // events of other windows put back afterwards
    WAIT_MS = 50,           // longest wait for an event before looking again
};

void (*Observer)(SDL_Window* box, void* user);
void* ObserverUser;
BoxFace OpenFace;
int BoxIsOpen;

int showSdlsOwnBox(const char* textUtf8, const char* captionUtf8, int style)
{
    SDL_MessageBoxButtonData buttons[BOX_MAX_BUTTONS] = {};
    int ids[BOX_MAX_BUTTONS];
    const char* labels[BOX_MAX_BUTTONS];
    int count = boxButtonsOfStyle(style, ids, labels);
    for (int i = 0; i < count; ++i) {
        buttons[i].buttonid = ids[i];
        buttons[i].text = labels[i];
    }
    // The first button answers Enter; the last Escape.
    buttons[0].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    buttons[count - 1].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxData box = {};
    box.flags = ((style & PLAT_MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION) |
                SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = platSdlWindow();
    box.title = captionUtf8;
    box.message = textUtf8;
    box.numbuttons = count;
    box.buttons = buttons;
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        fprintf(stderr, "message box [%s] %s (not shown: %s)\n", captionUtf8, textUtf8, SDL_GetError());
        return platFirstButton(style);
    }
    // Closed without a button: the box's last button (Cancel, No or OK).
    if (!platIsBoxButton(style, chosen))
        chosen = ids[count - 1];
    return chosen;
}

// Shows the face in the window's own surface.
void present(SDL_Window* window, const BoxFace* face, PlatFont* font, std::vector<uint32_t>& pixels, int focus,
             int pressed)
{
    boxFaceDraw(face, font, pixels.data(), focus, pressed);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr)
        return;
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    int w = surface->w < face->width ? surface->w : face->width;
    int h = surface->h < face->height ? surface->h : face->height;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, pixels.data(), face->width * 4, surface->format->format,
                      surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
}

void takeFocus(SDL_Window* window)
{
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
}

// Input meant for the program's other windows: they take none while the box
// is open.
int isInput(Uint32 type)
{
    switch (type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT: case SDL_TEXTEDITING: case SDL_TEXTEDITING_EXT:
    case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_MULTIGESTURE:
        return 1;
    default:
        return 0;
    }
}

struct BoxState {
    const BoxFace* face;
    Uint32 windowId;
    SDL_Window* window;
    int focus;
    int pressed;          // the button the left mouse button went down on, or -1
    int pressedInside;    // the pointer is still on it
    int answer;
    int quit;             // SDL's quit event came
    int dirty;
    SDL_Event kept[KEPT_EVENTS];
    int keptCount;
};

void moveFocus(BoxState* b, int step)
{
    int n = b->face->buttonCount;
    b->focus = ((b->focus + step) % n + n) % n;
    b->dirty = 1;
}

void onKey(BoxState* b, const SDL_KeyboardEvent* k)
{
    if (k->type != SDL_KEYDOWN)
        return;
    const BoxFace* f = b->face;
    switch (k->keysym.sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_SPACE:
        // A key held since before the box opened repeats; it answers nothing.
        if (!k->repeat)
            b->answer = f->buttonIds[b->focus];
        break;
    case SDLK_ESCAPE:
        if (!k->repeat)
            b->answer = f->buttonIds[f->buttonCount - 1];
        break;
    case SDLK_TAB:
        moveFocus(b, (k->keysym.mod & KMOD_SHIFT) ? -1 : 1);
        break;
    case SDLK_LEFT: case SDLK_UP:
        moveFocus(b, -1);
        break;
    case SDLK_RIGHT: case SDLK_DOWN:
        moveFocus(b, 1);
        break;
    default:
        break;
    }
}

void onMouse(BoxState* b, const SDL_Event* e)
{
    const BoxFace* f = b->face;
    if (e->type == SDL_MOUSEMOTION) {
        if (e->motion.windowID != b->windowId || b->pressed < 0)
            return;
        int inside = boxFaceButtonAt(f, e->motion.x, e->motion.y) == b->pressed;
        if (inside != b->pressedInside) {
            b->pressedInside = inside;
            b->dirty = 1;
        }
        return;
    }
    if (e->type != SDL_MOUSEBUTTONDOWN && e->type != SDL_MOUSEBUTTONUP)
        return;
    if (e->button.button != SDL_BUTTON_LEFT)
        return;
    int at = e->button.windowID == b->windowId ? boxFaceButtonAt(f, e->button.x, e->button.y) : -1;
    if (e->type == SDL_MOUSEBUTTONDOWN) {
        if (at >= 0) {
            b->pressed = at;
            b->pressedInside = 1;
            b->focus = at;
            b->dirty = 1;
        }
        return;
    }
    if (b->pressed >= 0 && at == b->pressed)
        b->answer = f->buttonIds[at];
    b->pressed = -1;
    b->pressedInside = 0;
    b->dirty = 1;
}

void keep(BoxState* b, const SDL_Event* e)
{
    if (b->keptCount < KEPT_EVENTS)
        b->kept[b->keptCount++] = *e;
}

void onEvent(BoxState* b, SDL_Event* e)
{
    const BoxFace* f = b->face;
    if (e->type == SDL_QUIT) {
        b->quit = 1;
        b->answer = f->buttonIds[f->buttonCount - 1];
        return;
    }
    if (e->type == SDL_WINDOWEVENT) {
        if (e->window.windowID == b->windowId) {
            if (e->window.event == SDL_WINDOWEVENT_CLOSE)
                b->answer = f->buttonIds[f->buttonCount - 1];
            else if (e->window.event == SDL_WINDOWEVENT_EXPOSED)
                b->dirty = 1;
            else if (e->window.event == SDL_WINDOWEVENT_SHOWN)
                takeFocus(b->window);
        } else if (e->window.event == SDL_WINDOWEVENT_CLOSE) {
            takeFocus(b->window);
        } else {
            keep(b, e);
        }
        return;
    }
    if (e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) {
        // Keys belong to the box whichever window the desktop gave them to.
        onKey(b, &e->key);
        return;
    }
    if (isInput(e->type)) {
        onMouse(b, e);
        if (e->type == SDL_TEXTEDITING_EXT)
            SDL_free(e->editExt.text);
        return;
    }
    keep(b, e);
}

int showOwnBox(const char* textUtf8, const char* captionUtf8, int style, PlatFont* font)
{
    BoxFace* face = &OpenFace;
    PlatFontRequest metrics = boxFontSpec();
    boxFaceLayout(face, textUtf8, style, &metrics);
    std::vector<uint32_t> pixels((size_t)face->width * (size_t)face->height);

    // The box's picture lives in plain memory; a GPU-backed window surface
    // would load a graphics driver for one small window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* owner = platSdlWindow();
    SDL_Window* focusBefore = SDL_GetKeyboardFocus();
    Uint32 focusBeforeId = focusBefore != nullptr ? SDL_GetWindowID(focusBefore) : 0;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (owner != nullptr) {
        int ox, oy, ow, oh;
        SDL_GetWindowPosition(owner, &ox, &oy);
        SDL_GetWindowSize(owner, &ow, &oh);
        x = ox + (ow - face->width) / 2;
        y = oy + (oh - face->height) / 2;
    }
    SDL_Window* window = SDL_CreateWindow(captionUtf8, x, y, face->width, face->height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
    if (window == nullptr)
        return -1;
    if (owner != nullptr)
        SDL_SetWindowModalFor(window, owner);

    static BoxState b;
    b = BoxState{};
    b.face = face;
    b.window = window;
    b.windowId = SDL_GetWindowID(window);
    b.pressed = -1;
    SDL_ShowWindow(window);
    takeFocus(window);
    BoxIsOpen = 1;
    present(window, face, font, pixels, b.focus, -1);
    while (b.answer == 0) {
        if (b.dirty) {
            b.dirty = 0;
            present(window, face, font, pixels, b.focus, b.pressedInside ? b.pressed : -1);
        }
        if (Observer != nullptr)
            Observer(window, ObserverUser);
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, WAIT_MS))
            continue;
        do
            onEvent(&b, &e);
        while (b.answer == 0 && SDL_PollEvent(&e));
    }
    BoxIsOpen = 0;
    SDL_DestroyWindow(window);

    // The keyboard goes back to the window that had it.
    SDL_Window* back = focusBeforeId != 0 ? SDL_GetWindowFromID(focusBeforeId) : owner;
    if (back != nullptr)
        takeFocus(back);
    for (int i = 0; i < b.keptCount; ++i)
        SDL_PushEvent(&b.kept[i]);
    if (b.quit) {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    return b.answer;
}

} // namespace

int sdlMessageBox(const char* textUtf8, const char* captionUtf8, int style)
{
    PlatFontRequest metrics = boxFontSpec();
    PlatFont* font = fontCreateFromFile(&metrics);
    int answer = -1;
    if (font != nullptr) {
        answer = showOwnBox(textUtf8, captionUtf8, style, font);
        platDeleteFont(font);
    }
    if (answer < 0)
        answer = showSdlsOwnBox(textUtf8, captionUtf8, style);
    return answer;
}

void sdlSetMessageBoxObserver(void (*observer)(SDL_Window* box, void* user), void* user)
{
    Observer = observer;
    ObserverUser = user;
}

const BoxFace* sdlOpenMessageBox(void)
{
    return BoxIsOpen ? &OpenFace : nullptr;
}
