// The SDL main window. Window mode: a 640 by 480 client area at the given
// position. Full screen: a desktop-sized window on which the renderer
// scales the 640 by 480 picture to fit, letter-boxed, nearest neighbour.
#include "plat_internal.h"
#include "present_window.h"
#include "sdl_internal.h"

#include <cstdio>
#include <cstring>

extern SDL_Window* sdlWindow;
extern SDL_Renderer* sdlRenderer;

enum { SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480 };

static void clearToBlack(void)
{
    if (sdlRenderer == nullptr)
        return;
    presentWindowInvalidate();
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);
    SDL_RenderPresent(sdlRenderer);
}

// 1 when the renderer draws through a GL driver that itself runs on the
// processor (Mesa's llvmpipe, softpipe or swrast, as on an X server without
// a graphics card).
static int drawsWithSoftwareGl(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || strncmp(info.name, "opengl", 6) != 0)
        return 0;
    if (SDL_GL_GetCurrentContext() == nullptr)
        return 0;
    typedef const unsigned char* (*GetString)(unsigned int);
    GetString getString = (GetString)SDL_GL_GetProcAddress("glGetString");
    const unsigned int GL_RENDERER_NAME = 0x1F01;
    const char* name = getString ? (const char*)getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr)
        return 0;
    static const char* const SOFTWARE_DRIVERS[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* driver : SOFTWARE_DRIVERS)
        if (strstr(name, driver) != nullptr)
            return 1;
    return 0;
}

static int createRenderer(void)
{
    sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, 0);
    // Where the GL driver draws in software, its full-window quad costs
    // more processor time every frame than SDL's own software renderer
    // scaling the same picture into the window: that one is used instead,
    // unless a renderer was asked for by name (SDL_RENDER_DRIVER).
    if (sdlRenderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
        drawsWithSoftwareGl(sdlRenderer)) {
        SDL_DestroyRenderer(sdlRenderer);
        // The window's own pixels then go to the X server directly, not
        // through a GL texture of that same driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
        if (sdlRenderer == nullptr)
            sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, 0);
    }
    if (sdlRenderer == nullptr)
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (sdlRenderer == nullptr) {
        fprintf(stderr, "platform: no renderer for the window (%s)\n", SDL_GetError());
        return 0;
    }
    SDL_RenderSetLogicalSize(sdlRenderer, SCREEN_WIDTH, SCREEN_HEIGHT);
    SDL_RenderSetIntegerScale(sdlRenderer, SDL_FALSE);
    return 1;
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
            sdlWindow = nullptr;
            return 0;
        }
        clearToBlack();
        return 1;
    }

    // A mode switch: re-style the window that is there.
    if (windowMode) {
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
