// How a field character (and the own character) moves and animates each
// frame: its waypoint queue, its motions with the rider's mapping, the three
// special motions (mounting, dismounting, a spiral descent) and the action
// codes the server sends for it.
#pragma once

struct Action;

// The per-frame callback of every field character Action.
int fieldCharacterProc(Action* act);
// Screen position from the world position, each coordinate rounded.
void refreshScreenPosition(Action* act);
void applyCharacterAction(Action* act, int x, int y, int direction, int code, int value, int extra);
void setCharacterMotion(Action* act, int code, int restart);
int runSpecialMotion(Action* act);

void queueWaypoint(Action* act, int x, int y);
int queueWalkStep(Action* act, int x, int y);
float startStepToward(Action* act, int x, int y, int speed, float magnitude);
void startStepAtSpeed(Action* act, int x, int y, int speed);
void popWaypoint(Action* act);
void stepAlongWaypoints(Action* act);
void stepToTarget(Action* act);
void stepToTargetScaled(Action* act);
void placeAtCell(Action* act, int x, int y);
