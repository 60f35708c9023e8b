// The spirit form and riding on the acts fixture. The ride records that
// acts 217-219 read are built here as a riding command would make them:
// the meeting place and the joined look on the record, the prepared units,
// status flags and overlay in its work area.
#include "acts_fixture.h"

#include "battle/ride_record.h"
#include "battle/unit_marks.h"
#include "datagen/dg_battle_art.h"
#include "model/look_graphics.h"

#include <cstring>
#include <vector>

namespace {

enum {
    SPIRIT_FORM = 158,
    MOUNT = 217,
    LEAP_TO_PAIR = 218,
    DISMOUNT = 219,
    RIDER_BODY = 100100,
    MOUNT_BODY = 105100,
    SPIRIT_LOOK = 100501,
    ENTERING = 0x80000,
    OVERLAY = 22326,
    MOUNT_POS = 5,
};

class Spirit : public Acts {
protected:
    // Frames of the whole list until the act ends (0 when it never does).
    int runUntilEnd(int act, int limit = 600)
    {
        for (int n = 1; n <= limit; ++n) {
            RunActions();
            if (u->act != act)
                return n;
        }
        return 0;
    }
};

} // namespace

// Entering with positions 0-3 takes that element's figure, look and four
// overlays; a position outside 0-3 names no element: the record is passed
// over and nothing changes.
TEST_F(Spirit, EnteringTakesTheElementOfThePosition)
{
    struct Case {
        int position;
        int element;        // 0: nothing changes
        int figure;         // the entering figure (facing variant 0)
        int front;          // the first overlay
    } cases[] = {
        {2, 3, 110444, 110450},
        {0, 1, 110420, 110426},
        {7, 0, 0, 0},
        {4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        freshUnits();
        a->animId = RIDER_BODY;
        a->dir = 0;
        queue(a, {SPIRIT_FORM, AFTER});
        pushTarget2(a, c.position, ENTERING, 0, SPIRIT_LOOK);
        RunActions();
        Action* figure = actionFromHandle(u->spiritFront);
        if (c.element == 0) {
            EXPECT_EQ(u->act, AFTER);
            EXPECT_EQ(u->targetIndex, 1);
            EXPECT_EQ(a->animId, RIDER_BODY);
            EXPECT_EQ(u->spiritElement, 0);
            EXPECT_EQ(u->statusFlags & STATUS_SPIRIT, 0);
            EXPECT_EQ(figure, nullptr);
            continue;
        }
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->animId, c.figure);
        EXPECT_EQ(a->colourMask, 8);
        ASSERT_GT(runUntilEnd(SPIRIT_FORM), 0);
        EXPECT_EQ(u->act, AFTER);
        EXPECT_EQ(u->targetIndex, 1);
        EXPECT_EQ(u->spiritElement, c.element);
        EXPECT_EQ(a->animId, SPIRIT_LOOK);
        EXPECT_EQ(u->equipGraphic2, RIDER_BODY);
        EXPECT_NE(u->statusFlags & STATUS_SPIRIT, 0);
        EXPECT_EQ(a->colourOverride[3], 255);
        EXPECT_EQ(a->colourMask, 0);
        Action* front = actionFromHandle(u->spiritFront);
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->animId, c.front);
        for (int i = 0; i < 3; ++i) {
            Action* layer = actionFromHandle(u->spiritLayers[i]);
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->animId, c.front + 1 + i);
        }
    }
}

// Leaving fades the unit in by 7 a frame from 0 to 255 with the record's
// graphic; element 0 makes no fading figure and leaves ridePair empty, an
// element makes its leaving figure. The overlays go at once.
TEST_F(Spirit, LeavingFadesInBehindTheElementsFigure)
{
    struct Case {
        int element;
        int figure;     // 0: none
    } cases[] = {{0, 0}, {2, 110435}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        freshUnits();
        a->animId = SPIRIT_LOOK;
        a->dir = 0;
        u->statusFlags |= STATUS_SPIRIT;
        u->spiritElement = (uint8_t)c.element;
        u->spiritFront = actionHandleOf(attachUnitEffect(a, 0, 2, 110438));
        queue(a, {SPIRIT_FORM, AFTER});
        pushTarget2(a, 0, 0, 0, RIDER_BODY);
        battleUnitProc(a);
        EXPECT_EQ(a->animId, RIDER_BODY);
        EXPECT_EQ(u->statusFlags & STATUS_SPIRIT, 0);
        EXPECT_EQ(actionFromHandle(u->spiritFront), nullptr);
        EXPECT_EQ(a->colourOverride[3], 0);
        Action* figure = actionFromHandle(u->ridePair);
        if (c.figure == 0) {
            EXPECT_EQ(figure, nullptr);
        } else {
            ASSERT_NE(figure, nullptr);
            EXPECT_EQ(figure->animId, c.figure);
        }
        int alpha = 0, frames = 0;
        while (u->act == SPIRIT_FORM && frames < 100) {
            battleUnitProc(a);
            ++frames;
            if (u->act == SPIRIT_FORM) {
                EXPECT_EQ(a->colourOverride[3], alpha + 7);
                alpha = a->colourOverride[3];
            }
        }
        EXPECT_EQ(u->act, AFTER);
        EXPECT_GT(alpha + 7, 255);
        EXPECT_EQ(a->colourOverride[3], 255);
        EXPECT_EQ(a->colourMask, 0);
        EXPECT_EQ(u->ridePair, ACTION_HANDLE_NONE);
        EXPECT_EQ(u->spiritElement, 0);
        EXPECT_EQ(u->targetIndex, 1);
    }
}

