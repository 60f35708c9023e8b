/*
 * Flies carriers with seated riders into and out of the field. handleCarrierAction reads a record,
 * creates a departing or arriving carrier and takes its members off the field. Each carrier is an
 * Action whose callback runs once per step: it works out the flight position, moves the state on,
 * and then steps, places and attaches the riders. Riders are Actions without a callback here,
 * owned by the carrier's seats. A departure goes from boarding through take-off to a climbing
 * spiral; an arrival glides in, unloads its riders and leaves. CarrierList links the live
 * carriers, so a carrier must be unlinked before it is killed.
 */
#include "field/carriers.h"

#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "field/character_draw_entries.h"
#include "field/character_marks.h"
#include "field/character_motion.h"
#include "field/direction_wrap.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_character_state.h"
#include "gfx/animation.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"
#include "net/payload_fields.h"
#include "sound/sound_effects.h"

#include <cmath>
#include <numbers>

// Head of a singly linked list running through CarrierWork::next, in order of creation.
Action* CarrierList;
// Optional; called when the own character boards a departing carrier, just before its actions are
// locked.
void (*OwnBoardingHook)(void);

// Arriving carriers are tested against all four borders, departing ones only against left and
// right.
enum {
    // Screen x beyond which a carrier has left the picture.
    CARRIER_OFF_LEFT = -300,
    CARRIER_OFF_RIGHT = 940,
    CARRIER_OFF_TOP = -300,
    CARRIER_OFF_BOTTOM = 780,
    // A departing carrier leaves only after this many frames of its climb.
    CARRIER_CLIMB_FRAMES = 300,
    // Frames of boarding before the take-off may start.
    CARRIER_BOARDING_FRAMES = 10,
    // Frames from take-off to the top of a jump. The height is (n - 15)² - 225: 0 at n = 0, -225
    // at n = 15 and 0 again at n = 30, negative being up on the screen.
    JUMP_FRAMES = 15,
};

// Positions that keep growing with the frame count are held within this
// range before they become ints.
static const double POSITION_LIMIT = 100000.0;

// ------------------------------------------------------------ fields

CarrierWork* carrierWork(const Action* a)
{
    // Valid for carriers only: createCarrier requests a block of this size, while createRider
    // requests none.
    return a != nullptr ? (CarrierWork*)a->yobi : nullptr;
}
// The state is a plain number kept in the pointer field extra, which must not be dereferenced.
int carrierState(const Action* a) { return (int)(intptr_t)a->extra; }
void setCarrierState(Action* a, int state) { a->extra = (void*)(intptr_t)state; }
// -1 means the carrier sets no motion, and seatedMotion then chooses one by the rider's graphic.
int& carrierSeatMotion(Action* a) { return a->genBlock[0]; }
// The direction at creation. It stays fixed while dir turns with the spiral, which is computed
// from it.
int& carrierSavedDirection(Action* a) { return a->genCount; }
int& carrierDrawEntry(Action* a) { return a->gen5; }
int& riderSeat(Action* a) { return a->level; }
// Shares gen5 with carrierDrawEntry, so which accessor is right depends on whether the Action is a
// rider or a carrier.
int& riderCounter(Action* a) { return a->gen5; }
int& riderDrawX(Action* a) { return a->gen1; }
int& riderDrawY(Action* a) { return a->gen2; }

static int clampPosition(double v)
{
    // Limited before the cast, because converting a double that does not fit an int is undefined.
    // The fraction is cut toward zero.
    if (v > POSITION_LIMIT)
        v = POSITION_LIMIT;
    if (v < -POSITION_LIMIT)
        v = -POSITION_LIMIT;
    return (int)std::trunc(v);
}

static int inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// ------------------------------------------------------------ tables

