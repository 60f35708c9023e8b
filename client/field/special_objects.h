// Special field objects: the short scripted figures of a pet carrying mail
// (PME), each playing one of ten behaviours (wandering off, a reveal,
// spirals, blinking, jumps with a trail) with the pet's graphic, and at its
// end bringing the character it carried onto the field.
#pragma once

#include <cstdint>

struct Action;

enum {
    SPECIAL_OBJECT_BEHAVIOURS = 10,
    SPECIAL_OBJECT_FLAGS = 0x200034,
    SPECIAL_OBJECT_TRAIL = 10,
    SPECIAL_OBJECT_LAYER = 11,
    SPECIAL_OBJECT_EFFECT = 100610,
    // Cells from the player at which the wandering behaviours end.
    SPECIAL_OBJECT_RANGE = 13,
};

struct SpecialObjectTrail {
    int32_t graphic;     // graphic index, -1 empty
    int32_t x, y;        // screen position
    float worldX, worldY;
};

// The work area of a special object.
struct SpecialObjectWork {
    int16_t behaviour;
    int16_t heading;     // odd; a direction for behaviours 0 and 6
    int16_t lastStep;
    int16_t turnCount;
    int32_t prevX, prevY;
    uint32_t startTick;
    Action* effectA;     // cleared by the effect when it ends
    Action* effectB;
    int32_t started;     // the behaviour's first frame has run
    int32_t effectsMade; // bit 0 effect A, bit 1 effect B (the reveal)
    int32_t angle, radius;
    int32_t visible, lastParity, countdown, interval;
    int32_t frameCounter, height, climb;
    float velocityX, velocityY;
    SpecialObjectTrail trail[SPECIAL_OBJECT_TRAIL];
    int32_t linkedId;    // the character brought in at the end, -1 none
};

// Creates one special object on cell (x, y); linkedId is the field
// character brought in at its end (-1 none). Null when none was made.
Action* createSpecialFieldObject(int graphic, int x, int y, int direction, int behaviour, int parameter,
                                 int linkedId);
int specialFieldObjectProc(Action* act);
// A one-shot effect on cell (x, y) that plays its motion once and ends.
Action* createOneShotEffect(int graphic, int x, int y, int motion, int direction, int drawPriority);

void roundUpToOdd(int16_t& value);
void chooseWanderStep(Action* act);
void queueHeadingStep(Action* act);
void queueStepTowardPlayer(Action* act);