namespace {

class Ride : public Acts {
protected:
    void SetUp() override
    {
        Acts::SetUp();
        makeMount();
    }
    void makeMount()
    {
        a->animId = RIDER_BODY;
        mount = unitAt(MOUNT_POS);
        mount->animId = MOUNT_BODY;
        battleUnitProc(a);
        battleUnitProc(mount);
    }
    // A ride record meeting at a point with the joined look.
    Action* record(float x, float y, int prepared)
    {
        Action* r = makeRideRecord();
        EXPECT_NE(r, nullptr);
        r->posX = x;
        r->posY = y;
        r->animId = RIDER_BODY;
        std::strcpy(r->names, "Pair");
        r->level = 7;
        r->lp = 55;
        r->fp = 33;
        RideRecord* rr = getRideRecord(r);
        rr->statusFlags = STATUS_PLAYER | STATUS_ELEMENT_FIRST;
        rr->overlayGraphic = OVERLAY;
        if (prepared) {
            first = prepareRideUnit(UNIT_POS);
            second = prepareRideUnit(MOUNT_POS);
            first->animId = RIDER_BODY;
            second->animId = MOUNT_BODY;
            rr->firstUnit = actionHandleOf(first);
            rr->secondUnit = actionHandleOf(second);
        }
        u->ridePair = actionHandleOf(r);
        return r;
    }
    // Plays the act to its end and keeps the rider's offsets over its
    // ground point (0 when it ends on the first frame).
    int playRide(int act, std::vector<int>* offsets, int limit = 200)
    {
        for (int n = 1; n <= limit; ++n) {
            battleUnitProc(a);
            Action* r = actionFromHandle(u->rider);
            if (r != nullptr && !r->dead && r->gen2 != 0 && offsets != nullptr)
                offsets->push_back(r->y - ((int)r->posY + shakeOffsetY));
            if (a->dead || u->act != act)
                return n;
        }
        return 0;
    }
    Action* mount = nullptr;
    Action* first = nullptr;
    Action* second = nullptr;
};

int highest(const std::vector<int>& offsets)
{
    int top = 0;
    for (int o : offsets)
        top = o < top ? o : top;
    return top;
}

} // namespace

// The pair joins on the record's place: the rider leaps 225 px high and
// lands on the mount's attach point; the joined unit takes the record's
// look, status and overlay. With p0 equal to pA it keeps its entry; with
// another p0 it moves there (home point, own position following).
TEST_F(Ride, MountJoinsThePairAtP0)
{
    for (int p0 : {(int)UNIT_POS, 2}) {
        SCOPED_TRACE(p0);
        freshUnits();
        makeMount();
        OwnBattlePosition = MOUNT_POS;
        const int* home = BattlePositionTable[PositionSlotMap[UNIT_POS]];
        record((float)home[2], (float)home[3], 0);
        queue(a, {MOUNT, AFTER});
        pushTarget2(a, p0, 1, UNIT_POS, MOUNT_POS);
        std::vector<int> offsets;
        ASSERT_GT(playRide(MOUNT, &offsets), 1);
        EXPECT_EQ(u->act, AFTER);
        // Up 225 px, and still above the mount's attach point until it
        // lands there.
        EXPECT_EQ(highest(offsets), -225);
        ASSERT_FALSE(offsets.empty());
        EXPECT_LT(offsets.back(), DG_BATTLE_ATTACH_Y);
        EXPECT_TRUE(mount->dead);
        EXPECT_EQ(getActiveUnit(MOUNT_POS), nullptr);
        EXPECT_EQ(getActiveUnit(p0), a);
        EXPECT_EQ(u->position, p0);
        EXPECT_EQ(OwnBattlePosition, p0 == UNIT_POS ? MOUNT_POS : p0);
        if (p0 != UNIT_POS) {
            EXPECT_EQ(getActiveUnit(UNIT_POS), nullptr);
            EXPECT_EQ(a->posX, (float)u->homeX);
            EXPECT_EQ(u->homeX, BattlePositionTable[PositionSlotMap[p0]][2]);
        }
        EXPECT_STREQ(a->names, "Pair");
        EXPECT_EQ(a->lp, 55);
        EXPECT_EQ(a->level, 7);
        EXPECT_EQ(u->statusFlags, STATUS_PLAYER | STATUS_ELEMENT_FIRST);
        EXPECT_EQ(u->elementMarkers[0], 1);
        EXPECT_NE(actionFromHandle(u->overlay), nullptr);
        EXPECT_EQ(u->ridePair, ACTION_HANDLE_NONE);
        Action* rider = actionFromHandle(u->rider);
        ASSERT_NE(rider, nullptr);
        EXPECT_FALSE(rider->dead);
        EXPECT_EQ(rider->animId, getRidingGraphic(RIDER_BODY));
        EXPECT_EQ(rider->gen2, 0);
        EXPECT_EQ(rider->y, a->y + a->coordY);
        EXPECT_EQ(u->targetIndex, 1);
    }
}

