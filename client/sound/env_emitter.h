// Ambient sound sources placed by the server.
#pragma once

// Registers ambient sound source id at the map position (x, y).
void setEnvEmitter(int id, int x, int y);
