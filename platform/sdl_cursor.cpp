// The client's 11 cursor shapes as the desktop's own cursors: 0 the arrow,
// 1 a hand, 2 a cross, 3 to 10 the eight directions (north-west, north,
// north-east, east, south-east, south, south-west, west) as sizing arrows.
#include "plat_internal.h"
#include "sdl_internal.h"

static const SDL_SystemCursor CURSOR_SHAPES[PLAT_CURSOR_SHAPES] = {
    SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_CROSSHAIR,
    SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZENESW,
    SDL_SYSTEM_CURSOR_SIZEWE,   SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENS,
    SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZEWE,
};

static SDL_Cursor* cursors[PLAT_CURSOR_SHAPES];

void sdlSetCursorShape(int shape)
{
    if (shape < 0 || shape >= PLAT_CURSOR_SHAPES)
        return;
    if (cursors[shape] == nullptr)
        cursors[shape] = SDL_CreateSystemCursor(CURSOR_SHAPES[shape]);
    if (cursors[shape] != nullptr)
        SDL_SetCursor(cursors[shape]);
}

void sdlShowSystemCursor(int show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void sdlFreeCursors(void)
{
    for (SDL_Cursor*& c : cursors) {
        if (c != nullptr)
            SDL_FreeCursor(c);
        c = nullptr;
    }
}
