// The working figure of the work windows: the work-animation graphic of a
// character graphic, the motions of the graphics that have their own work
// and result motions, and the work times shortened while transformed.
#pragma once

#include <cstdint>

struct Action;

enum {
    WORK_MOTION_STAND = 0,
    WORK_MOTION_PREPARE = 1,
    WORK_MOTION_SUCCESS = 5,
    WORK_MOTION_WORK = 6,
    WORK_MOTION_FAILURE = 10,
    WORK_MOTION_FAILURE_ALT = 15,
    WORK_MOTION_WORK_ALT = 16,
    WORK_MOTION_SUCCESS_ALT = 18,
    TRANSFORM_PERCENT_ENTRIES = 7,
};

// Work-time percent by the player's transformation allowance.
extern const uint8_t transformTimePercent[TRANSFORM_PERCENT_ENTRIES];

// The work-animation graphic of a character graphic, offset added for the
// kinds of work that have their own.
int workGraphic(int graphic, int offset);
// 1 for the graphics whose work and result motions are 16, 18 and 15.
int hasAlternateWorkMotions(int graphic);
// The working motion (6, or 16) of a graphic.
int workMotion(int graphic);
// A result motion (5 or 10 as given) for the current graphic: 18 or 15 for
// the graphics with their own; 100902 keeps 5 and 10.
int workResultMotion(int graphic, int motion);
// 1 for the graphics drawn with the flag override 4 and 4.
int hasWorkFlagOverride(int graphic);
// The figure's flag override for the current graphic.
void applyWorkFlagOverride(Action* act, int graphic);
// ms scaled by the player's transformation percent while transformed; the
// allowance is clamped to the table's 0-6.
uint32_t transformedWorkTime(uint32_t ms);
// The FP a use of a skill level costs: the technique's cost times the
// skill's rate / 100, truncated; 0 for a row outside the tables.
int skillLevelFpCost(int skill, int row);
