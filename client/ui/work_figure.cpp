/*
 * Turns a character graphic into the graphic, motions and flag override of its working figure,
 * purely by the number range it falls in. Three ranges have motions of their own, and a graphic
 * outside them passes through unchanged. The work time and FP cost helpers read the player and
 * skill records but change nothing.
 */
#include "ui/work_figure.h"

#include "base/action.h"
#include "model/game_model.h"
#include "ui/skill_window.h"
#include "ui/work_state.h"

const uint8_t transformTimePercent[TRANSFORM_PERCENT_ENTRIES] = {100, 95, 90, 85, 80, 75, 70};

namespace {

enum {
    HUMAN_FIRST = 100000,
    HUMAN_LAST = 100999,
    HUMAN_FIXED_FIRST = 100900,
    HUMAN_FIXED_LAST = 100902,
    HUMAN_KEEPS_MOTIONS = 100902,
    SECOND_FIRST = 105000,
    SECOND_LAST = 106800,
    RIDER_FIRST = 110350,
    RIDER_LAST = 110373,
    FLAG_OVERRIDE_BITS = 4,
};

int inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Rounds down to a group of 6 inside a block of 25, then takes the third entry: 100040 is 40 past
// the base, so 25 + 12 + 2 gives 100039.
int blockGraphic(int graphic, int base)
{
    int d = graphic - base;
    return (d / 25) * 25 + ((d % 25) / 6) * 6 + base + 2;
}

} // namespace

int workGraphic(int graphic, int offset)
{
    // Must come before the wider test below, since 100900 to 100902 also lie inside the human
    // range.
    if (inRange(graphic, HUMAN_FIXED_FIRST, HUMAN_FIXED_LAST))
        return graphic;
    if (inRange(graphic, HUMAN_FIRST, HUMAN_LAST))
        return blockGraphic(graphic, HUMAN_FIRST) + offset;
    if (inRange(graphic, SECOND_FIRST, SECOND_LAST))
        return blockGraphic(graphic, SECOND_FIRST) + offset;
    if (inRange(graphic, RIDER_FIRST, RIDER_LAST))
        return ((graphic - RIDER_FIRST) / 6) * 6 + RIDER_FIRST + 2 + offset;
    return graphic;
}

int hasAlternateWorkMotions(int graphic)
{
    return (inRange(graphic, HUMAN_FIRST, HUMAN_LAST) && graphic != HUMAN_KEEPS_MOTIONS) ||
           inRange(graphic, SECOND_FIRST, SECOND_LAST) || inRange(graphic, RIDER_FIRST, RIDER_LAST);
}

int workMotion(int graphic)
{
    return hasAlternateWorkMotions(graphic) ? WORK_MOTION_WORK_ALT : WORK_MOTION_WORK;
}

int workResultMotion(int graphic, int motion)
{
    if (!hasAlternateWorkMotions(graphic))
        return motion;
    // Any motion other than 5 becomes the failure motion 15 here.
    return motion == WORK_MOTION_SUCCESS ? WORK_MOTION_SUCCESS_ALT : WORK_MOTION_FAILURE_ALT;
}

int hasWorkFlagOverride(int graphic)
{
    return inRange(graphic, RIDER_FIRST, RIDER_LAST);
}

void applyWorkFlagOverride(Action* act, int graphic)
{
    if (act == nullptr)
        return;
    if (hasWorkFlagOverride(graphic)) {
        act->flagMask = FLAG_OVERRIDE_BITS;
        act->flagBits = FLAG_OVERRIDE_BITS;
    } else {
        // Only the mask is cleared; flagBits keeps its old value.
        act->flagMask = 0;
    }
}

uint32_t transformedWorkTime(uint32_t ms)
{
    if (!spiritTransformed)
        return ms;
    // Allowances above 6 have no percent of their own: they get the last.
    int allowance = PlayerRecord.workFlag;
    if (allowance < 0)
        allowance = 0;
    if (allowance >= TRANSFORM_PERCENT_ENTRIES)
        allowance = TRANSFORM_PERCENT_ENTRIES - 1;
    // The product is formed in 64 bits so that long times cannot overflow; 1000 ms at allowance 2
    // gives 900.
    return (uint32_t)((uint64_t)ms * transformTimePercent[allowance] / 100u);
}

int skillLevelFpCost(int skill, int row)
{
    if (skill < 0 || skill >= MAX_SKILLS || row < 0 || row >= MAX_SKILL_TECHNIQUES)
        return 0;
    const SkillRecordData& s = SkillRecord[skill];
    return skillFpCost(s.techniques[row].fpCost, s.costPercentage);
}