// Seat shifts (dx, dy) by row, seat and carrier direction; rows 1 and 2
// belong to the two carrier families, every other pair is (0, 0).
static const int SEAT_OFFSETS[3][CARRIER_SEATS][8][2] = {
    {},
    {
        {{-41, 15}, {-44, 0}, {-19, -9}, {0, -15}, {28, -12}, {44, 6}, {33, 15}, {0, 20}},
        {{19, -9}, {44, 0}, {41, 15}, {0, 20}, {-33, 15}, {-44, 6}, {-28, -12}, {0, -15}},
        {},
        {{29, 9}, {0, 24}, {-29, 9}, {-45, -9}, {-31, -21}, {0, -18}, {31, -21}, {45, -9}},
        {},
    },
    {
        {},
        {{34, 15}, {0, 21}, {-34, 15}, {-47, 2}, {-33, -11}, {0, -17}, {33, -11}, {47, 2}},
        {{65, 27}, {0, 38}, {-64, 27}, {-97, 0}, {-64, -31}, {0, -40}, {64, -31}, {97, 0}},
        {},
        {},
    },
};

void seatOffset(int graphic, int seat, int direction, int* dx, int* dy)
{
    // Graphics outside both families use row 0, which is all zero. Graphic 110783 with seat 0 and
    // direction 1 gives (-44, 0). An invalid seat or direction also yields (0, 0), set before the
    // check.
    int row = inRange(graphic, 110782, 110787) ? 1 : inRange(graphic, 110788, 110793) ? 2 : 0;
    *dx = *dy = 0;
    if (seat < 0 || seat >= CARRIER_SEATS || direction < 0 || direction > 7)
        return;
    *dx = SEAT_OFFSETS[row][seat][direction][0];
    *dy = SEAT_OFFSETS[row][seat][direction][1];
}

int seatedMotion(int graphic)
{
    // Used while the carrier imposes no seat motion of its own; graphics outside these ranges get
    // motion 0.
    if (inRange(graphic, 114000, 114169))
        return 3;
    if (inRange(graphic, 100000, 100999) || inRange(graphic, 105000, 106800) || inRange(graphic, 110350, 110373))
        return 11;
    return 0;
}

double carrierHeading(int direction)
{
    // Radians, counter-clockwise with 0 pointing right: direction 0 is 135 degrees and each
    // further direction 45 less, so direction 3 is 0. Screen y grows downward, so callers must
    // negate the sine.
    static const double HEADING[8] = {3 * std::numbers::pi / 4, std::numbers::pi / 2, std::numbers::pi / 4, 0.0,
                                      7 * std::numbers::pi / 4, 3 * std::numbers::pi / 2,
                                      5 * std::numbers::pi / 4, std::numbers::pi};
    return HEADING[wrapDirection(direction)];
}

// The spiral's base angle in degrees by the saved direction.
static const int SPIRAL_BASE_ANGLE[8] = {45, 0, 315, 270, 225, 180, 135, 90};

// ------------------------------------------------------------ list

void addCarrier(Action* carrier)
{
    if (carrier == nullptr)
        return;
    // The new carrier becomes the tail, so its link must end the list. Walking a pointer to the
    // link handles the empty list without a special case.
    carrierWork(carrier)->next = nullptr;
    Action** link = &CarrierList;
    while (*link != nullptr)
        link = &carrierWork(*link)->next;
    *link = carrier;
}

// Only unlinks; the Action lives on until killCarrier. A carrier that is not in the list changes
// nothing.
void removeCarrier(Action* carrier)
{
    for (Action** link = &CarrierList; *link != nullptr; link = &carrierWork(*link)->next) {
        if (*link == carrier) {
            *link = carrierWork(carrier)->next;
            carrierWork(carrier)->next = nullptr;
            return;
        }
    }
}

// Does not touch CarrierList, so the caller has to unlink the carrier or reset the list.
static void killCarrier(Action* carrier)
{
    CarrierWork* w = carrierWork(carrier);
    for (Action*& rider : w->riders) {
        KillAction(rider);
        rider = nullptr;
    }
    KillAction(carrier);
}

void clearCarrierList(void)
{
    // Drops the head only. No Action is killed, unlike in killAllCarriers.
    CarrierList = nullptr;
}

void killAllCarriers(void)
{
    Action* c = CarrierList;
    while (c != nullptr) {
        // Read before the kill, since the link lives in the carrier's own work block.
        Action* next = carrierWork(c)->next;
        killCarrier(c);
        c = next;
    }
    CarrierList = nullptr;
}

int isInFlightScene(void)
{
    return GameMode == GAME_MODE_FIELD && ScreenStep >= 250 && ScreenStep <= 252;
}

