// The band of the shop's and the skill master's plate that the NPC's name
// stands on (its colour draws only a black shadow, so it needs the light
// band under every drawn row), and that nothing else may reach.
#pragma once

#include <string>

struct WindowInstance;

// What is wrong round the band of the window this frame, "" when nothing:
// the name (queued at `layer` as `name`) not drawn, or drawing a pixel off
// the band; another text's words or drawn pixels, or a digit field, on it.
// Draws on the back buffer (queuedTextInk).
std::string nameBandFaults(const WindowInstance* window, int layer, const char* name);
