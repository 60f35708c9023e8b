// Riding: a rider leaps onto its mount and the pair joins into one unit,
// a unit leaps to a ride's place, and a pair parts into its two prepared
// units, the rider hopping or falling off the mount. The pair's record is
// the unit's ridePair (battle/ride_record.h); every position it names is
// checked before the unit table is written.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_status.h"
#include "battle/battle_unit_info.h"
#include "battle/ride_record.h"
#include "battle/unit_marks.h"
#include "gfx/animation.h"
#include "model/look_graphics.h"
#include "sound/sound_effects.h"

#include <cstring>

namespace {

// Plays three ride acts, each as a sequence of calls that share state in the BattleUnit. When
// frameCounter is 0 an act sets up its figures and sounds, then later calls move them until the
// rider's landing test passes. The rider is an Action of its own, held in u->rider, and its
// genCount is the frame of the hop or fall. The ridePair record gives the meeting point, the
// pair's look and the two prepared units, so it is removed only after its last use. Only at
// landing are the remaining unit table entries rewritten and the act closed.
enum {
    ACT_MOUNT = 217,
    ACT_LEAP_TO_PAIR = 218,
    ACT_DISMOUNT = 219,
    RIDER_MOTION_LEAP = 11,
    RIDER_MOTION_FALL = 8,
    RIDER_FLAGS = 0x14,
    RIDER_PLACED_BY_ACT = 1,        // the rider's gen2: the act places it
    RIDE_SPEED = 8,
    RIDE_SNAP = 5,
    HOP_TOP = 15,                   // the hop's highest frame
    SOUND_LEAP = 465,
    SOUND_LAND_ON = 462,
    SOUND_LEAP_OFF = 463,
    SOUND_LAND_OFF = 457,
};

// Height of the hop at frame h, as a parabola where negative is up: 0 at h = 0, -225 at h = 15, 0
// again at h = 30. Past 30 it turns positive, which lets a rider come down lower than it took off.
int hopOffset(int h)
{
    return (h - HOP_TOP) * (h - HOP_TOP) - HOP_TOP * HOP_TOP;
}

int validPosition(int p)
{
    return p >= 0 && p < BATTLE_POSITIONS;
}

// Moves toward a point at the ride's speed, snapping within reach; 1 there.
int headFor(Action* a, float x, float y)
{
    // The reach of 5 goes with the step of 8: from a distance of 5 a straight step overshoots by
    // 3, which is within reach, so the next call snaps instead of swinging back and forth around
    // the point.
    if (distanceToPoint(a, x, y) < RIDE_SNAP) {
        a->posX = x;
        a->posY = y;
        return 1;
    }
    turnTowardPoint(a, x, y, 1, 0);
    a->speed = (float)RIDE_SPEED;
    stepForward(a);
    return 0;
}

// Turns the rider's ground position into its drawn one. offsetY goes into y but not into altSortY,
// so the rider's sorting position stays on the ground while it is in the air.
void placeRider(Action* rider, int offsetY)
{
    rider->x = (int)rider->posX + shakeOffsetX;
    rider->y = (int)rider->posY + shakeOffsetY + offsetY;
    rider->altSortX = rider->x;
    rider->altSortY = (int)rider->posY + shakeOffsetY;
}

// Copies names, level and points but not animId; a caller that wants the graphic as well sets it
// itself.
void takeLook(Action* to, const Action* from)
{
    std::memcpy(to->names, from->names, sizeof to->names);
    to->level = from->level;
    to->lp = from->lp;
    to->maxLp = from->maxLp;
    to->fp = from->fp;
    to->maxFp = from->maxFp;
}

void clearMarks(BattleUnit* u)
{
    removeUnitAttachment(&u->statusIconA);
    removeUnitAttachment(&u->statusIconB);
    removeUnitAttachment(&u->statusIconD);
    removeUnitAttachment(&u->statusOverlay);
    removeUnitAttachment(&u->overlay);
}

// Removes the unit at a table entry (never the acting unit itself).
void removeUnitAt(int position, Action* keep)
{
    Action* x = getActiveUnit(position);
    if (x == nullptr || x == keep)
        return;
    // The entry is cleared together with the kill, so the table never keeps a pointer to a killed
    // unit.
    KillAction(x);
    setActiveUnit(position, nullptr);
}

// Makes a rider at frame 0 of its leap, with gen2 set so that the act places it. Its position is
// left to the caller, and the result may be null, which every act here answers by landing at once.
Action* newRider(Action* unit, int graphic)
{
    Action* r = createRiderAction(unit, getRidingGraphic(graphic), 1);
    if (r == nullptr)
        return nullptr;
    r->gen2 = RIDER_PLACED_BY_ACT;
    r->genCount = 0;
    r->act = RIDER_MOTION_LEAP;
    r->flags |= RIDER_FLAGS;
    return r;
}

void finishRide(Action* unit, BattleUnit* u)
{
    // Zero is what each act here reads as its first call, so the counter must be back at 0 before
    // another act begins.
    u->frameCounter = 0;
    nextTarget(unit);
    endAct(unit);
}

// A prepared unit enters a table entry where it was prepared or at a
// point; what could not be made is not entered.
Action* enterPrepared(ActionHandle h, int position, const Action* at)
{
    Action* p = actionFromHandle(h);
    if (p == nullptr || p->dead || p->yobi == nullptr || !validPosition(position))
        return nullptr;
    p->callback = battleUnitProc;
    p->flags &= ~ACT_FLAG_HIDDEN;
    if (at != nullptr) {
        p->posX = at->posX;
        p->posY = at->posY;
    }
    // The unit's own position and the table entry are set together and must agree. setActiveUnit
    // replaces whatever the entry held without killing it, so a caller removes the old unit first
    // or kills it later.
    getBattleUnit(p)->position = position;
    setActiveUnit(position, p);
    return p;
}

void settleEntered(Action* p)
{
    if (p == nullptr)
        return;
    refreshStatusIcons(p);
    faceFromStart(p);
    loopStep(p);
    resumeCurrentAct(p);
}

// Joins the unit at pA, the rider, with the one at pB, the mount, into the acting unit at p0. The
// acting unit plays the mount running to the record's place while the rider figure hops onto it.
// At landing it takes the pair's look, status and overlay from the record.
void join(Action* unit, BattleUnit* u, Action* rec, RideRecord* rr, const TargetRecord* r)
{
    int p0 = r->position, pA = r->value, pB = r->value2;
    Action* rider = actionFromHandle(u->rider);
    if (u->frameCounter == 0) {
        Action* ua = getActiveUnit(pA);
        Action* ub = getActiveUnit(pB);
        rider = newRider(unit, rec->animId);
        u->rider = actionHandleOf(rider);
        // The rider copies the unit at pA before the acting unit takes over the look of the one at
        // pB. If the acting unit itself stands at pA, the other order would give the rider the
        // mount's names and points.
        if (rider != nullptr && ua != nullptr) {
            takeLook(rider, ua);
            rider->posX = ua->posX;
            rider->posY = ua->posY;
        }
        if (ub != nullptr) {
            takeLook(unit, ub);
            unit->animId = ub->animId;
            unit->posX = ub->posX;
            unit->posY = ub->posY;
        }
        unit->act = BATTLE_MOTION_STAND;
        clearMarks(u);
        if (BattleUnit* b = getBattleUnit(ua))
            removeUnitAttachment(&b->overlay);
        if (BattleUnit* b = getBattleUnit(ub))
            removeUnitAttachment(&b->overlay);
        faceFromStart(unit);
        // The record's altSortX and altSortY serve as storage here: the rider's sideways offset
        // from the meeting point and the height at which it lands, both read on later calls.
        rec->altSortX = unit->coordX;
        rec->altSortY = unit->coordY;
        removeUnitAt(pB, unit);
        if (rider != nullptr)
            playSe(SOUND_LEAP, rider->x);
        u->frameCounter = 1;
    }
    unit->act = BATTLE_MOTION_RUN;
    if (headFor(unit, rec->posX, rec->posY))
        unit->act = BATTLE_MOTION_STAND;
    loopStep(unit);
    int h = 0, hop = 0;
    if (rider != nullptr) {
        headFor(rider, rec->posX + (float)rec->altSortX, rec->posY);
        // h is read before it is counted up, so the first call plays frame 0.
        h = rider->genCount;
        hop = hopOffset(h);
        rider->genCount = (int16_t)(h + 1);
        stepBattleAnimation(rider, 0);
        placeRider(rider, hop);
    }
    // A rider that could not be made lands at once.
    if (rider != nullptr && !(h > HOP_TOP && hop >= rec->altSortY))
        return;
    // Landing needs h > 15 because at h = 0 the hop is 0, already above a negative landing height.
    // With altSortY = -50, frame 28 gives -56 and goes on; frame 29 gives -29 and lands. The rider
    // then drops its leap state but stays in u->rider, where part and dismount find it again.
    if (rider != nullptr) {
        rider->act = 0;
        rider->genCount = 0;
        rider->gen2 = 0;
        rider->flags &= ~RIDER_FLAGS;
    }
    takeLook(unit, rec);
    u->statusFlags = rr->statusFlags;
    u->infoFlags = 0;
    setUnitOverlay(unit, rr->overlayGraphic);
    // The pair moves to an entry other than the rider's: pB and p0 are emptied of other units, and
    // pA is cleared if it still holds this unit, so that the unit is not listed twice.
    if (p0 != pA) {
        removeUnitAt(pB, unit);
        removeUnitAt(p0, unit);
        if (getActiveUnit(pA) == unit)
            setActiveUnit(pA, nullptr);
        setActiveUnit(p0, unit);
        u->position = p0;
        // Position 21, the highest of the 22, gives 212, which still fits in a uint8_t.
        unit->runPriority = (uint8_t)(p0 * 10 + 2);
        const int* row = BattlePositionTable[PositionSlotMap[p0]];
        u->startX = row[0];
        u->startY = row[1];
        u->homeX = row[2];
        u->homeY = row[3];
        unit->posX = (float)u->homeX;
        unit->posY = (float)u->homeY;
        if (rider != nullptr)
            rider->gen1 = p0;
        // The player's own position follows the pair whether the player was the rider or the
        // mount.
        if (OwnBattlePosition == pA || OwnBattlePosition == pB)
            OwnBattlePosition = p0;
    }
    refreshStatusIcons(unit);
    setElementMarkers(unit);
    faceFromStart(unit);
    updateUnitInfoVisible(unit);
    removeRideRecord(&u->ridePair);
    if (rider != nullptr)
        playSe(SOUND_LAND_ON, rider->x);
    finishRide(unit, u);
}

// Splits the pair: the acting unit plays the mount running to the second unit's home while the
// rider hops to the home of pA. The prepared units take their entries once the rider is down.
void part(Action* unit, BattleUnit* u, Action* rec, RideRecord* rr, const TargetRecord* r)
{
    int pA = r->value, pB = r->value2;
    Action* rider = actionFromHandle(u->rider);
    Action* second = actionFromHandle(rr->secondUnit);
    if (u->frameCounter == 0) {
        clearMarks(u);
        if (second != nullptr)
            takeLook(unit, second);
        // Without a rider figure one is made from the first prepared unit's graphic, or from the
        // acting unit's own if that unit is gone.
        if (rider == nullptr) {
            Action* first = actionFromHandle(rr->firstUnit);
            rider = newRider(unit, first != nullptr ? first->animId : unit->animId);
            u->rider = actionHandleOf(rider);
        }
        if (rider != nullptr) {
            rider->dir = unit->dir;
            // A rider kept from joining had gen2, genCount and its flags cleared when it landed,
            // so they are set again for the hop.
            rider->gen2 = RIDER_PLACED_BY_ACT;
            rider->genCount = 0;
            rider->posX = unit->posX;
            rider->posY = unit->posY;
            rider->flags |= RIDER_FLAGS;
            playSe(SOUND_LEAP_OFF, rider->x);
        }
        rec->altSortY = unit->coordY;
        u->frameCounter = 1;
    }
    const BattleUnit* ub = getBattleUnit(second);
    unit->act = BATTLE_MOTION_RUN;
    if (ub != nullptr)
        headFor(unit, (float)ub->homeX, (float)ub->homeY);
    loopStep(unit);
    int h = 0, offset = 0;
    if (rider != nullptr) {
        const int* row = BattlePositionTable[PositionSlotMap[pA]];
        headFor(rider, (float)row[2], (float)row[3]);
        h = rider->genCount;
        // The hop starts from the saddle height and ends on the ground at 0. With altSortY = -50,
        // frame 31 gives -19 and frame 32 gives 14, so the rider lands on frame 32.
        offset = rec->altSortY + hopOffset(h);
        rider->genCount = (int16_t)(h + 1);
        stepBattleAnimation(rider, 0);
        placeRider(rider, offset);
    }
    if (rider != nullptr && !(h > HOP_TOP && offset >= 0))
        return;
    removeUnitAt(pB, nullptr);
    settleEntered(enterPrepared(rr->secondUnit, pB, nullptr));
    removeUnitAt(pA, nullptr);
    Action* first = enterPrepared(rr->firstUnit, pA, nullptr);
    if (first != nullptr)
        setUnitOverlay(first, rr->overlayGraphic);
    settleEntered(first);
    removeUnitAttachment(&u->rider);
    removeRideRecord(&u->ridePair);
    if (first != nullptr)
        playSe(SOUND_LAND_OFF, first->x);
    finishRide(unit, u);
}

void mount(Action* unit, BattleUnit* u)
{
    const TargetRecord* r = currentRecord(u);
    Action* rec = actionFromHandle(u->ridePair);
    RideRecord* rr = getRideRecord(rec);
    // A ride needs its record, and every table entry it writes must be one
    // of the 22 positions: anything else ends the act unplayed.
    if (r == nullptr || r->position == TARGET_END_MARK || rr == nullptr || !validPosition(r->value)
        || !validPosition(r->value2) || (r->flags != 0 && !validPosition(r->position))) {
        u->frameCounter = 0;
        endAct(unit);
        return;
    }
    // Nonzero flags join and zero flags part. Parting writes only the entries in value and value2,
    // which is why the check above looks at position only for a join.
    if (r->flags != 0)
        join(unit, u, rec, rr, r);
    else
        part(unit, u, rec, rr, r);
}

// The unit leaps to the record's place without joining: its own graphic is blanked while a rider
// figure made from it does the hop, and it reappears at the record's position on landing.
void leapToPair(Action* unit, BattleUnit* u)
{
    Action* rec = actionFromHandle(u->ridePair);
    if (getRideRecord(rec) == nullptr) {
        u->frameCounter = 0;
        endAct(unit);
        return;
    }
    Action* rider = actionFromHandle(u->rider);
    if (u->frameCounter == 0) {
        // Keeps the graphic for the landing; this and newRider below must read animId before it is
        // set to -1.
        u->equipGraphic2 = unit->animId;
        rec->altSortX = unit->coordX;
        rec->altSortY = unit->coordY;
        rider = newRider(unit, unit->animId);
        u->rider = actionHandleOf(rider);
        if (rider != nullptr) {
            takeLook(rider, unit);
            rider->posX = unit->posX;
            rider->posY = unit->posY;
            playSe(SOUND_LEAP, rider->x);
        }
        unit->animId = -1;
        unit->graphic = -1;
        faceFromStart(unit);
        u->frameCounter = 1;
    }
    int h = 0, hop = 0;
    if (rider != nullptr) {
        headFor(rider, rec->posX + (float)rec->altSortX, rec->posY);
        h = rider->genCount;
        hop = hopOffset(h);
        rider->genCount = (int16_t)(h + 1);
        stepBattleAnimation(rider, 0);
        placeRider(rider, hop);
    }
    if (rider != nullptr && !(h > HOP_TOP && hop >= rec->altSortY))
        return;
    removeUnitAttachment(&u->rider);
    unit->posX = rec->posX;
    unit->posY = rec->posY;
    unit->animId = u->equipGraphic2;
    removeRideRecord(&u->ridePair);
    playSe(SOUND_LAND_ON, unit->x);
    loopStep(unit);
    finishRide(unit, u);
}

// The rider falls straight down where the pair stands. The mount's prepared unit takes over pB on
// the first call, the rider's unit enters pA at landing, and the acting unit is then killed, so
// this act ends without finishRide.
void dismount(Action* unit, BattleUnit* u)
{
    const TargetRecord* r = currentRecord(u);
    Action* rec = actionFromHandle(u->ridePair);
    RideRecord* rr = getRideRecord(rec);
    if (r == nullptr || r->position == TARGET_END_MARK || rr == nullptr || !validPosition(r->value)
        || !validPosition(r->value2)) {
        u->frameCounter = 0;
        endAct(unit);
        return;
    }
    int pA = r->value, pB = r->value2;
    Action* rider = actionFromHandle(u->rider);
    Action* mountUnit = nullptr;
    if (u->frameCounter == 0) {
        removeUnitAt(pB, unit);
        mountUnit = enterPrepared(rr->secondUnit, pB, unit);
        if (BattleUnit* m = getBattleUnit(mountUnit))
            m->act = ACT_STAND;
        unit->flags |= ACT_FLAG_HIDDEN;
        unit->animId = -1;
        unit->graphic = -1;
        clearMarks(u);
        if (mountUnit != nullptr)
            faceFromStart(mountUnit);
        if (rider != nullptr) {
            // The rider now sits on the mount's entry: it stays while the
            // mount stands there.
            if (mountUnit != nullptr) {
                rider->linkAction = actionHandleOf(mountUnit);
                rider->gen1 = pB;
            }
            rider->dir = mountUnit != nullptr ? mountUnit->dir : unit->dir;
            rider->gen2 = RIDER_PLACED_BY_ACT;
            rider->genCount = 0;
        }
        playSe(SOUND_LEAP_OFF, unit->x);
        u->frameCounter = 1;
    } else {
        // mountUnit is local, so later calls find the entered mount again through the record's
        // handle.
        mountUnit = actionFromHandle(rr->secondUnit);
        if (getBattleUnit(mountUnit) == nullptr)
            mountUnit = nullptr;
    }
    unit->act = BATTLE_MOTION_RUN;
    const Action* at = mountUnit != nullptr ? mountUnit : unit;
    int offset = 0;
    if (rider != nullptr) {
        int h = rider->genCount;
        // The fall speeds up from the saddle height: with coordY = -50, frame 15 gives 45 - 50 =
        // -5 and frame 16 gives 51 - 50 = 1, which ends it. Without a rider offset stays 0 and the
        // landing follows in the same call.
        offset = h * h / 5 + at->coordY;
        rider->genCount = (int16_t)(h + 1);
        rider->act = RIDER_MOTION_FALL;
        rider->flags |= RIDER_FLAGS;
        rider->posX = at->posX;
        rider->posY = at->posY;
        stepBattleAnimation(rider, 0);
        placeRider(rider, offset);
    }
    if (offset < 0)
        return;
    Action* first = nullptr;
    // The acting unit is spared here because its position is still needed to place the first unit.
    if (getActiveUnit(pA) != unit)
        removeUnitAt(pA, nullptr);
    first = enterPrepared(rr->firstUnit, pA, unit);
    if (first != nullptr)
        setUnitOverlay(first, rr->overlayGraphic);
    settleEntered(first);
    removeUnitAttachment(&u->rider);
    removeRideRecord(&u->ridePair);
    if (mountUnit != nullptr)
        refreshStatusIcons(mountUnit);
    playSe(SOUND_LAND_OFF, unit->x);
    resumeCurrentAct(mountUnit);
    u->frameCounter = 0;
    // The unit goes; its table entry is the entered units' now.
    for (int p = 0; p < BATTLE_POSITIONS; ++p)
        if (getActiveUnit(p) == unit)
            setActiveUnit(p, nullptr);
    // Killed last, since the steps above still use the unit and its BattleUnit.
    KillAction(unit);
}

} // namespace

// Returns 1 when the act number belongs to riding, even if the act is still running, and 0 when it
// does not. The unit must have a BattleUnit.
int playRideAct(Action* unit, int act)
{
    BattleUnit* u = getBattleUnit(unit);
    switch (act) {
    case ACT_MOUNT: mount(unit, u); return 1;
    case ACT_LEAP_TO_PAIR: leapToPair(unit, u); return 1;
    case ACT_DISMOUNT: dismount(unit, u); return 1;
    default: return 0;
    }
}
