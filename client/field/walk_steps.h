// The own character's walk, step by step: the batches of at most two steps
// sent as W, the events a step triggers (EV, EN), the strips asked for before
// a step, turning, the right-button interaction, and the party's trail.
#pragma once

#include <cstdint>

// The own character's walking direction for the weather's drift, -1 standing.
extern int16_t WalkingDirection;
// The attribute kind of the last event tile looked at; the kind EV reports.
extern int16_t EventTileKind;
// Windows lying over the map that leave the mouse to the field: cursor
// keeps the tile marker drawn and clicks lets the field take its clicks
// although the thing under the mouse is a window's. The window manager
// clears both at the start of each window frame.
struct FieldMouseOverrideData {
    int cursor;
    int clicks;
};
extern FieldMouseOverrideData FieldMouseOverride;
// Window checks of the floors above: a window opened by the server, and the
// map window. Null answers 0 (no such window).
extern int (*ServerWindowOpenHook)(void);
extern int (*MapWindowOpenHook)(void);

// 1 when the own character walks by itself: not in a party, or its leader.
int walksOnOwn(void);

void stepLeaderWalk(void);
void movePlayer(void);
void startPlayerStep(int x, int y, int speedPercent);

void takeStepsToSend(void);
void checkStepEvents(void);
int isEventTile(int x, int y);
int isTouchTile(int x, int y);
int rollEncounter(void);
void sendWalkSteps(void);
int popPathStep(void);
int popSendStep(void);
char stepLetter(int direction, int isTurn);

// 1 when the pending step event fired this frame.
int runPendingStepEvent(void);
void sendEventStep(void);
void sendEncounter(void);
void sendTouchStep(void);
void requestMapEdges(void);

void turnTowardMouse(void);
void sendTurn(int direction);
void interactWithClickedCell(void);

// The party's trail (party_walk.cpp).
void collectPartyRows(void);
void pushLeaderWaypoint(int x, int y);
void advanceFollowers(void);
void moveFollowers(void);
void stepFollowerWalk(void);
void followerStep(int x, int y, int speedPercent);
