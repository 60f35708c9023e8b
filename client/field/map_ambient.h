// Map ambient effects.
#pragma once

// Once per frame while the window is active.
void updateMapAmbient(void);