// Positions outside 0-21 are never written: the act ends unplayed.
TEST_F(Ride, RideWithAPositionOutsideTheTableEnds)
{
    const int bad[][3] = {{22, UNIT_POS, MOUNT_POS}, {UNIT_POS, -1, MOUNT_POS}, {UNIT_POS, UNIT_POS, 40}};
    for (int act : {MOUNT, DISMOUNT}) {
        for (const auto& p : bad) {
            SCOPED_TRACE(act);
            if (act == DISMOUNT && p[0] == 22)
                continue;   // the dismount reads no p0
            freshUnits();
            makeMount();
            record(300, 240, 1);
            queue(a, {act, AFTER});
            pushTarget2(a, p[0], 1, p[1], p[2]);
            battleUnitProc(a);
            EXPECT_EQ(u->act, AFTER);
            EXPECT_EQ(getActiveUnit(UNIT_POS), a);
            EXPECT_EQ(getActiveUnit(MOUNT_POS), mount);
            EXPECT_FALSE(mount->dead);
            EXPECT_EQ(actionFromHandle(u->rider), nullptr);
        }
    }
}

// The pair parts (a record flags field of 0): the rider hops off from the
// mount's attach height and, once down, both prepared units enter their
// entries; the unit that was the pair goes.
TEST_F(Ride, MountWithFlagsZeroPartsThePair)
{
    setUnitRider(a, RIDER_BODY, MOUNT_BODY);
    record(0, 0, 1);
    queue(a, {MOUNT, AFTER});
    pushTarget2(a, UNIT_POS, 0, UNIT_POS, MOUNT_POS);
    std::vector<int> offsets;
    ASSERT_GT(playRide(MOUNT, &offsets), 16);
    // From the mount's attach height up 225 px, and down to the ground.
    ASSERT_FALSE(offsets.empty());
    EXPECT_EQ(offsets.front(), DG_BATTLE_ATTACH_Y);
    EXPECT_EQ(highest(offsets), DG_BATTLE_ATTACH_Y - 225);
    EXPECT_LT(offsets.back(), 0);
    EXPECT_EQ(getActiveUnit(UNIT_POS), first);
    EXPECT_EQ(getActiveUnit(MOUNT_POS), second);
    for (Action* x : {first, second}) {
        ASSERT_NE(getBattleUnit(x), nullptr);
        EXPECT_EQ(x->flags & ACT_FLAG_HIDDEN, 0);
    }
    EXPECT_NE(actionFromHandle(getBattleUnit(first)->overlay), nullptr);
    EXPECT_EQ(getBattleUnit(second)->overlay, ACTION_HANDLE_NONE);
    EXPECT_TRUE(a->dead);
    EXPECT_TRUE(mount->dead);
}

// A unit leaps onto the ride's place: hidden while its rider form hops
// there 225 px high, then standing there with its own graphic.
TEST_F(Ride, LeapToPairHopsToThePlace)
{
    record(300, 240, 0);
    queue(a, {LEAP_TO_PAIR, AFTER});
    pushTarget(a, UNIT_POS, 0, 0);
    battleUnitProc(a);
    EXPECT_EQ(a->animId, -1);
    Action* rider = actionFromHandle(u->rider);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->animId, getRidingGraphic(RIDER_BODY));
    std::vector<int> offsets;
    ASSERT_GT(playRide(LEAP_TO_PAIR, &offsets), 0);
    EXPECT_EQ(highest(offsets), -225);
    EXPECT_EQ(u->act, AFTER);
    EXPECT_EQ(a->posX, 300.0f);
    EXPECT_EQ(a->posY, 240.0f);
    EXPECT_EQ(a->animId, RIDER_BODY);
    EXPECT_TRUE(rider->dead);
    EXPECT_EQ(u->ridePair, ACTION_HANDLE_NONE);
}

