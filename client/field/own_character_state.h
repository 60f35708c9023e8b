// The own character on the field: its Action (moved and drawn like a field
// character's), its action codes, the action state reported with ACS, the
// lock of the own actions, and the party links.
#pragma once

struct Action;

enum {
    OWN_STATUS_FLAG_A = 0x0040,
    OWN_STATUS_FLAG_B = 0x0080,
    OWN_STATUS_LEADER = 0x0100,
    OWN_STATUS_MEMBER = 0x0200,
    OWN_STATUS_BALLOON = 0x2000,
    OWN_STATUS_MARK_B = 0x4000,
    OWN_STATUS_MARK_C = 0x8000,
    OWN_ACTION_FLAG_MARK = 0x01,
    OWN_ACTION_STATE_VALID = 0x02,
    OWN_ACTION_TIMED_MARK = 0x24,
    OWN_ACTION_COMPANION_FLAG = 0x08,
    OWN_ACTION_COMPANION_TIMED = 0x50,
    OWN_ACTION_LOCKED = 0x80,
};

void refreshOwnCharacter(void);
void placeOwnCharacter(int graphic, int x, int y, int direction);
void setOwnGraphic(int graphic, int direction);
void setOwnObjectId(int id);
void setOwnCell(int x, int y);
void syncOwnCharacterAction(void);
void setOwnDirection(int d);
void setOwnMotion(int code);
void setOwnWalking(void);
void clearOwnWalking(void);
int isOwnWalking(void);
// The own character's move speed in percent, given to its Action.
void setOwnActionMoveSpeed(int percent);
void setOwnNameTexts(const char* name, const char* labelText, int level, int secondValue, int flagA, int flagB);
void copyOwnNamesToAction(void);
void removeOwnCharacter(void);
void applyOwnCharacterAction(int x, int y, int direction, int code, int valueA, int valueB);

void leaveParty(void);
void clearPartyMemberActions(void);
void setActionState(int state);
int getActionState(void);
void lockOwnActions(void);
void unlockOwnActions(void);
