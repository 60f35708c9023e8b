// The hot keys by table: the Ctrl shortcuts of both layouts, the Ctrl
// gesture keys, the Shift keys and the keys without Ctrl or Shift, each in
// the order handleHotkeys tests them.
#pragma once

#include <cstdint>

enum {
    CTRL_HOTKEY_ROWS = 29,
    GESTURE_HOTKEY_ROWS = 16,
    SHIFT_HOTKEY_ROWS = 6,
    PLAIN_HOTKEY_ROWS = 4,
    HOTKEY_LAYOUTS = 2,
    RANDOM_GESTURE = -1,   // the gesture row that draws one of three
};

// Row flags.
enum {
    HOTKEY_CLICK = 0x01,        // sound 51 before the action
    HOTKEY_FIELD_ONLY = 0x02,   // nothing in battle
    HOTKEY_REPEAT = 0x04,       // acts on every key message, auto-repeat too
};

// A Ctrl shortcut. A row with a window toggles it: open means a close
// request and sound 57, closed means open (through act when given, else the
// animated opening). A row without a window calls act. In battle battleAct,
// when given, replaces both.
struct CtrlHotkeyRow {
    uint8_t key[HOTKEY_LAYOUTS];   // virtual key by HotkeyLayout 0, 1
    uint8_t flags;
    int window;
    void (*act)(void);
    void (*battleAct)(void);
};
extern const CtrlHotkeyRow CtrlHotkeys[CTRL_HOTKEY_ROWS];

// A Ctrl gesture key: sends the gesture, marks its button, sound 51.
struct GestureHotkeyRow {
    uint8_t key[HOTKEY_LAYOUTS];
    int8_t gesture;   // RANDOM_GESTURE: drawn from RandomGestures
    int8_t mark;
};
extern const GestureHotkeyRow GestureHotkeys[GESTURE_HOTKEY_ROWS];
// The random gesture key's choices by one draw mod 3: gesture, then mark.
extern const int8_t RandomGestures[3][2];

// A key with Shift held, or without Ctrl and Shift.
struct PlainHotkeyRow {
    uint8_t key;
    uint8_t flags;
    void (*act)(void);
};
extern const PlainHotkeyRow ShiftHotkeys[SHIFT_HOTKEY_ROWS];
extern const PlainHotkeyRow PlainHotkeys[PLAIN_HOTKEY_ROWS];

// The toggle of a window by hot key.
void toggleWindowByHotkey(int id);
