// The SDL main window. Window mode: a 640 by 480 client area at the given
// position. Full screen: a desktop-sized window on which the renderer
// scales the 640 by 480 picture to fit, letter-boxed, nearest neighbour.
#include "plat_internal.h"
#include "present_window.h"
#include "sdl_internal.h"

#include <cstdio>

// Makes, re-styles and tears down the one main window and its renderer, both held in shared
// globals. The first create call builds the window, then the renderer, then shows a black frame;
// later calls find the window there and only switch its mode, size and position. A null sdlWindow
// is what tells the two cases apart, so the pointers return to null on teardown and when creation
// fails. Title, minimise and activate calls do nothing while there is no window.
extern SDL_Window* sdlWindow;
extern SDL_Renderer* sdlRenderer;

enum { SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480 };

static void (*rendererMadeObserver)(const char* rendererName, void* user);
static void* rendererMadeUser;

static void clearToBlack(void)
{
    if (sdlRenderer == nullptr)
        return;
    presentWindowInvalidate();
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);
    SDL_RenderPresent(sdlRenderer);
}

static int createRenderer(void)
{
    sdlRenderer = sdlCreateChosenRenderer(sdlWindow);
    // Second choice: SDL's software renderer, so that failing to make the chosen one does not by
    // itself end the start.
    if (sdlRenderer == nullptr)
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (sdlRenderer == nullptr) {
        fprintf(stderr, "platform: no renderer for the window (%s)\n", SDL_GetError());
        return 0;
    }
    // Drawing keeps its 640 by 480 coordinates at any window size. With integer scaling off, a
    // 1920 by 1080 desktop gives a factor of 1080 / 480 = 2.25: a 1440 by 1080 picture with bars
    // of 240 pixels left and right.
    SDL_RenderSetLogicalSize(sdlRenderer, SCREEN_WIDTH, SCREEN_HEIGHT);
    SDL_RenderSetIntegerScale(sdlRenderer, SDL_FALSE);
    if (rendererMadeObserver != nullptr) {
        SDL_RendererInfo info;
        // The observer gets an empty string, not null, when SDL cannot name the renderer.
        rendererMadeObserver(SDL_GetRendererInfo(sdlRenderer, &info) == 0 && info.name != nullptr ? info.name : "",
                             rendererMadeUser);
    }
    return 1;
}

void platSetRendererMadeObserver(void (*observer)(const char* rendererName, void* user), void* user)
{
    // Read only while a renderer is being made, so it has to be set before the window is created
    // to hear of that renderer. Null turns the report off.
    rendererMadeObserver = observer;
    rendererMadeUser = user;
}

int sdlCreateMainWindow(const char* titleUtf8, int windowMode, int x, int y)
{
    if (sdlWindow == nullptr) {
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (!windowMode) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            x = 0;
            y = 0;
        }
        sdlWindow = SDL_CreateWindow(titleUtf8, x, y, SCREEN_WIDTH, SCREEN_HEIGHT, flags);
        if (sdlWindow == nullptr) {
            fprintf(stderr, "platform: the main window could not be made (%s)\n", SDL_GetError());
            return 0;
        }
        if (!createRenderer()) {
            SDL_DestroyWindow(sdlWindow);
            // Without this, the next call would take the mode-switch path with a window that no
            // longer exists.
            sdlWindow = nullptr;
            return 0;
        }
        clearToBlack();
        return 1;
    }

    // A mode switch: re-style the window that is there.
    if (windowMode) {
        // Full screen is left first, so that the size and position apply to an ordinary window.
        SDL_SetWindowFullscreen(sdlWindow, 0);
        SDL_SetWindowSize(sdlWindow, SCREEN_WIDTH, SCREEN_HEIGHT);
        SDL_SetWindowPosition(sdlWindow, x, y);
    } else {
        SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_ShowWindow(sdlWindow);
    clearToBlack();
    return 1;
}

void sdlSetMainWindowTitle(const char* titleUtf8)
{
    if (sdlWindow != nullptr)
        SDL_SetWindowTitle(sdlWindow, titleUtf8);
}

void sdlDestroyMainWindow(void)
{
    if (sdlRenderer != nullptr) {
        // Presentation lets go of its texture first.
        presentWindowRendererGone();
        SDL_DestroyRenderer(sdlRenderer);
        sdlRenderer = nullptr;
    }
    if (sdlWindow != nullptr) {
        SDL_DestroyWindow(sdlWindow);
        sdlWindow = nullptr;
    }
}

void sdlMinimiseMainWindow(void)
{
    if (sdlWindow != nullptr)
        SDL_MinimizeWindow(sdlWindow);
}

void sdlActivateMainWindow(void)
{
    if (sdlWindow == nullptr)
        return;
    SDL_RestoreWindow(sdlWindow);
    SDL_RaiseWindow(sdlWindow);
}
