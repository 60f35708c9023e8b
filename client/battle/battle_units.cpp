/*
 * Runs the combatants of a battle from scripts that battle commands write for them. A command
 * fills a unit's act queue and target list through the push functions, and battleUnitProc has the
 * current act played each frame and turns the float position into screen coordinates.
 * areUnitsSettled tells a command whether its units have finished and sends strays home. Positions
 * lead to units through a table of handles, which initBattleUnits empties before a battle. Depth
 * sorting, turning and moving work on the plain Action fields.
 */
#include "battle/battle_units.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "base/system_log.h"
#include "battle/battle_acts.h"
#include "battle/unit_marks.h"
#include "gfx/animation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

ActionHandle ActiveUnitTable[BATTLE_POSITIONS];
int OwnBattlePosition;
int shakeOffsetX;
int shakeOffsetY;
BattleUnitLimitLog BattleUnitLimits;

// Gives the row of BattlePositionTable for a position: position 0 takes row 2, so it starts at
// 780, 660 and has its home at 480, 360. Positions 20 and 21 share the homes of 5 and 15 but start
// elsewhere.
const int PositionSlotMap[BATTLE_POSITIONS] = {
    2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14, 17, 16, 18, 15, 19, 20, 21,
};

// Rows of PositionSlotMap: start x, start y, home x, home y.
const int BattlePositionTable[BATTLE_POSITIONS][4] = {
    {910, 590, 610, 290},   {845, 625, 545, 325},   {780, 660, 480, 360},   {715, 695, 415, 395},
    {650, 730, 350, 430},   {845, 540, 545, 240},   {781, 576, 481, 276},   {718, 613, 418, 313},
    {654, 649, 354, 349},   {590, 685, 290, 385},   {-14, -194, 285, 105},  {-77, -157, 222, 142},
    {-141, -121, 158, 178}, {-205, -85, 94, 214},   {-269, -49, 30, 250},   {45, -143, 345, 156},
    {-18, -107, 281, 192},  {-81, -71, 218, 228},   {-145, -35, 154, 264},  {-209, 0, 90, 300},
    {768, 663, 418, 313},   {-131, -121, 218, 228},
};

namespace {

enum {
    ACT_FACE_OTHER_SIDE = 38,
    ACT_KNOCKED_BACK = 26,
    // Hold steps of one motion at most: a motion that never ends (a single
    // graphic) would otherwise keep motionHasHitCue stepping for ever.
    MOTION_STEP_LIMIT = 1000000,
};

// One log line per battle for each kind of refused push.
void logRefusedPush(int* logged, const char* what)
{
    if (*logged)
        return;
    *logged = 1;
    writeSystemLog(what);
}

float headingTo(float dx, float dy)
{
    return atan2Deg(dx, dy);
}

} // namespace

void initBattleUnits(void)
{
    memset(ActiveUnitTable, 0, sizeof ActiveUnitTable);
    memset(&BattleUnitLimits, 0, sizeof BattleUnitLimits);
}

Action* getActiveUnit(int position)
{
    if (position < 0 || position >= BATTLE_POSITIONS)
        return nullptr;
    return actionFromHandle(ActiveUnitTable[position]);
}

void setActiveUnit(int position, Action* unit)
{
    if (position < 0 || position >= BATTLE_POSITIONS)
        return;
    ActiveUnitTable[position] = actionHandleOf(unit);
}

BattleUnit* getBattleUnit(Action* act)
{
    // The callback is what marks an Action as a unit. The work area of another Action may have a
    // different layout, so the cast below is valid only after this test.
    if (act == nullptr || act->callback != battleUnitProc || act->yobi == nullptr)
        return nullptr;
    return (BattleUnit*)act->yobi;
}

const BattleUnit* getBattleUnit(const Action* act)
{
    return getBattleUnit(const_cast<Action*>(act));
}

int getPartnerPosition(int position)
{
    // Within a side the first five positions pair with the next five, both ways: 3 gives 8, 8
    // gives 3, 12 gives 17.
    if ((position >= 0 && position <= 4) || (position >= 10 && position <= 14))
        return position + 5;
    return position - 5;
}

