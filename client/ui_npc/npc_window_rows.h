// The window table's rows of the windows this floor builds.
#pragma once

struct WindowDef;

// The row of window id, or null when this floor has none for it.
const WindowDef* npcWindowRow(int id);
