// The opening of a server window with its opening effect, at most one at a
// time per window: an opening whose effect is still growing when the next
// one starts is cancelled, so the window opens once, with the latest
// opener's records, and no later effect reopens it over them.
#pragma once

#include "base/action_handles.h"
#include "ui/window_table.h"

// By window id: the opening effect still growing, or none.
extern ActionHandle ServerWindowOpenings[WINDOW_ID_COUNT];

// Starts the opening effect of window id.
void openServerWindowOnce(int id);