Action* createBattleUnit(int position)
{
    if (position < 0 || position >= BATTLE_POSITIONS)
        return nullptr;
    // The range check above also keeps this number within a byte: position 21 gives 212.
    Action* a = GetAction((uint8_t)(position * 10 + 2), (int)sizeof(BattleUnit));
    if (a == nullptr)
        return nullptr;
    BattleUnit* u = (BattleUnit*)a->yobi;
    a->callback = battleUnitProc;
    a->animId = BATTLE_PLACEHOLDER_ANIMATION;
    a->flags |= (int)ACT_FLAG_PICK | (int)ACT_FLAG_HINT | (int)ACT_FLAG_KEEP_ANIMATING | (int)ACT_FLAG_DEPTH_SORTED |
                (int)ACT_FLAG_HIT_STOP;
    a->act = 0;
    a->animSpeed = 100;
    a->speed = 3.0f;
    a->dir = 1;
    a->drawPriority = BATTLE_UNIT_DRAW_LAYER;
    const int* row = BattlePositionTable[PositionSlotMap[position]];
    a->posX = (float)row[0];
    a->posY = (float)row[1];
    u->startX = row[0];
    u->startY = row[1];
    u->homeX = row[2];
    u->homeY = row[3];
    u->position = position;
    u->act = ACT_IDLE;
    a->sortTieKey = 0;
    stepBattleAnimation(a, 0);
    // battleUnitProc refreshes these later; set here, they give drawing and depth sorting a valid
    // place before the unit's first frame.
    a->x = (int)a->posX;
    a->y = (int)a->posY;
    return a;
}

void pushAct(Action* command, Action* unit, int act)
{
    // actWrite is the slot of the last act. The last push accepted finds it at 197, fills slot 198
    // and puts the end mark in 199. A refused push leaves the queue, its owner and queueActive
    // untouched.
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    // The slot after the new act must still hold the end mark.
    if (u->actWrite < -1 || u->actWrite + 2 >= ACT_QUEUE_SLOTS) {
        logRefusedPush(&BattleUnitLimits.actsLogged, "battle: act queue full, act not pushed");
        return;
    }
    u->owningCommand = actionHandleOf(command);
    u->actWrite += 1;
    u->actQueue[u->actWrite] = act;
    u->actQueue[u->actWrite + 1] = ACT_QUEUE_END_MARK;
    u->queueActive = 1;
}

void setActAt(Action* command, Action* unit, int act, int index)
{
    // Cuts off whatever stood behind the new act: index 4 puts it in slot 5 and the end mark in
    // slot 6, and index -1 starts over at slot 0. The read index is not moved.
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    if (index < -1 || index + 2 >= ACT_QUEUE_SLOTS) {
        logRefusedPush(&BattleUnitLimits.actsLogged, "battle: act queue full, act not pushed");
        return;
    }
    u->owningCommand = actionHandleOf(command);
    u->actWrite = index + 1;
    u->actQueue[index + 1] = act;
    u->actQueue[index + 2] = ACT_QUEUE_END_MARK;
    u->queueActive = 1;
}

void popAct(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    // A queue that has run out keeps its read index on the end mark, where
    // the next push lands: popped on past it, later acts would be written
    // behind the index and the unit would idle for good.
    if (u->actRead >= 0 && u->actRead < ACT_QUEUE_SLOTS && u->actQueue[u->actRead] == ACT_QUEUE_END_MARK) {
        u->act = ACT_QUEUE_RAN_OUT;
        return;
    }
    // The index moves first, so a unit whose actRead is -1 gets slot 0, and a pop from the last
    // act stops on the end mark.
    u->actRead += 1;
    if (u->actRead < 0 || u->actRead >= ACT_QUEUE_SLOTS || u->actQueue[u->actRead] == ACT_QUEUE_END_MARK)
        u->act = ACT_QUEUE_RAN_OUT;
    else
        u->act = u->actQueue[u->actRead];
}

