// The form window of plat_form.h: an SDL window (shaped by a key colour where
// the desktop allows it) or, headless, a window that exists only as state.
#include "plat_form.h"

#include "plat_text.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <cstdlib>
#include <cstring>

namespace {

// Keeps one form at a time in file-level state that is shared without a lock. platFormCreate
// allocates the frame and mask buffers and, unless headless, makes a hidden SDL window. The first
// platFormPresent makes the form visible, and later ones replace the picture. platFormPeekMessage
// turns SDL events, or the platform queue's messages when headless, into form messages, and keeps
// back the mouse input that belongs to a drag begun by platFormBeginDrag. platFormDestroy releases
// everything and clears the state, after which a form can be created again.
int FormOpen;
int FormHeadless;
// Fixed from creation to destruction: both buffers hold FormWidth * FormHeight elements and are
// indexed by these sizes.
int FormWidth, FormHeight;
int FormWantShape;
// What the window really has, as against FormWantShape, what the caller asked for. It drops to 0
// when SDL cannot make or shape the window.
int FormShaped;
// 0xRRGGBB with the top byte cleared, so that it can equal a pixel masked with 0xFFFFFF.
uint32_t FormKeyColour;
int FormVisible;
int FormX, FormY;              // headless position
uint32_t* FormFrame;           // the last frame shown
uint8_t* FormMask;             // the shape the window has (1 opaque), when shaped
// Zero also means that the window has not been shown yet; platFormPresent and platFormReadBack
// rely on that.
int FormPresents;

int FormDragging;
int DragStartX, DragStartY;    // window position when the drag began
int DragAnchorX, DragAnchorY;  // pointer position when the drag began
int LastPressX, LastPressY;    // headless: the last left press given to the form

SDL_Window* FormSdlWindow;

// Also cleans up after a half-finished platFormCreate, since free accepts null. It forgets the SDL
// window without destroying it, so callers must destroy the window first.
void resetForm(void)
{
    free(FormFrame);
    free(FormMask);
    FormFrame = nullptr;
    FormMask = nullptr;
    FormOpen = FormHeadless = FormWidth = FormHeight = 0;
    FormWantShape = FormShaped = FormVisible = FormX = FormY = 0;
    FormPresents = FormDragging = 0;
    FormSdlWindow = nullptr;
}

// Maps an SDL key to a Windows virtual key, or to 0 for a key the form does not use; sdlTranslate
// drops those.
int virtualKeyOf(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_F4: return VK_F4;
    default:
        // SDL letter keycodes are the lower-case ASCII values and virtual keys the upper-case
        // ones: SDLK_c (99) gives 65 + 2 = 67, 'C'.
        if (sym >= SDLK_a && sym <= SDLK_z)
            return 'A' + (sym - SDLK_a);
        if (sym >= SDLK_0 && sym <= SDLK_9)
            return '0' + (sym - SDLK_0);
        return 0;
    }
}

// Builds the shape of a frame; returns 1 when it differs from the shape the
// window has.
int frameShapeChanged(const uint32_t* pixels)
{
    // FormMask starts zeroed, that is wholly transparent, so a first frame made only of the key
    // colour reports no change. platFormPresent therefore shapes the first frame whatever this
    // returns.
    size_t n = (size_t)FormWidth * (size_t)FormHeight;
    int changed = 0;
    for (size_t i = 0; i < n; ++i) {
        // The top byte is ignored: with key colour 0xFF00FF, both 0x00FF00FF and 0xFFFF00FF count
        // as transparent.
        uint8_t opaque = (pixels[i] & 0xFFFFFF) != FormKeyColour;
        if (FormMask[i] != opaque) {
            FormMask[i] = opaque;
            changed = 1;
        }
    }
    return changed;
}

void sdlApplyShape(void)
{
    // The surface borrows FormFrame's memory rather than copying it, so the new frame must already
    // be there, and SDL_FreeSurface leaves the buffer alone.
    SDL_Surface* shape = SDL_CreateRGBSurfaceWithFormatFrom(FormFrame, FormWidth, FormHeight, 32,
                                                            FormWidth * 4, SDL_PIXELFORMAT_RGB888);
    if (shape == nullptr)
        return;
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeColorKey;
    mode.parameters.colorKey.r = (Uint8)(FormKeyColour >> 16);
    mode.parameters.colorKey.g = (Uint8)(FormKeyColour >> 8);
    mode.parameters.colorKey.b = (Uint8)FormKeyColour;
    mode.parameters.colorKey.a = 255;
    // After a failure later presents no longer try to shape the window, and platFormIsShaped
    // reports 0.
    if (SDL_SetWindowShape(FormSdlWindow, shape, &mode) != 0)
        FormShaped = 0;
    SDL_FreeSurface(shape);
}

