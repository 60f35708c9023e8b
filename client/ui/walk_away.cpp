/*
 * Measures how far the player stands from a remembered cell, separately in x and y, in world units
 * of 64 to a cell.
 */
#include "ui/walk_away.h"

#include "field/own_walk.h"

#include <cmath>

static const double CELL = WORLD_UNITS_PER_CELL;

WalkAwayPointData WalkAwayPoint;

void rememberServerWindowPosition(int cellX, int cellY)
{
    WalkAwayPoint.x = cellX;
    WalkAwayPoint.y = cellY;
}

int hasWalkedAway(int cellsX, int cellsY)
{
    // Compared in world units, as the walk moves the player.
    double worldX = WalkState.worldX;
    double worldY = WalkState.worldY;
    if (worldX != (double)WalkState.playerX * CELL ||
        worldY != (double)WalkState.playerY * CELL)
        return 0;
    double dx = std::fabs((double)WalkAwayPoint.x * CELL - worldX);
    double dy = std::fabs((double)WalkAwayPoint.y * CELL - worldY);
    // With cellsX 3, remembered x 10 and the player on cell 13, dx is 832 - 640 = 192, which just
    // reaches 3 * 64.
    return dx >= (double)cellsX * CELL || dy >= (double)cellsY * CELL ? 1 : 0;
}