// The dismount: the mount enters pB at once where the pair stands, the
// rider falls off it, and when down the rider's unit enters pA with the
// record's overlay; the pair's unit goes and the mount resumes.
TEST_F(Ride, DismountEntersBothPreparedUnits)
{
    setUnitRider(a, RIDER_BODY, MOUNT_BODY);
    record(0, 0, 1);
    a->posX = 250;
    a->posY = 260;
    queue(a, {DISMOUNT, AFTER});
    pushTarget2(a, UNIT_POS, 0, UNIT_POS, MOUNT_POS);
    battleUnitProc(a);
    EXPECT_TRUE(mount->dead);
    EXPECT_EQ(getActiveUnit(MOUNT_POS), second);
    ASSERT_NE(getBattleUnit(second), nullptr);
    EXPECT_EQ(second->posX, 250.0f);
    EXPECT_EQ(second->flags & ACT_FLAG_HIDDEN, 0);
    EXPECT_NE(a->flags & ACT_FLAG_HIDDEN, 0);
    std::vector<int> offsets;
    if (!a->dead) {
        ASSERT_GT(playRide(DISMOUNT, &offsets), 0);
    }
    for (size_t i = 1; i < offsets.size(); ++i)
        EXPECT_GE(offsets[i], offsets[i - 1]);
    EXPECT_TRUE(a->dead);
    EXPECT_EQ(getActiveUnit(UNIT_POS), first);
    ASSERT_NE(getBattleUnit(first), nullptr);
    EXPECT_EQ(first->posX, 250.0f);
    EXPECT_NE(actionFromHandle(getBattleUnit(first)->overlay), nullptr);
    EXPECT_EQ(u->ridePair, ACTION_HANDLE_NONE);
}

// Act 159 (a unit in spirit form going down) keeps the current motion,
// returns to the graphic kept on entering, always makes the leaving
// figure, clears the form only at the end and then falls (act 44).
TEST_F(Spirit, LeaveForDownReturnsTheKeptGraphicAndFalls)
{
    a->animId = SPIRIT_LOOK;
    a->act = BATTLE_MOTION_HIT;
    u->equipGraphic2 = RIDER_BODY;
    u->statusFlags |= STATUS_SPIRIT;
    u->spiritElement = 4;
    queue(a, {159, AFTER});
    battleUnitProc(a);
    EXPECT_EQ(a->animId, RIDER_BODY);
    EXPECT_EQ(a->act, BATTLE_MOTION_HIT);
    Action* figure = actionFromHandle(u->ridePair);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->animId, 110459);
    int frames = 0;
    while (u->act == 159 && frames < 100) {
        EXPECT_NE(u->statusFlags & STATUS_SPIRIT, 0);
        battleUnitProc(a);
        ++frames;
    }
    EXPECT_EQ(u->act, ACT_FALL);
    EXPECT_EQ(u->actRead, 0);
    EXPECT_EQ(u->statusFlags & STATUS_SPIRIT, 0);
    EXPECT_EQ(u->spiritElement, 0);
    EXPECT_EQ(u->ridePair, ACTION_HANDLE_NONE);
}

// Nothing to allocate: the copies, objects and figures are not made, but
// every act still ends (or, for the spirit form, takes the form at once)
// instead of waiting for what never comes.
TEST_F(Spirit, ActsEndWhenNothingCanBeMade)
{
    struct Case {
        int act, flags, position;
    } cases[] = {{101, 0x1, TARGET_POS}, {107, 0x80000, TARGET_POS}, {SPIRIT_FORM, ENTERING, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        freshUnits();
        a->animId = RIDER_BODY;
        queue(a, {c.act, AFTER});
        pushTarget2(a, c.position, c.flags, 10, SPIRIT_LOOK);
        ActionAllocationsLeft = 0;
        int n = 0;
        for (n = 1; n <= 50 && u->act == c.act; ++n)
            battleUnitProc(a);
        ActionAllocationsLeft = -1;
        EXPECT_EQ(u->act, AFTER);
        if (c.act == SPIRIT_FORM) {
            EXPECT_EQ(u->spiritElement, 2);
            EXPECT_EQ(a->animId, SPIRIT_LOOK);
            EXPECT_EQ(u->equipGraphic2, RIDER_BODY);
        }
    }
}
