// The party's marks and links on the field characters.
#pragma once

struct Action;

// The field character of this object id while it is in view, or null.
Action* getCharacterAction(int objectId);
// The cell of a character on the field; 0 when it is not known.
int getCharacterCell(const Action* act, int* x, int* y);
void markPartyLeader(Action* act);
void markPartyMember(Action* act);
// Unmarks the field character of this object id, when in view.
void unmarkPartyMember(int objectId);
// The own character leaves its party: the members' marks go.
void leaveParty(void);
// The members from this row on close up toward the cell (x, y).
void chainPartyMembers(int row, int x, int y);
// The own character's move speed in percent, given to its Action.
void setOwnActionMoveSpeed(int percent);