// Copies the last frame into the window's own surface and shows it.
void sdlPresent(void)
{
    // Fetched anew for each present, because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* surface = SDL_GetWindowSurface(FormSdlWindow);
    if (surface == nullptr)
        return;
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    // The window may not have the size asked for, so only the part common to both is copied. The
    // source pitch stays that of the full frame.
    int w = surface->w < FormWidth ? surface->w : FormWidth;
    int h = surface->h < FormHeight ? surface->h : FormHeight;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, FormFrame, FormWidth * 4, surface->format->format,
                      surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(FormSdlWindow);
}

void fillMessage(PlatMessage* out, int kind, int x, int y, int key)
{
    memset(out, 0, sizeof *out);
    out->kind = kind;
    out->x = x;
    out->y = y;
    out->key = key;
}

// SDL only: the headless drag has no mouse capture to release and just clears FormDragging.
void sdlEndDrag(void)
{
    FormDragging = 0;
    SDL_CaptureMouse(SDL_FALSE);
}

// Translates one SDL event; returns 1 when it gives the form a message.
int sdlTranslate(const SDL_Event* e, PlatMessage* out)
{
    // Events carry the id of their window; those of other windows are ignored, except that a drag
    // also consumes their mouse events. SDL_QUIT has no window and closes the form.
    Uint32 id = SDL_GetWindowID(FormSdlWindow);
    switch (e->type) {
    case SDL_QUIT:
        fillMessage(out, PM_SYSCOMMAND_CLOSE, 0, 0, 0);
        return 1;
    case SDL_WINDOWEVENT:
        if (e->window.windowID != id)
            return 0;
        if (e->window.event == SDL_WINDOWEVENT_CLOSE) {
            fillMessage(out, PM_SYSCOMMAND_CLOSE, 0, 0, 0);
            return 1;
        }
        // Nothing has been drawn before the first present, so there is nothing to show again.
        if (e->window.event == SDL_WINDOWEVENT_EXPOSED && FormPresents > 0)
            SDL_UpdateWindowSurface(FormSdlWindow);
        return 0;
    case SDL_MOUSEMOTION:
        if (FormDragging) {
            int gx, gy;
            // The event's own coordinates are relative to the window, which moves during the drag,
            // so the desktop position is read instead. With the window starting at 400 and the
            // pointer at 450, a pointer now at 470 puts the window at 400 + 470 - 450 = 420.
            Uint32 buttons = SDL_GetGlobalMouseState(&gx, &gy);
            // Catches a left button released without its event having been seen; otherwise the
            // window would go on following the pointer.
            if (!(buttons & SDL_BUTTON_LMASK)) {
                sdlEndDrag();
                return 0;
            }
            SDL_SetWindowPosition(FormSdlWindow, DragStartX + gx - DragAnchorX, DragStartY + gy - DragAnchorY);
            return 0;
        }
        if (e->motion.windowID != id)
            return 0;
        fillMessage(out, PM_MOUSEMOVE, e->motion.x, e->motion.y, 0);
        return 1;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int down = e->type == SDL_MOUSEBUTTONDOWN;
        // Button events during a drag do not reach the form, including the left release that ends
        // it. The form gets a press with no matching release.
        if (FormDragging) {
            if (!down && e->button.button == SDL_BUTTON_LEFT)
                sdlEndDrag();
            return 0;
        }
        if (e->button.windowID != id)
            return 0;
        int kind;
        if (e->button.button == SDL_BUTTON_LEFT)
            kind = down ? PM_LBUTTONDOWN : PM_LBUTTONUP;
        else if (e->button.button == SDL_BUTTON_RIGHT)
            kind = down ? PM_RBUTTONDOWN : PM_RBUTTONUP;
        else
            return 0;
        fillMessage(out, kind, e->button.x, e->button.y, 0);
        return 1;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e->key.windowID != id)
            return 0;
        int vk = virtualKeyOf(e->key.keysym.sym);
        if (vk == 0)
            return 0;
        fillMessage(out, e->type == SDL_KEYDOWN ? PM_KEYDOWN : PM_KEYUP, 0, 0, vk);
        // Set after fillMessage, which zeroes the whole message. 1 marks a key press repeated by
        // holding the key down.
        out->param = e->key.repeat ? 1 : 0;
        return 1;
    }
    default:
        return 0;
    }
}

