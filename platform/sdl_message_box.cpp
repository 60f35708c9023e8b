// Modal message boxes on the desktop, owned by the main window when there is
// one. When no box can be shown, the text goes to stderr and the box gives
// its first button, as a headless box does.
#include "plat_internal.h"
#include "sdl_internal.h"

#include <cstdio>

int sdlMessageBox(const char* textUtf8, const char* captionUtf8, int style)
{
    SDL_MessageBoxButtonData buttons[2] = {};
    int count;
    // The first button answers Enter; the second, or the only one, Escape.
    switch (style & 0xF) {
    case PLAT_MB_OKCANCEL:
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, PLAT_IDOK, "確定"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, PLAT_IDCANCEL, "取消"};
        count = 2;
        break;
    case PLAT_MB_YESNO:
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, PLAT_IDYES, "是"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, PLAT_IDNO, "否"};
        count = 2;
        break;
    default:
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                      PLAT_IDOK, "確定"};
        count = 1;
        break;
    }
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
        int answer = platFirstButton(style);
        fprintf(stderr, "message box [%s] %s (not shown: %s)\n", captionUtf8, textUtf8, SDL_GetError());
        return answer;
    }
    // Closed without a button: the box's last button (Cancel, No or OK).
    if (!platIsBoxButton(style, chosen))
        chosen = buttons[count - 1].buttonid;
    return chosen;
}
