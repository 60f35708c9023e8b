// The SDL backend. Not built yet: it reports that no display can be opened,
// so platInit runs headless.
#include "plat_internal.h"
#include "sdl_internal.h"

#include <cstdio>

SDL_Window* platSdlWindow(void) { return nullptr; }
SDL_Renderer* platSdlRenderer(void) { return nullptr; }

int sdlStartBackend(char* errorText, int errorSize)
{
    snprintf(errorText, (size_t)errorSize, "the SDL backend is not built yet");
    return 0;
}

void sdlStopBackend(void) {}
int sdlCreateMainWindow(const char*, int, int, int) { return 0; }
void sdlSetMainWindowTitle(const char*) {}
void sdlDestroyMainWindow(void) {}
void sdlMinimiseMainWindow(void) {}
void sdlActivateMainWindow(void) {}
void sdlPumpEvents(void) {}
int sdlMessageBox(const char*, const char*, int style) { return platFirstButton(style); }
void sdlSetCursorShape(int) {}
void sdlShowSystemCursor(int) {}
