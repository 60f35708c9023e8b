/*
 * Keeps one flag byte per virtual key, clears event bits in bulk and answers key queries.
 */
#include "base/key_states.h"

#include "plat_core.h"

uint8_t KeyStateTable[256];

void clearKeyEvents(void)
{
    // 0xEA clears bits 0x01, 0x04 and 0x10; 0x02 and 0x08 stay.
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

int isCtrlHeld(void)
{
    return (KeyStateTable[VK_CONTROL] & KEY_HELD) ? 1 : 0;
}
