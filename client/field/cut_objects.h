// The animated objects of cut maps (map mode 1): each cell whose object is an
// animated cut record gets an Action of its own the first time it is seen,
// which the renderer steps and puts among the map objects every frame.
#pragma once

struct Action;

// An Action of run priority 2 without callback or work area showing graphic
// or animation number at cell (x, y); the draw offsets are set by the caller.
// Null when no Action can be had.
Action* createCutObjectAction(int graphicNo, int x, int y);
// Steps its animation and puts its frame into the object list at its cell's
// screen position plus its draw offset.
void drawCutObjectAction(Action* act);
// The draw offsets an Action keeps.
void setCutObjectOffset(Action* act, int offsetX, int offsetY);
