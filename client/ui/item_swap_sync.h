// What the windows keep about the own item slots, kept in step when two
// slots are exchanged.
#pragma once

// After item slots a and b were exchanged: the windows' chosen slots follow
// their items and the two slots' busy counters are swapped.
void syncItemSwapInWindows(int a, int b);
