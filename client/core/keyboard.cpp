#include "core/keyboard.h"

#include "core/stand_in_calls.h"

uint8_t KeyStateTable[256];

void clearKeyEvents(void)
{
    for (uint8_t& k : KeyStateTable)
        k &= 0xEA;
}

void resetKeyStates(void)
{
    for (uint8_t& k : KeyStateTable)
        k &= 0xE8;
}

int isKeyPressed(int vk)
{
    return (vk >= 0 && vk < 256) ? (KeyStateTable[vk] & KEY_PRESSED) : 0;
}

int isKeyRepeated(int vk)
{
    return (vk >= 0 && vk < 256) ? (KeyStateTable[vk] & KEY_MESSAGE) : 0;
}

// Stand-in until the text input boxes exist: there is no focused box to edit.
void handleEditingKeys(void)
{
    noteStandInCall("handleEditingKeys");
}
