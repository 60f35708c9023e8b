// The gathering window (window 12): a gathering skill level runs in cycles.
// The own figure works for a few seconds, "TU" asks the server what was
// found, the type-4 answer is shown for two seconds, and the next cycle
// starts by itself while FP and bag space last, until the player stops,
// walks away or closes the window.
#pragma once

#include "ui/window_controls.h"

#include <cstdint>

enum {
    GATHERING_WINDOW_CONTROLS = 13,
    GATHERING_LINES = 4,
    GATHERING_ITEM_NAME = 29,   // 28 bytes and the terminating zero
    GATHERING_CYCLE_MS = 4500,
    GATHERING_FIRST_EXTRA_MS = 2000,
    GATHERING_RESULT_PAUSE_MS = 2000,
    GATHERING_POSE_MS = 2000,
};

enum GatheringStateValue {
    GATHERING_STOPPED = 0,
    GATHERING_WORKING = 1,
    GATHERING_WAITING = 2,
    GATHERING_RESULT = 3,           // then the next cycle
    GATHERING_RESULT_STOPPED = 4,   // an answer after a stop
};

struct GatherResultData {
    int found;
    int experience;
    int levelUp;
    int stm, dex, intel;
    int itemGraphic;   // -1 none
    char itemName[GATHERING_ITEM_NAME];
    int present;       // 1 once an answer arrived
};
extern GatherResultData GatherResult;

struct GatheringWindowData {
    int8_t skill;   // -1 while closed
    int8_t row;
    int type;       // 0, 1 or 2 by the skill's kind
    int state;      // GatheringStateValue
    uint8_t posePhase;
    uint32_t cycleStart;
    uint32_t cycleTime;   // the cycle's length; compared as an unsigned difference
    int firstExtra;
    int animationFlag;
    int itemGraphic;
};
extern GatheringWindowData GatheringWindow;

extern const ControlDef GatheringWindowControls[GATHERING_WINDOW_CONTROLS];

// The gathering type of a skill kind code, -1 for a kind that is not one.
int gatheringTypeOf(int kindCode);
// The FP one cycle of the open skill level costs.
int gatheringCycleCost(void);

// The "TU" type 4 answer.
void parseGatherResult(int found, const char* text);
void startGatheringCycle(void);
void stopGathering(void);
void showGatherResult(void);

int updateGatheringWindow(int arg);
int drawGatheringWindow(int arg);
int closeGatheringWindow(void);
int handleGatheringStart(int controlIndex, unsigned bits);
int handleGatheringStop(int controlIndex, unsigned bits);
int handleGatheringClose(int controlIndex, unsigned bits);
