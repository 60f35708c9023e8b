// The marks the action codes set on a field character's record, each one bit
// operation on its status or marker bits. Null Actions and Actions without a
// record are ignored.
#pragma once

struct Action;

void setFlagMark(Action* act);
void clearFlagMark(Action* act);
void setStatusIconMark(Action* act, int value);
void clearStatusIconMark(Action* act);
void setTimedMark(Action* act);
void setCompanionFlagMark(Action* act);
void clearCompanionFlagMark(Action* act);
void setCompanionTimedMark(Action* act);
void hideFieldCharacter(Action* act);
void showFieldCharacter(Action* act);
void unmarkPartyLeader(Action* act);
void setStatusMarkA(Action* act, int value);
void clearStatusMarkA(Action* act);
void setStatusMarkB(Action* act, int value);
void clearStatusMarkB(Action* act);
void setStatusMarkC(Action* act, int value);
void clearStatusMarkC(Action* act);
