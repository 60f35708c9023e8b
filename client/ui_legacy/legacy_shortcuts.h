// The shortcut table of the older window set as data: a key with the
// modifier that must be held, and what it does. No dispatcher reads it.
#pragma once

#include <cstdint>

enum {
    LEGACY_SHORTCUTS = 64,
    LEGACY_MOD_NONE = 0,
    LEGACY_MOD_SHIFT = 0x10,
    LEGACY_MOD_CTRL = 0x11,
    LEGACY_CHAT_LINES_MAX = 512,
    LEGACY_RANGE_MIN = 1,
    LEGACY_RANGE_MAX = 5,
    LEGACY_RANGE_SHOW_FRAMES = 180,
};

// key: the virtual key << 8 | the modifier's virtual key (0 none).
struct LegacyShortcut {
    uint32_t key;
    void (*handler)(void);
};

extern const LegacyShortcut LegacyShortcutTable[LEGACY_SHORTCUTS];

// The row of a key and modifier, -1 when the table has none.
int findLegacyShortcut(int vk, int modifier);