void resumeCurrentAct(Action* unit)
{
    // Takes the act under the read index without moving it. An act pushed onto a queue that has
    // run out lands on the old end mark, right under that index, where popAct would step over it.
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    // Past the queue's end, or at its end mark, there is no act to take:
    // the queue has run out.
    if (u->actRead < 0 || u->actRead >= ACT_QUEUE_SLOTS || u->actQueue[u->actRead] == ACT_QUEUE_END_MARK)
        u->act = ACT_QUEUE_RAN_OUT;
    else
        u->act = u->actQueue[u->actRead];
}

void pushTarget2(Action* unit, int position, int flags, int value, int value2)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    // The record after the new one must still hold the end mark.
    if (u->targetCount < 0 || u->targetCount + 1 >= MAX_TARGET_RECORDS) {
        logRefusedPush(&BattleUnitLimits.targetsLogged, "battle: target list full, target not pushed");
        return;
    }
    TargetRecord& r = u->targets[u->targetCount];
    r.position = position;
    r.flags = flags;
    r.value = value;
    r.value2 = value2;
    u->targets[u->targetCount + 1].position = TARGET_END_MARK;
    u->targetCount += 1;
}

void pushTarget(Action* unit, int position, int flags, int value)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    // pushTarget2 overwrites value2, so the value already lying in the slot is read first and
    // handed back. That leaves it as it was.
    int keep = (u->targetCount >= 0 && u->targetCount < MAX_TARGET_RECORDS) ? u->targets[u->targetCount].value2 : 0;
    pushTarget2(unit, position, flags, value, keep);
}

int nextTarget(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return 0;
    // The index moves before the test, so a walk that begins at -1 looks at record 0 first.
    u->targetIndex += 1;
    // Past the list's last record is its end.
    if (u->targetIndex < 0 || u->targetIndex >= MAX_TARGET_RECORDS)
        return 1;
    return u->targets[u->targetIndex].position == TARGET_END_MARK ? 1 : 0;
}

namespace {

int boundedPoints(int current, long long change, int maximum)
{
    // A change can be as large as 4294967295 either way, hence the 64 bits. The maximum limits
    // gains alone: 90 plus 30 with a maximum of 100 gives 100.
    long long v = (long long)current + change;
    if (change > 0 && v > maximum)
        v = maximum;
    return v < 0 ? 0 : (int)v;
}

} // namespace

void boundServerPoints(int* lp, int* maxLp, int* fp, int* maxFp)
{
    *maxLp = *maxLp < 0 ? INT_MAX : *maxLp;
    *maxFp = *maxFp < 0 ? INT_MAX : *maxFp;
    *lp = boundedPoints(0, (uint32_t)*lp, *maxLp);
    *fp = boundedPoints(0, (uint32_t)*fp, *maxFp);
}

void loseLp(Action* unit, int value)
{
    // Widened before the minus sign, since negating a 32-bit unsigned 5 would give 4294967291. A
    // value of -1 reads as 4294967295 and empties the LP. The unit must not be null here.
    unit->lp = boundedPoints(unit->lp, -(long long)(uint32_t)value, unit->maxLp);
}

void gainLp(Action* unit, int value)
{
    unit->lp = boundedPoints(unit->lp, (uint32_t)value, unit->maxLp);
}

void loseFp(Action* unit, int value)
{
    unit->fp = boundedPoints(unit->fp, -(long long)(uint32_t)value, unit->maxFp);
}

void gainFp(Action* unit, int value)
{
    unit->fp = boundedPoints(unit->fp, (uint32_t)value, unit->maxFp);
}

void pushTimePenalty(Action* unit, uint32_t seconds)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    if (u->timePenaltyCount < 0 || u->timePenaltyCount >= TIME_PENALTY_SLOTS) {
        logRefusedPush(&BattleUnitLimits.penaltiesLogged, "battle: time penalty list full, penalty not pushed");
        return;
    }
    u->timePenalties[u->timePenaltyCount] = seconds;
    u->timePenaltyCount += 1;
}

