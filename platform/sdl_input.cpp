// The SDL backend's input method, clipboard and modifier state.
#include "plat_input_internal.h"
#include "sdl_internal.h"


// Thin calls into SDL for text input, the clipboard and key state. Only the caret rectangle keeps
// something between calls, and key queries answer in Windows' bit layout.
void sdlImeOpen(int open)
{
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

int sdlImeSeen = 0;

int sdlImeIsOpen(void)
{
    return SDL_IsTextInputActive() ? 1 : 0;
}

void sdlImeReset(void)
{
    SDL_ClearComposition();
}

void sdlImeSetCaretRect(int x, int y, int width, int height)
{
    // The desktop wants window pixels; the client speaks in the logical
    // screen, which the renderer scales into the window.
    SDL_Renderer* renderer = platSdlRenderer();
    SDL_Rect r = {x, y, width, height};
    if (renderer != nullptr) {
        int x1, y1, x2, y2;
        // Converting both corners scales the size too: at scale 2 with a 40-pixel left bar, x 10
        // and width 20 become 60 and 40.
        SDL_RenderLogicalToWindow(renderer, (float)x, (float)y, &x1, &y1);
        SDL_RenderLogicalToWindow(renderer, (float)(x + width), (float)(y + height), &x2, &y2);
        r = {x1, y1, x2 - x1, y2 - y1};
    }
    // Compared after conversion, so a resized window sends the rectangle again though the logical
    // caret stayed put.
    static SDL_Rect last = {-1, -1, -1, -1};
    if (r.x == last.x && r.y == last.y && r.w == last.w && r.h == last.h)
        return;
    last = r;
    SDL_SetTextInputRect(&r);
}

char* sdlClipboardText(void)
{
    if (!SDL_HasClipboardText())
        return nullptr;
    // SDL allocates this text; the caller hands it back through sdlFreeText.
    return SDL_GetClipboardText();
}

void sdlFreeText(char* text)
{
    if (text != nullptr)
        SDL_free(text);
}

int sdlKeyState(int vk)
{
    SDL_Keymod mod = SDL_GetModState();
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    switch (vk) {
    case VK_SHIFT: return (mod & KMOD_SHIFT) ? 0x80 : 0;
    case VK_CONTROL: return (mod & KMOD_CTRL) ? 0x80 : 0;
    case VK_MENU: return (mod & KMOD_ALT) ? 0x80 : 0;
    case VK_CAPITAL:
        // Bit 0x80 means held, 0x01 switched on; both together give 0x81.
        return ((keys != nullptr && keys[SDL_SCANCODE_CAPSLOCK]) ? 0x80 : 0) | ((mod & KMOD_CAPS) ? 0x01 : 0);
    default: return 0;
    }
}
