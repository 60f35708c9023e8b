// The window table's rows of the windows this floor builds.
#pragma once

struct WindowDef;

// The row of window id, or null when this floor has none for it; ids 36
// and 37 give the same row.
const WindowDef* npcWindowRow(int id);
