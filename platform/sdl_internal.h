// The SDL backend's handles and entry points. Only platform/ includes this.
//
// Other parts of the layer (presentation, audio) reach the window and its
// renderer here. The renderer has a logical size of 640 by 480 and scales
// with nearest-neighbour sampling, letter-boxed, to the window; mouse events
// arrive in logical coordinates.
#pragma once

#include <SDL.h>

// The main window and its renderer, or null while there is none (headless
// backend, or no window created yet).
SDL_Window* platSdlWindow(void);
SDL_Renderer* platSdlRenderer(void);

// Starts SDL's video and event subsystems. Returns 1, or 0 when no display
// can be opened (the reason is in errorText).
int sdlStartBackend(char* errorText, int errorSize);
void sdlStopBackend(void);

// Window operations behind plat_window.cpp. sdlCreateMainWindow makes the
// window or re-styles the existing one; returns 1 when it exists afterwards.
int sdlCreateMainWindow(const char* titleUtf8, int windowMode, int x, int y);
void sdlSetMainWindowTitle(const char* titleUtf8);
void sdlDestroyMainWindow(void);
void sdlMinimiseMainWindow(void);
void sdlActivateMainWindow(void);

// The main window's renderer (sdl_renderer_choice.cpp): SDL's first choice,
// or its software renderer where the GL driver draws on the processor, as
// remembered for this machine or found out by making a GL renderer. Null
// when SDL makes none.
SDL_Renderer* sdlCreateChosenRenderer(SDL_Window* window);
// How the last renderer was chosen.
enum {
    RENDERER_ASKED_BY_NAME = 0,   // SDL_RENDER_DRIVER names one
    RENDERER_PROBED = 1,          // SDL's first choice made and its GL driver asked
    RENDERER_REMEMBERED = 2,      // software, as remembered: no GL driver loaded
};
int sdlRendererChoiceSource(void);
// The key of the remembered choice on this machine and display (what the GL
// driver depends on). Returns 0 (and an empty key) when it does not fit.
int sdlRendererChoiceKey(char* key, size_t size);

// Reads SDL's event queue and appends the translated messages.
void sdlPumpEvents(void);

// Translation of one SDL event into messages; appends what it makes to out
// (at most maxOut) and returns the count.
int sdlTranslateEvent(const SDL_Event* event, PlatMessage* out, int maxOut);
// The Windows virtual-key number for a key, or 0 when it has none.
int sdlVirtualKey(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

// Shows a modal box of the layer's own (sdl_message_box.cpp) and returns the
// answer.
int sdlMessageBox(const char* textUtf8, const char* captionUtf8, int style);
// Tests only: a function called on every turn of an open box's loop, on the
// thread that shows the box, once the box's picture is current (null: none).
void sdlSetMessageBoxObserver(void (*observer)(SDL_Window* box, void* user), void* user);
// The face of the box that is open (message_box_face.h), or null.
struct BoxFace;
const BoxFace* sdlOpenMessageBox(void);
void sdlSetCursorShape(int shape);
void sdlShowSystemCursor(int show);
void sdlFreeCursors(void);
