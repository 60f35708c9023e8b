// Hot keys of the field and battle.
#pragma once

// NameLabelMode, the label a hot key cycles.
#include "base/options.h"

#include <cstdint>

enum { SCREENSHOT_SPACING_MS = 500 };

// When the hot key last took a screenshot (0 at start).
extern uint32_t lastScreenshotTick;

// The global hot keys, read at the end of the window manager's pass: with
// Ctrl held only the Ctrl shortcuts of HotkeyLayout, else with Shift only the
// Shift keys, else the keys without either. A layout other than 0 and 1
// leaves every key without use.
void handleHotkeys(void);
// Saves a screenshot unless the last one is less than 500 ms old.
void takeScreenshotThrottled(void);
