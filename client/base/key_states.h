// Key states: one byte per virtual key, written by the window procedure,
// read by every screen and window.
#pragma once

#include <cstdint>

enum {
    KEY_RELEASED = 0x01,   // a key-up message arrived in this frame
    KEY_HELD = 0x02,       // down since its last key-down message
    KEY_PRESSED = 0x04,    // the first key-down of a press arrived in this frame
    KEY_LATCH = 0x08,      // set by the first key-down of a press, cleared by the key-up
    KEY_MESSAGE = 0x10,    // a key-down message (first or repeat) arrived in this frame
};

extern uint8_t KeyStateTable[256];

// End of a frame: clears released, pressed and key message.
void clearKeyEvents(void);
// Focus change: also clears held; the latch survives until the key-up.
void resetKeyStates(void);
int isKeyPressed(int vk);
int isKeyRepeated(int vk);
// 1 while either Ctrl key is held: the one test of the Ctrl modifier.
int isCtrlHeld(void);
