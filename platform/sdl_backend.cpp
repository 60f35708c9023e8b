// The SDL backend: starting SDL's video and event subsystems, and the main
// window's handles that the rest of the layer draws through.
#include "plat_internal.h"
#include "plat_settings.h"
#include "sdl_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

SDL_Window* sdlWindow;
SDL_Renderer* sdlRenderer;

SDL_Window* platSdlWindow(void)
{
    return sdlWindow;
}

SDL_Renderer* platSdlRenderer(void)
{
    return sdlRenderer;
}

int sdlStartBackend(char* errorText, int errorSize)
{
    // SDL turns Ctrl+C in a terminal (SIGINT) and the end of the session
    // (SIGTERM) into its quit event, which arrives as a close request: the
    // program ends through its normal shutdown. The close button is the
    // system close command only, also on the last window, so that the
    // client can ask before closing.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The picture is scaled by whole pixels' colours, never blurred.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Compositions of any length come whole, and the desktop shows its own
    // candidate window where it can.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // A click that activates the window is also a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a named X or Wayland display (and no video driver asked for)
    // there is no desktop to open; SDL would settle for its offscreen driver.
    if (platSetting("DISPLAY", nullptr) == nullptr && platSetting("WAYLAND_DISPLAY", nullptr) == nullptr &&
        platSetting("SDL_VIDEODRIVER", nullptr) == nullptr) {
        snprintf(errorText, (size_t)errorSize, "neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 0;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        snprintf(errorText, (size_t)errorSize, "%s", SDL_GetError());
        return 0;
    }
    // Drivers that show nothing are no display.
    const char* current = SDL_GetCurrentVideoDriver();
    if (current == nullptr || strcmp(current, "offscreen") == 0 || strcmp(current, "dummy") == 0) {
        snprintf(errorText, (size_t)errorSize, "SDL found only the \"%s\" video driver",
                 current ? current : "none");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    // Typed characters arrive as text events.
    SDL_StartTextInput();
    sdlSetCursorShape(platCursorShape());
    sdlShowSystemCursor(platSystemCursorShown());
    return 1;
}

void sdlStopBackend(void)
{
    sdlFreeCursors();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Other parts of the layer (audio) may still use SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}