Action* findCarrierOfMember(int objectId)
{
    // Empty seats hold 0, so an id of 0 would match the first carrier with a free seat.
    if (objectId <= 0)
        return nullptr;
    for (Action* c = CarrierList; c != nullptr; c = carrierWork(c)->next)
        for (int id : carrierWork(c)->memberIds)
            if (id == objectId)
                return c;
    return nullptr;
}

int isOwnCharacterOnCarrier(void)
{
    return findCarrierOfMember(PlayerRecord.objectId) != nullptr;
}

Action* carrierMemberAction(int objectId)
{
    if (objectId <= 0)
        return nullptr;
    // The own character has its own Action pointer; other ids go through the field's lookup.
    // Callers must expect null.
    if (objectId == PlayerRecord.objectId)
        return ownCharacterAction;
    return getCharacterAction(objectId);
}

void setCarrierMembers(Action* carrier, const int* ids)
{
    CarrierWork* w = carrierWork(carrier);
    for (int seat = 0; seat < CARRIER_SEATS; ++seat)
        if (ids[seat] > 0)
            w->memberIds[seat] = ids[seat];
}

// ------------------------------------------------------------ screen position

// The carrier's screen position on its cell, before the flight's offsets.
static void baseScreenPosition(Action* a)
{
    refreshScreenPosition(a);
}

// ------------------------------------------------------------ riders

static Action* createRider(Action* carrier, int seat, Action* member, int state)
{
    Action* r = GetAction(RIDER_RUN_PRIORITY, 0);
    if (r == nullptr)
        return nullptr;
    r->flags = RIDER_ACTION_FLAGS;
    r->drawPriority = CARRIER_DRAW_PRIORITY;
    r->animId = member->animId;
    r->dir = member->dir;
    r->act = 0;
    // The member's screen position at creation is kept as the starting point from which
    // departingRiderStep slides the rider to the carrier.
    r->x = member->x;
    r->y = member->y;
    r->owner = carrier;
    riderSeat(r) = seat;
    riderCounter(r) = 0;
    r->extra = (void*)(intptr_t)state;
    return r;
}

static int riderState(const Action* r) { return (int)(intptr_t)r->extra; }
static void setRiderState(Action* r, int state) { r->extra = (void*)(intptr_t)state; }

// The motion of a seated rider: the carrier's seat motion when it has one.
static int seatMotionFor(Action* carrier, Action* rider)
{
    int m = carrierSeatMotion(carrier);
    return m >= 0 ? m : seatedMotion(rider->animId);
}

// The rider's drawing position: the carrier's place, the slide, its own
// frame shift, the jump and the seat.
static void placeRider(Action* carrier, Action* rider, int slideX, int slideY, int offX, int height)
{
    int dx, dy;
    // The seat shift uses the carrier's current direction, so riders move around it as it turns.
    seatOffset(carrier->animId, riderSeat(rider), carrier->dir, &dx, &dy);
    riderDrawX(rider) = carrier->x + slideX + getAnimationFrameOffset(rider, 0) + offX + dx;
    riderDrawY(rider) = carrier->y + slideY + getAnimationFrameOffset(rider, 1) + height + dy;
}

static void departingRiderStep(Action* carrier, Action* rider)
{
    int n = riderCounter(rider);
    int ax = carrier->coordX, ay = carrier->coordY;
    int height = ay, offX = ax;
    if (riderState(rider) == RIDER_JUMP_ON) {
        if (n == 0)
            playSe(SOUND_RIDER_JUMP_ON, rider->x);
        // The jump ends on the way down at the height coordY. With ay = -60, frame 28 gives 169 -
        // 225 = -56, which is past -60, so the rider lands and is set to exactly -60.
        height = (n - JUMP_FRAMES) * (n - JUMP_FRAMES) - 225;
        int landed = n > JUMP_FRAMES && height >= ay;
        if (landed)
            height = ay;
        rider->act = 11;
        offX = n < JUMP_FRAMES ? ax * n / JUMP_FRAMES : ax;
        if (landed) {
            setRiderState(rider, RIDER_SEATED_DEPART);
            n = 0;
            playSe(SOUND_RIDER_LAND_ON, rider->x);
            rider->act = seatMotionFor(carrier, rider);
        }
    } else {
        rider->act = seatMotionFor(carrier, rider);
    }
    Action* member = carrierMemberAction(carrierWork(carrier)->memberIds[riderSeat(rider)]);
    if (member != nullptr) {
        // Derived again from the member on each step, so a changed look carries over to the rider.
        // The seat motion is then chosen again because it can depend on this graphic.
        rider->animId = getRidingGraphic(member->animId);
        if (riderState(rider) == RIDER_SEATED_DEPART)
            rider->act = seatMotionFor(carrier, rider);
        rider->dir = carrier->dir;
        stepAnimation(rider, 100, 0, 0);
        int slideX = 0, slideY = 0;
        if (riderState(rider) == RIDER_JUMP_ON && n < JUMP_FRAMES) {
            // The distance to the starting point shrinks to 0 over 15 frames: a rider who began 60
            // pixels away is still 40 away at n = 5.
            slideX = (rider->x - carrier->x) * (JUMP_FRAMES - n) / JUMP_FRAMES;
            slideY = (rider->y - carrier->y) * (JUMP_FRAMES - n) / JUMP_FRAMES;
        }
        placeRider(carrier, rider, slideX, slideY, offX, height);
    }
    riderCounter(rider) = n + 1;
}

