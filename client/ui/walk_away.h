// The walk-away test of windows tied to the place where they opened: the
// player's cell is remembered at opening, and the window closes once the
// player stands far enough from it.
#pragma once

enum { WORLD_UNITS_PER_CELL = 64 };

// The player's map cell as the point walked away from.
void rememberServerWindowPosition(int cellX, int cellY);
// 1 when the player stands exactly on a cell at least cellsX cells away in
// x, or cellsY in y, from the remembered cell; 0 while between two cells.
int hasWalkedAway(int cellsX, int cellsY);

struct WalkAwayPointData {
    int x, y;
};
extern WalkAwayPointData WalkAwayPoint;
