// The band of the shop's and the skill master's plate that the NPC's name
// stands on (its colour draws only a black shadow, so it needs the light
// band under all of it), and that nothing else may reach.
#pragma once

#include <string>

struct WindowInstance;

// What is wrong round the band of the window this frame, "" when nothing:
// the name (queued at `layer` as `name`) not drawn, or reaching off the band
// with its cells (its font's line high), the shadow a pixel right and down,
// or any pixel it draws; another text's words or drawn pixels, or a digit
// field, on it. Draws on the back buffer (queuedTextInk).
std::string nameBandFaults(const WindowInstance* window, int layer, const char* name);
