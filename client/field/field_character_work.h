// The work area of a field character's Action (and of the own character's),
// and the Action fields the field gives a meaning of their own.
#pragma once

#include "base/action.h"

#include <cstdint>
#include <cstring>

struct FieldCharacterWork {
    int tableIndex;          // slot of the record; -1 for the own character's companion
    Action* leaderMark;
    Action* jumpEffect;
    Action* timedMark;
    Action* flagMark;
    uint32_t balloonExpiry;
    int itemExtra;
    char* balloonText;       // two lines, the second at byte 41; null when none
    int balloonColour;
    int balloonLength;
    int balloonFont;
    Action* companion;
    Action* attached;
    Action* mount;
    int motionCounter;
    Action* statusIcon;
    // The own character's ride step count: codes 70 and 80 of
    // CA clear it and nothing in the protocol makes it positive, so the
    // walk's count-down to the jump-off is kept as the protocol
    // describes it but never runs.
    int rideSteps;
};

enum {
    WAYPOINT_MAX = 10,
    // Label texts in an Action's names: the name, then four texts of 33.
    LABEL_NAME_SIZE = 29,
    LABEL_TEXT_SIZE = 33,
    SPECIAL_NONE = 0,
    SPECIAL_JUMP_ON = 1,
    SPECIAL_JUMP_OFF = 2,
    SPECIAL_SPIRAL = 3,
};

inline FieldCharacterWork* fieldWork(const Action* act)
{
    return act != nullptr ? (FieldCharacterWork*)act->yobi : nullptr;
}

// Label 1 is the name; labels 2 to 5 follow it.
inline char* actionLabel(Action* act, int label)
{
    return label <= 1 ? act->names : act->names + LABEL_NAME_SIZE + (label - 2) * LABEL_TEXT_SIZE;
}
inline int actionLabelSize(int label)
{
    return label <= 1 ? LABEL_NAME_SIZE : label == 2 ? 17 : LABEL_TEXT_SIZE;
}

// The current cell, the target cell and the overlay frame counter live in
// the Action's general block, the special-motion mode in its extra word and
// the saved direction in its general counter.
inline int& actCellX(Action* a) { return a->genBlock[1]; }
inline int& actCellY(Action* a) { return a->genBlock[2]; }
inline int& actTargetX(Action* a) { return a->genBlock[3]; }
inline int& actTargetY(Action* a) { return a->genBlock[4]; }
inline int& actSavedDir(Action* a) { return a->genCount; }
inline int& actWalkingMark(Action* a) { return a->gen3; }
inline int specialMode(const Action* a) { return (int)(intptr_t)a->extra; }
inline void setSpecialMode(Action* a, int mode) { a->extra = (void*)(intptr_t)mode; }

// The waypoint queue: x[10] then y[10] as 32-bit ints in the buffer.
inline int waypointX(const Action* a, int i)
{
    int32_t v;
    memcpy(&v, a->buffer + 4 * i, 4);
    return v;
}
inline int waypointY(const Action* a, int i)
{
    int32_t v;
    memcpy(&v, a->buffer + 40 + 4 * i, 4);
    return v;
}
inline void setWaypoint(Action* a, int i, int x, int y)
{
    int32_t vx = x, vy = y;
    memcpy(a->buffer + 4 * i, &vx, 4);
    memcpy(a->buffer + 40 + 4 * i, &vy, 4);
}