// The member's place on the screen, from its world position.
static void memberScreenPosition(Action* member, int* x, int* y)
{
    float sx, sy;
    worldToScreen(member->movePos[0], member->movePos[1], &sx, &sy);
    *x = (int)(sx + 0.5f);
    *y = (int)(sy + 0.5f);
}

static void arrivingRiderStep(Action* carrier, Action* rider)
{
    int n = riderCounter(rider);
    int ax = carrier->coordX, ay = carrier->coordY;
    int height = ay, offX = ax;
    Action* member = carrierMemberAction(carrierWork(carrier)->memberIds[riderSeat(rider)]);
    int slideX = 0, slideY = 0;
    if (riderState(rider) == RIDER_SEATED) {
        rider->act = seatMotionFor(carrier, rider);
    } else if (riderState(rider) == RIDER_JUMP_OFF) {
        // Keeps the count from before the skip below, so the sideways shift still starts from the
        // full coordX.
        int n0 = n;
        if (n == 0) {
            // The jump starts at the saddle's height.
            while ((n - JUMP_FRAMES) * (n - JUMP_FRAMES) - 225 > ay && n < JUMP_FRAMES)
                ++n;
            playSe(SOUND_RIDER_JUMP_OFF, rider->x);
        }
        // Continues the same parabola down to ground level. With coordY = -60 the skip starts the
        // jump at n = 3, height -81, and the rider touches down at n = 30.
        height = (n - JUMP_FRAMES) * (n - JUMP_FRAMES) - 225;
        if (n > JUMP_FRAMES && height >= 0)
            height = 0;
        rider->act = 11;
        offX = ax - ax * n0 / 30;
        if (member != nullptr) {
            int mx, my;
            memberScreenPosition(member, &mx, &my);
            int k = n < JUMP_FRAMES ? n : JUMP_FRAMES;
            // Measured afresh from the carrier's current place, so from frame 15 on the rider
            // stays with the member's position even though the carrier flies on.
            slideX = (mx - carrier->x) * k / JUMP_FRAMES;
            slideY = (my - carrier->y) * k / JUMP_FRAMES;
        }
        if (n >= JUMP_FRAMES + 1 && height == 0) {
            // Landing hands control back: the own character's actions are unlocked, or the hidden
            // field character is shown again. This undoes what takeMembersAboard did.
            setRiderState(rider, RIDER_GONE);
            rider->act = 0;
            playSe(SOUND_RIDER_LAND_OFF, rider->x);
            if (member != nullptr && member == ownCharacterAction)
                unlockOwnActions();
            else
                showFieldCharacter(member);
        }
        riderCounter(rider) = n + 1;
    }
    // Relies on RIDER_SEATED and RIDER_JUMP_OFF being smaller than RIDER_GONE. A rider who has
    // just landed is no longer placed, and attachRiders leaves it out.
    if (riderState(rider) < RIDER_GONE && member != nullptr) {
        rider->animId = getRidingGraphic(member->animId);
        if (riderState(rider) == RIDER_SEATED)
            rider->act = seatMotionFor(carrier, rider);
        rider->dir = riderState(rider) == RIDER_JUMP_OFF ? member->dir : carrier->dir;
        stepAnimation(rider, 100, 0, 0);
        placeRider(carrier, rider, slideX, slideY, offX, height);
    }
}