// Headless: the drag works on the queue's messages; returns 1 when the
// message belongs to the drag.
int headlessDragTakes(const PlatMessage* m)
{
    if (!FormDragging)
        return 0;
    if (m->kind == PM_MOUSEMOVE) {
        // Measured from the start of the drag, not from the last move: with FormX 300 and the
        // press at 40, moves to 55 and then 60 give 315 and 320.
        FormX = DragStartX + m->x - DragAnchorX;
        FormY = DragStartY + m->y - DragAnchorY;
        return 1;
    }
    if (m->kind == PM_LBUTTONUP) {
        FormDragging = 0;
        return 1;
    }
    // Other buttons are swallowed while dragging, as in sdlTranslate; keys and close requests
    // still pass.
    return m->kind == PM_LBUTTONDOWN || m->kind == PM_RBUTTONDOWN || m->kind == PM_RBUTTONUP;
}

} // namespace

int platFormCreate(const char* title, int titleCodePage, int width, int height, int shaped,
                   uint32_t keyColour)
{
    // A second form is refused while one is open, and the size limits are checked before the
    // buffers are sized from them.
    if (FormOpen || width <= 0 || height <= 0 || width > PLAT_FORM_MAX_SIZE || height > PLAT_FORM_MAX_SIZE)
        return 0;
    int backend = platBackend();
    if (backend != PLAT_BACKEND_SDL && backend != PLAT_BACKEND_HEADLESS)
        return 0;
    size_t n = (size_t)width * (size_t)height;
    FormFrame = (uint32_t*)calloc(n, sizeof(uint32_t));
    FormMask = (uint8_t*)calloc(n, 1);
    if (FormFrame == nullptr || FormMask == nullptr) {
        resetForm();
        return 0;
    }
    FormWidth = width;
    FormHeight = height;
    FormWantShape = shaped ? 1 : 0;
    FormKeyColour = keyColour & 0xFFFFFF;

    if (backend == PLAT_BACKEND_HEADLESS) {
        FormHeadless = 1;
        FormShaped = FormWantShape;
        FormX = (PLAT_FORM_HEADLESS_DESKTOP_W - width) / 2;
        FormY = (PLAT_FORM_HEADLESS_DESKTOP_H - height) / 2;
        FormOpen = 1;
        return 1;
    }

    // SDL counts these initialisations, so each success needs one SDL_QuitSubSystem: in the
    // failure path below or in platFormDestroy.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        resetForm();
        return 0;
    }
    // The form is drawn into the window's own surface. Left to itself SDL
    // would back that surface with a GPU renderer, which makes the window
    // anew and drops its shape; the form's one picture needs no GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    char utf8[512];
    if (platConvertText(titleCodePage, CP_UTF8, title ? title : "", -1, utf8, sizeof utf8) < 0)
        utf8[0] = '\0';
    // The window stays hidden until its first frame gives it its shape.
    if (FormWantShape) {
        FormSdlWindow = SDL_CreateShapedWindow(utf8, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               (unsigned)width, (unsigned)height,
                                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
        FormShaped = FormSdlWindow != nullptr;
    }
    // Reached with no window both when no shape was wanted and when the shaped window could not be
    // made; the form then opens as a plain borderless rectangle.
    if (FormSdlWindow == nullptr)
        FormSdlWindow = SDL_CreateWindow(utf8, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (FormSdlWindow == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        resetForm();
        return 0;
    }
    FormOpen = 1;
    return 1;
}

int platFormExists(void)
{
    return FormOpen;
}

int platFormIsShaped(void)
{
    return FormOpen && FormShaped;
}

void platFormSetIcon(const uint32_t* argb, int size)
{
    if (!FormOpen || FormHeadless || argb == nullptr || size <= 0 || size > 256)
        return;
    // Wraps the caller's pixels without copying or changing them; the cast is there because SDL
    // takes a non-const pointer.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), size, size, 32, size * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(FormSdlWindow, icon);
    SDL_FreeSurface(icon);
}

void platFormPresent(const uint32_t* pixels)
{
    if (!FormOpen || pixels == nullptr)
        return;
    // Must come before shaping and drawing, since sdlApplyShape and sdlPresent read FormFrame and
    // not the caller's pixels.
    memcpy(FormFrame, pixels, (size_t)FormWidth * (size_t)FormHeight * sizeof(uint32_t));
    int shapeChanged = frameShapeChanged(pixels);
    int first = FormPresents == 0;
    ++FormPresents;
    if (FormHeadless) {
        if (first)
            FormVisible = 1;
        return;
    }
    // The shape is set before the window is shown, so it does not first appear as a full
    // rectangle. Later frames reshape it only when their transparent area differs.
    if (FormShaped && (first || shapeChanged))
        sdlApplyShape();
    if (first) {
        // A shaped window is made off the screen; it opens centred.
        SDL_SetWindowPosition(FormSdlWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(FormSdlWindow);
        FormVisible = 1;
    }
    sdlPresent();
}

int platFormReadBack(uint32_t* out)
{
    if (!FormOpen || out == nullptr || FormPresents == 0)
        return 0;
    if (FormHeadless) {
        memcpy(out, FormFrame, (size_t)FormWidth * (size_t)FormHeight * sizeof(uint32_t));
        return 1;
    }
    // Reads what the window surface holds rather than FormFrame, so the result reflects what
    // sdlPresent really drew.
    SDL_Surface* surface = SDL_GetWindowSurface(FormSdlWindow);
    if (surface == nullptr || surface->w < FormWidth || surface->h < FormHeight)
        return 0;
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    int r = SDL_ConvertPixels(FormWidth, FormHeight, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGB888, out, FormWidth * 4);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (r != 0)
        return 0;
    // The format's top byte is unused and may hold anything; clearing it lets callers compare
    // pixels as 0xRRGGBB.
    for (int i = 0; i < FormWidth * FormHeight; ++i)
        out[i] &= 0xFFFFFF;
    return 1;
}

int platFormPresentCount(void)
{
    return FormPresents;
}

int platFormPeekMessage(PlatMessage* out)
{
    if (!FormOpen || out == nullptr)
        return 0;
    if (FormHeadless) {
        PlatMessage m;
        // Skips messages the drag takes until one is left for the form. As in the SDL branch, out
        // is written only when 1 is returned.
        while (platPeekMessage(&m)) {
            if (headlessDragTakes(&m))
                continue;
            if (m.kind == PM_QUIT || m.kind == PM_CLOSE)
                m.kind = PM_SYSCOMMAND_CLOSE;
            // Kept as the anchor for platFormBeginDrag, which is given no pointer position.
            // Presses swallowed by a running drag do not get here.
            if (m.kind == PM_LBUTTONDOWN) {
                LastPressX = m.x;
                LastPressY = m.y;
            }
            *out = m;
            return 1;
        }
        return 0;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (sdlTranslate(&e, out))
            return 1;
    }
    return 0;
}

void platFormBeginDrag(void)
{
    // A repeated call is ignored, so the start and anchor of a running drag stay put.
    if (!FormOpen || FormDragging)
        return;
    FormDragging = 1;
    if (FormHeadless) {
        DragStartX = FormX;
        DragStartY = FormY;
        DragAnchorX = LastPressX;
        DragAnchorY = LastPressY;
        return;
    }
    SDL_GetWindowPosition(FormSdlWindow, &DragStartX, &DragStartY);
    SDL_GetGlobalMouseState(&DragAnchorX, &DragAnchorY);
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // window.
    SDL_CaptureMouse(SDL_TRUE);
}

int platFormDragging(void)
{
    return FormDragging;
}

void platFormGetPosition(int* x, int* y)
{
    int px = 0, py = 0;
    if (FormOpen) {
        if (FormHeadless) {
            px = FormX;
            py = FormY;
        } else {
            SDL_GetWindowPosition(FormSdlWindow, &px, &py);
        }
    }
    if (x)
        *x = px;
    if (y)
        *y = py;
}

void platFormHide(void)
{
    if (!FormOpen)
        return;
    if (!FormHeadless) {
        if (FormDragging)
            sdlEndDrag();
        SDL_MinimizeWindow(FormSdlWindow);
        SDL_HideWindow(FormSdlWindow);
    }
    // Needed for the headless form, whose drag was not ended above. FormPresents stays as it is,
    // so a later present does not show the window again.
    FormDragging = 0;
    FormVisible = 0;
}

int platFormVisible(void)
{
    // Follows this code's own showing and hiding; minimising by the desktop does not change it.
    return FormOpen && FormVisible;
}

void platFormDestroy(void)
{
    if (!FormOpen)
        return;
    if (!FormHeadless) {
        if (FormDragging)
            sdlEndDrag();
        // The window has to go before the video subsystem that owns it, and before resetForm drops
        // the pointer to it.
        SDL_DestroyWindow(FormSdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    resetForm();
}
