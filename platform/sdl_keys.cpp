// SDL keys as Windows virtual-key numbers. Letters follow the keyboard
// layout (the key that types 'q' is 'Q'); everything else follows the key's
// position on a US keyboard.
#include "plat_internal.h"
#include "sdl_internal.h"

// Turns an SDL key into one Windows virtual-key number by trying rules in order, the first match
// winning. Letters go by the layout's keycode, then by position; digits and function keys are
// computed from their offset in a run of scancodes. Keypad digits depend on Num Lock, and what is
// left is looked up in a table of scancode and number pairs. No state is kept between calls.
struct KeyRow {
    SDL_Scancode scancode;
    int vk;
};

// Several scancodes may share one number: left and right Shift both give VK_SHIFT, so callers
// can't tell the sides apart. A scancode should appear once, as the search stops at its first row.
static const KeyRow KEYS[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},      {SDL_SCANCODE_RETURN2, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},      {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},            {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},  {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},        {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},  {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},   {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},  {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},      {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},       {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},            {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},        {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},          {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK}, {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},      {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},       {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LALT, VK_MENU},          {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},          {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_LANG1, VK_KANA},         {SDL_SCANCODE_LANG2, VK_HANJA},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},  {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
};

// The keypad's digit keys 1..9, 0 and its period: with Num Lock on they are
// the numbers, with it off the navigation keys printed under them.
static const KeyRow KEYPAD_OFF[] = {
    {SDL_SCANCODE_KP_1, VK_END},   {SDL_SCANCODE_KP_2, VK_DOWN},  {SDL_SCANCODE_KP_3, VK_NEXT},
    {SDL_SCANCODE_KP_4, VK_LEFT},  {SDL_SCANCODE_KP_5, VK_CLEAR}, {SDL_SCANCODE_KP_6, VK_RIGHT},
    {SDL_SCANCODE_KP_7, VK_HOME},  {SDL_SCANCODE_KP_8, VK_UP},    {SDL_SCANCODE_KP_9, VK_PRIOR},
    {SDL_SCANCODE_KP_0, VK_INSERT}, {SDL_SCANCODE_KP_PERIOD, VK_DELETE},
};

int sdlVirtualKey(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod)
{
    // SDL's keycodes for letters are lower case even with Shift down, while Windows numbers them
    // as capitals. This test comes before the position test so that the layout wins: on a French
    // keyboard the key at the US Q position gives 'A'.
    if (sym >= 'a' && sym <= 'z')
        return (int)(sym - 'a' + 'A');
    // Reached when the keycode is no Latin letter, as on a Cyrillic layout; the position then
    // supplies the letter.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (int)(scancode - SDL_SCANCODE_A);
    // SDL numbers the digit row 1 to 9 and then 0, but '0' precedes '1' in the result, so zero has
    // its own test.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (int)(scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + (int)(scancode - SDL_SCANCODE_F1);
    // F13 to F24 form a second run, not adjacent to F12 in SDL's scancodes.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return VK_F13 + (int)(scancode - SDL_SCANCODE_F13);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD) {
        if (mod & KMOD_NUM) {
            if (scancode == SDL_SCANCODE_KP_PERIOD)
                return VK_DECIMAL;
            if (scancode == SDL_SCANCODE_KP_0)
                return VK_NUMPAD0;
            // Keypad 7 is six past keypad 1, so this gives VK_NUMPAD0 + 7.
            return VK_NUMPAD0 + 1 + (int)(scancode - SDL_SCANCODE_KP_1);
        }
        // The table has a row for each of the eleven scancodes in this range, so the search always
        // returns.
        for (const KeyRow& k : KEYPAD_OFF)
            if (k.scancode == scancode)
                return k.vk;
    }
    // Keypad Enter and the operators lie outside the range above, so Num Lock doesn't change them.
    for (const KeyRow& k : KEYS)
        if (k.scancode == scancode)
            return k.vk;
    return 0;
}