// Creates a rider for every occupied seat that has none and whose member
// has an Action.
static void createMissingRiders(Action* carrier, int state)
{
    CarrierWork* w = carrierWork(carrier);
    for (int seat = 0; seat < CARRIER_SEATS; ++seat) {
        if (w->memberIds[seat] == 0 || w->riders[seat] != nullptr)
            continue;
        Action* member = carrierMemberAction(w->memberIds[seat]);
        // If no Action is available the seat's rider stays null, and the next call tries again.
        if (member != nullptr)
            w->riders[seat] = createRider(carrier, seat, member, state);
    }
}

// The riders hang in front of the carrier's entry, the one lowest on the
// screen first, so that it is drawn over the others.
static void attachRiders(Action* carrier, int entry)
{
    CarrierWork* w = carrierWork(carrier);
    Action* order[CARRIER_SEATS];
    int count = 0;
    for (Action* r : w->riders)
        if (r != nullptr && riderState(r) != RIDER_GONE)
            order[count++] = r;
    // Sorts by descending y: 200, 240, 220 becomes 240, 220, 200.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (riderDrawY(order[i]) < riderDrawY(order[j])) {
                Action* t = order[i];
                order[i] = order[j];
                order[j] = t;
            }
    for (int i = 0; i < count; ++i)
        attachDrawEntry(entry, 1, order[i], riderDrawX(order[i]), riderDrawY(order[i]));
}

static int putCarrierEntry(Action* carrier)
{
    // Call this after the flight offsets are in x and y. The movePos[1] passed along is still that
    // of the carrier's cell, since the flight does not change it.
    int e = putCharacterDrawEntry(carrier, carrier->x + getAnimationFrameOffset(carrier, 0),
                                  carrier->y + getAnimationFrameOffset(carrier, 1), carrier->movePos[1], 1);
    carrierDrawEntry(carrier) = e;
    return e;
}

// ------------------------------------------------------------ departing

static int departingCarrierProc(Action* a)
{
    CarrierWork* w = carrierWork(a);
    // x and y restart from the cell on each step, so the offsets added below are total
    // displacements, not increments.
    baseScreenPosition(a);
    carrierSeatMotion(a) = -1;
    if (carrierState(a) == CARRIER_BOARDING) {
        stepAnimation(a, 100, 0, 0);
        createMissingRiders(a, RIDER_JUMP_ON);
        // An occupied seat holds back the take-off until its rider exists and has landed; a
        // carrier without members waits only for the frame count.
        int ready = 1;
        for (int seat = 0; seat < CARRIER_SEATS; ++seat)
            if (w->memberIds[seat] != 0 &&
                (w->riders[seat] == nullptr || riderState(w->riders[seat]) != RIDER_SEATED_DEPART))
                ready = 0;
        if (w->counter > CARRIER_BOARDING_FRAMES && ready) {
            setCarrierState(a, CARRIER_TAKE_OFF);
            // -1 marks the take-off motion still playing. The increment at the end skips negative
            // values, so the count stays there until the motion finishes and sets it to 0.
            w->counter = -1;
        }
    } else if (carrierState(a) == CARRIER_TAKE_OFF) {
        if (w->counter < 0) {
            a->act = 2;
            carrierSeatMotion(a) = 0;
            if (stepAnimation(a, 100, 1, 0) != 0 || a->loops > 0)
                w->counter = 0;
        } else {
            double t = w->counter;
            int saved = carrierSavedDirection(a);
            a->act = 3;
            carrierSeatMotion(a) = 3;
            // The base angle is 90 degrees behind the heading, so the circle starts off along the
            // heading. At 3 degrees a frame a turn takes 120 frames, while the radius grows and
            // the carrier climbs 1.4 pixels a frame. For saved direction 1 and t = 100 the angle
            // is 300 and the offset (87, -89).
            double angle = SPIRAL_BASE_ANGLE[wrapDirection(saved)] + 3.0 * t;
            double x = a->x + std::trunc(std::cos(angle * std::numbers::pi / 180.0) * 1.75 * t);
            double y = a->y + std::trunc(-1.4 * t) + std::trunc(-std::sin(angle * std::numbers::pi / 180.0) * 0.6 * t);
            a->x = clampPosition(x);
            a->y = clampPosition(y);
            // One direction step per 15 frames matches the 45 degrees turned in that time; the 8
            // shifts the change to about the middle of a step. Saved direction 2 at count 22 gives
            // 2 - 30 / 15 = 0.
            a->dir = wrapDirection(saved - (w->counter + 8) % 120 / 15);
            stepAnimation(a, 100, 0, 0);
            // The carrier stays alive while the own character is aboard any carrier, even when it
            // is far outside the picture.
            if (findCarrierOfMember(PlayerRecord.objectId) == nullptr && w->counter > CARRIER_CLIMB_FRAMES &&
                (a->x < CARRIER_OFF_LEFT || a->x > CARRIER_OFF_RIGHT)) {
                removeCarrier(a);
                killCarrier(a);
                // Must return at once, because the Action and its work block have just been given
                // up.
                return 0;
            }
        }
    }
    // The carrier is entered first: the riders are placed from its final position and direction,
    // and attachRiders needs the entry number.
    int e = putCarrierEntry(a);
    for (Action* r : w->riders)
        if (r != nullptr)
            departingRiderStep(a, r);
    attachRiders(a, e);
    // Stops at INT32_MAX instead of overflowing.
    if (w->counter >= 0 && w->counter < INT32_MAX)
        w->counter += 1;
    return 0;
}

