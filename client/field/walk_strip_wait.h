// The walk's wait for the map strips it asked for at the viewport's edge.
#pragma once

// 1 while waiting, with the walking direction the strips were asked for.
int walkWaitsForMapStrips(int* direction);
void endMapStripWait(void);
