// The window system's one-frame click flags.
#pragma once

// Once per field frame and flight frame: the flags are cleared and the
// 100-entry random sequence moves on by one, so that the encounter roll
// draws a new value every frame.
void clearFrameClickFlags(void);