// ------------------------------------------------------------ arriving

static int arrivingCarrierProc(Action* a)
{
    CarrierWork* w = carrierWork(a);
    baseScreenPosition(a);
    int t = w->counter;
    // The riders start to jump one frame past the lowest point, while the carrier is already
    // flying on.
    if (carrierState(a) == CARRIER_GLIDE_IN && t > CARRIER_ARRIVAL_FRAMES) {
        setCarrierState(a, CARRIER_UNLOADING);
        for (Action* r : w->riders)
            if (r != nullptr)
                setRiderState(r, RIDER_JUMP_OFF);
    }
    double theta = carrierHeading(a->dir);
    // Negative before the lowest point and positive after it, so one formula covers approach and
    // departure. In direction 3, dt = -60 puts the carrier 600 pixels left and 120 up, dt = 60
    // puts it 600 right and 120 up.
    double dt = t - CARRIER_ARRIVAL_FRAMES;
    a->x = clampPosition(a->x + std::trunc(std::cos(theta) * 10.0 * dt));
    a->y = clampPosition(a->y + std::trunc(std::sin(theta) * 10.0 * -dt) - std::trunc(dt * dt / 30.0));
    if (carrierState(a) == CARRIER_UNLOADING) {
        // With no riders at all this stays 1, and the carrier goes straight on to leaving.
        int done = 1;
        for (Action* r : w->riders)
            if (r != nullptr && riderState(r) != RIDER_GONE)
                done = 0;
        if (done)
            setCarrierState(a, CARRIER_LEAVING);
    } else if (carrierState(a) == CARRIER_LEAVING) {
        if (a->x < CARRIER_OFF_LEFT || a->x > CARRIER_OFF_RIGHT || a->y < CARRIER_OFF_TOP ||
            a->y > CARRIER_OFF_BOTTOM) {
            removeCarrier(a);
            killCarrier(a);
            return 0;
        }
    }
    stepAnimation(a, 100, 0, 0);
    int e = putCarrierEntry(a);
    createMissingRiders(a, RIDER_SEATED);
    for (Action* r : w->riders)
        if (r != nullptr)
            arrivingRiderStep(a, r);
    attachRiders(a, e);
    if (w->counter < INT32_MAX)
        w->counter += 1;
    return 0;
}

// ------------------------------------------------------------ creation