int areUnitsSettled(Action* command, int waitForDown)
{
    if (command == nullptr || command->yobi == nullptr)
        return 1;
    const BattleCommandHead* head = (const BattleCommandHead*)command->yobi;
    int isEnd = head->tag == BATTLE_TAG_END;
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        if (!(head->positionMask & (1 << p)))
            continue;
        Action* unit = getActiveUnit(p);
        BattleUnit* u = getBattleUnit(unit);
        if (u == nullptr)
            continue;
        // A unit that is down is passed over, even away from home, unless a finishing blow is
        // marked on it, it is being knocked back, or the caller or the END command wants it
        // tested.
        if (!isEnd && !waitForDown && (u->infoFlags & INFO_DOWN) && u->finishingBlow == 0 &&
            u->act != ACT_KNOCKED_BACK)
            continue;
        if (u->queueActive == 1)
            return 0;
        if (isEnd)
            continue;
        // The comparison is exact, so a unit a fraction of a pixel off is sent home again. The
        // pushes set queueActive, which makes the next call wait at the test above, and
        // resumeCurrentAct starts the first of them.
        if (unit->posX != (float)u->homeX || unit->posY != (float)u->homeY) {
            pushAct(command, unit, ACT_RETURN_HOME);
            pushAct(command, unit, ACT_FACE_OTHER_SIDE);
            resumeCurrentAct(unit);
            return 0;
        }
    }
    return 1;
}

int sortUnitsByDepth(void)
{
    if (ActionListHead == nullptr)
        return 0;
    Action* sorted[MAX_SORTED_ACTIONS];
    int count = 0;
    for (Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next) {
        if (!(a->flags & ACT_FLAG_DEPTH_SORTED))
            continue;
        // Beyond the array the rest keep the priority they had.
        if (count >= MAX_SORTED_ACTIONS)
            break;
        sorted[count++] = a;
    }
    // Stable: equal keys keep the list's order, so a frame draws the same way every time.
    std::stable_sort(sorted, sorted + count, [](const Action* a, const Action* b) {
        // A smaller y sorts earlier and gets a lower priority, so a figure further down the screen
        // covers one further up.
        int ya = (a->flags & ACT_FLAG_OWN_SORT_Y) ? a->altSortY : a->y;
        int yb = (b->flags & ACT_FLAG_OWN_SORT_Y) ? b->altSortY : b->y;
        if (ya != yb)
            return ya < yb;
        return a->sortTieKey < b->sortTieKey;
    });
    for (int i = 0; i < count; ++i) {
        int layer = BATTLE_UNIT_DRAW_LAYER + i;
        // The front-most stay in front: a priority past 255 would wrap under the backdrop.
        sorted[i]->drawPriority = (uint8_t)(layer > 255 ? 255 : layer);
    }
    return count;
}

void normalizeHeading(Action* act)
{
    if (act->angle >= 360.0f)
        act->angle -= 360.0f;
    else if (act->angle < 0.0f)
        act->angle += 360.0f;
}

void updateDirection8(Action* act)
{
    normalizeHeading(act);
    float h = act->angle;
    // Catches angles that one turn could not bring into range, NaN, and a tiny negative angle that
    // rounds to 360.0. The old direction then stays.
    if (!(h >= 0.0f && h < 360.0f))
        return;
    // The sectors are not equal: those around 0 and 180 span 30 degrees, those around 90 and 270
    // span 60, the four diagonals 45. So 350 gives 3, 45 gives 4 and 200 gives 0.
    if (h >= 345.0f || h < 15.0f)
        act->dir = 3;
    else if (h < 60.0f)
        act->dir = 4;
    else if (h < 120.0f)
        act->dir = 5;
    else if (h < 165.0f)
        act->dir = 6;
    else if (h < 195.0f)
        act->dir = 7;
    else if (h < 240.0f)
        act->dir = 0;
    else if (h < 300.0f)
        act->dir = 1;
    else
        act->dir = 2;
}

void stepForward(Action* act)
{
    act->posX += (float)cosDeg(act->angle) * act->speed;
    act->posY += (float)sinDeg(act->angle) * act->speed;
}

void turnTowardPoint(Action* act, float x, float y, int updateDirection, int rate)
{
    float t = headingTo(x - act->posX, y - act->posY);
    if (rate == 0) {
        act->angle = t;
    } else {
        // Picks the shorter way round. From 350 towards 10 the difference is -340, corrected to
        // 20; at a rate of 15 the angle becomes 365, which updateDirection8 brings to 5, and the
        // next call lands on 10.
        float d = t - act->angle;
        if (d > 180.0f)
            d -= 360.0f;
        else if (d <= -180.0f)
            d += 360.0f;
        if (std::abs((int)d) < rate)
            act->angle += d;
        else
            act->angle += d >= 0.0f ? (float)rate : (float)-rate;
    }
    if (updateDirection == 1)
        updateDirection8(act);
}

