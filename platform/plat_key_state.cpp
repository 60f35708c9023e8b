// The keyboard state bytes of the modifier keys and Caps Lock.
#include "plat_input.h"
#include "plat_input_internal.h"
#include "plat_internal.h"

#include <cstring>

enum { KEY_STATE_HELD = 0x80, KEY_STATE_TOGGLED = 0x01 };

// Headless: what the key messages taken from the queue say.
static unsigned char headlessState[256];

void platResetKeyStates(void)
{
    memset(headlessState, 0, sizeof headlessState);
}

static int tracked(int vk)
{
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_CAPITAL;
}

void platNoteKeyMessage(const PlatMessage* msg)
{
    if (msg == nullptr || !tracked(msg->key))
        return;
    unsigned char& s = headlessState[msg->key];
    switch (msg->kind) {
    case PM_KEYDOWN:
    case PM_SYSKEYDOWN:
        // A lock key toggles on its press, not on the auto-repeat.
        if (msg->key == VK_CAPITAL && !(s & KEY_STATE_HELD))
            s ^= KEY_STATE_TOGGLED;
        s |= KEY_STATE_HELD;
        break;
    case PM_KEYUP:
    case PM_SYSKEYUP:
        s &= (unsigned char)~KEY_STATE_HELD;
        break;
    default:
        break;
    }
}

int platKeyState(int vk)
{
    if (!tracked(vk))
        return 0;
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        return sdlKeyState(vk);
    return headlessState[vk];
}