static Action* createCarrier(int graphic, int x, int y, int direction, int motion, int state,
                             ActionCallback callback)
{
    Action* a = GetAction(CARRIER_RUN_PRIORITY, (int)sizeof(CarrierWork));
    if (a == nullptr)
        return nullptr;
    a->animId = graphic;
    a->dir = direction;
    carrierSavedDirection(a) = direction;
    // Target and current cell are the same, so the carrier has no walk pending.
    actCellX(a) = actTargetX(a) = x;
    actCellY(a) = actTargetY(a) = y;
    // A cell is 64 world units wide: cell 10 becomes 640.
    a->movePos[0] = (float)x * 64.0f;
    a->movePos[1] = (float)y * 64.0f;
    a->act = motion;
    a->counter = 0;
    a->moveStep[0] = a->moveStep[1] = 0.0f;
    a->callback = callback;
    a->drawPriority = CARRIER_DRAW_PRIORITY;
    a->flags = CARRIER_ACTION_FLAGS;
    setCarrierState(a, state);
    carrierSeatMotion(a) = -1;
    carrierDrawEntry(a) = -1;
    baseScreenPosition(a);
    // Listed before its members are known; takeMembersAboard fills the seats afterwards.
    addCarrier(a);
    return a;
}

Action* createDepartingCarrier(int graphic, int x, int y, int direction, int flightSeconds)
{
    Action* a = createCarrier(graphic, x, y, direction, 0, CARRIER_BOARDING, departingCarrierProc);
    if (a != nullptr)
        a->lp = flightSeconds;
    return a;
}

Action* createArrivingCarrier(int graphic, int x, int y, int direction)
{
    return createCarrier(graphic, x, y, direction, 3, CARRIER_GLIDE_IN, arrivingCarrierProc);
}

// ------------------------------------------------------------ CA

static int objectExists(int objectId)
{
    if (objectId == PlayerRecord.objectId)
        return ownCharacterAction != nullptr;
    return findFieldCharacter(objectId) >= 0;
}

static void boardOwnCharacter(void)
{
    // The hook runs first, while the own character's actions are not yet locked by this boarding.
    if (OwnBoardingHook != nullptr)
        OwnBoardingHook();
    lockOwnActions();
}

// Seats the members on the carrier and hides them from the field; the own
// character, when aboard, gets the carrier's own treatment instead.
static void takeMembersAboard(Action* carrier, const int* ids, void (*ownAboard)(void))
{
    // The seats are filled first, and the loop then reads them back, so ids of 0 or below in the
    // record are not looked up.
    setCarrierMembers(carrier, ids);
    for (int id : carrierWork(carrier)->memberIds) {
        if (id == 0)
            continue;
        if (id == PlayerRecord.objectId)
            ownAboard();
        else
            hideFieldCharacter(getCharacterAction(id));
    }
}

// Returns 0 only for codes that are not carrier codes; 1 means the code was handled, even if no
// carrier could be made. For a departure, field 6 is the object id of the character supplying
// graphic, cell and direction, and field 7 the flight seconds. For an arrival, field 6 is the
// carrier's graphic and field 7 its direction, with the cell taken from x and y. The member ids
// start at field 8.
int handleCarrierAction(int objectId, int x, int y, int direction, int code, const char* recordText)
{
    (void)direction;
    if (code != CARRIER_CODE_DEPART && code != CARRIER_CODE_ARRIVE)
        return 0;
    if (!objectExists(objectId) || recordText == nullptr)
        return 1;
    int field6 = getIntegerToken(recordText, '|', 6);
    int field7 = getIntegerToken(recordText, '|', 7);
    int ids[CARRIER_SEATS];
    for (int k = 0; k < CARRIER_SEATS; ++k)
        ids[k] = getIntegerToken(recordText, '|', 8 + k);

    Action* carrier;
    if (code == CARRIER_CODE_DEPART) {
        Action* owner = carrierMemberAction(field6);
        if (owner == nullptr)
            return 1;
        carrier = createDepartingCarrier(owner->animId, actCellX(owner), actCellY(owner), wrapDirection(owner->dir),
                                         field7);
        if (carrier == nullptr)
            return 1;
        takeMembersAboard(carrier, ids, boardOwnCharacter);
        // Cleared only now, because the carrier was created from this graphic and takes its place.
        owner->animId = 0;
        return 1;
    }
    // Field 7 may be empty (-1); it indexes tables of eight directions.
    carrier = createArrivingCarrier(field6, x, y, wrapDirection(field7));
    if (carrier == nullptr)
        return 1;
    // An arriving own character is only locked, without OwnBoardingHook, and is unlocked when its
    // rider lands.
    takeMembersAboard(carrier, ids, lockOwnActions);
    return 1;
}