void turnTowardUnit(Action* act, Action* other, int updateDirection, int rate)
{
    if (other == nullptr)
        return;
    turnTowardPoint(act, other->posX, other->posY, updateDirection, rate);
}

void faceFromStart(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    // Uses the line from start point to home, so the result is the same wherever the unit now
    // stands.
    unit->angle = headingTo((float)(u->homeX - u->startX), (float)(u->homeY - u->startY));
    updateDirection8(unit);
}

int distanceToPoint(Action* act, float x, float y)
{
    float dx = x - act->posX;
    float dy = y - act->posY;
    return (int)std::sqrt(dx * dx + dy * dy);
}

int distanceToUnit(Action* act, Action* other)
{
    return distanceToPoint(act, other->posX, other->posY);
}

int countFinishingBlows(void)
{
    int count = 0;
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        const BattleUnit* u = getBattleUnit(getActiveUnit(p));
        if (u && u->finishingBlow == 1)
            ++count;
    }
    return count;
}

int seedBattleRandom(const char* movieText, int n)
{
    uint32_t occupied = 0;
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p)
        if (getActiveUnit(p))
            ++occupied;
    uint32_t length = movieText ? (uint32_t)strlen(movieText) : 0;
    // Four units, a text of 250 characters and n of 3 give 3000. The product is unsigned, so a
    // large one wraps in a defined way; a null text gives 0.
    uint32_t seed = occupied * length * (uint32_t)n;
    seedRandom(seed);
    return (int)seed;
}

int motionHasHitCue(Action* unit)
{
    int found = 0;
    for (int i = 0; i < MOTION_STEP_LIMIT; ++i) {
        if (stepBattleAnimation(unit, 1) != 0)
            break;
        if (unit->cue >= 10000 && unit->cue <= 19999) {
            found = 1;
            break;
        }
        // A single graphic has no cues and never ends.
        if (unit->animId < ANIME_NUMBER_BASE)
            break;
    }
    // The search stepped the unit's own animation, so the cue it stopped at is cleared and cannot
    // be taken for a new one.
    unit->lastAct = -1;
    unit->cue = 0;
    return found;
}

void applyFpCost(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr || u->fpCost <= 0)
        return;
    loseFp(unit, u->fpCost);
    // With -1 here a second call returns at the test above, so a cost is taken once.
    u->fpCost = -1;
}

int battleUnitProc(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return 0;
    if (GameMode == GAME_MODE_BATTLE && ScreenStep == BATTLE_STEP_END)
        return 0;
    playBattleAct(unit);
    if (u->afterimageOn == 1) {
        // Alternates between 1 and 0, which leaves an afterimage on every second frame.
        u->afterimagePhase = u->afterimagePhase + 1 >= 2 ? 0 : u->afterimagePhase + 1;
        if (u->afterimagePhase == 1)
            spawnAfterimage(unit);
    }
    // The shake goes into the drawing coordinates alone; added to posX and posY it would build up
    // and upset the home test in areUnitsSettled.
    unit->x = (int)unit->posX + shakeOffsetX;
    unit->y = (int)unit->posY + shakeOffsetY;
    if (Action* rider = actionFromHandle(u->rider))
        syncRider(rider);
    if (Action* overlay = actionFromHandle(u->overlay))
        syncOverlay(overlay);
    return 0;
}

int getBattleUnitHint(const Action* act, int* position, int* flags)
{
    const BattleUnit* u = getBattleUnit(act);
    // Ghost copies pass getBattleUnit but carry position -1, so they are turned away here with
    // both outputs untouched.
    if (u == nullptr || u->position < 0 || u->position >= BATTLE_POSITIONS)
        return 0;
    if (position)
        *position = u->position;
    if (flags)
        *flags = u->statusFlags;
    return 1;
}
