// The client's start sequence for tests of its screen: the main window and
// display (windowed, draw mode 2), palettes, graphic and animation data and
// the action list, without the opening logos and the loading screen.
#pragma once

// Callers wrap it in ASSERT_NO_FATAL_FAILURE; the data files must be written
// and their paths built before.
void startClientDisplay(int drawMode = 2);
