// The flight scene: while the own character's carrier is between maps, it
// crosses a sky of clouds on a shallow arc, its riders on board.
#include "field/carriers.h"

#include "base/action.h"
#include "field/direction_wrap.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "field/weather.h"
#include "model/game_model.h"
#include "sound/bgm.h"

#include <cmath>

// Snapshot of the carrier taken by saveCarrierForFlight. The flight's carrier and the wind
// direction are built from it, so neither needs the old carrier's Action.
FlightRecordData FlightRecord;

enum {
    FLIGHT_LAYER = 10,
    FLIGHT_SKY_GRAPHIC = 14648,
    FLIGHT_SKY_TILE_WIDTH = 64,
    FLIGHT_SKY_TILE_HEIGHT = 48,
    FLIGHT_WIND_LEVEL = 2,
    FLIGHT_WIND_SPEED = 6,
    FRAMES_PER_SECOND = 60,
};

// The wind blows against the flight, in degrees by direction.
static const int FLIGHT_WIND_ANGLE[8] = {315, 270, 225, 180, 135, 90, 45, 0};

// Has to run while a carrier with the player among its members exists; without one the record
// keeps its earlier contents.
void saveCarrierForFlight(void)
{
    Action* c = findCarrierOfMember(PlayerRecord.objectId);
    if (c == nullptr)
        return;
    CarrierWork* w = carrierWork(c);
    FlightRecord.graphic = c->animId;
    FlightRecord.direction = carrierSavedDirection(c);
    // An empty or non-positive flight time counts as one second, so the
    // flight's percentage never divides by zero or runs backwards; a huge
    // one is held where its frames still fit an int.
    int seconds = c->lp;
    if (seconds < 1)
        seconds = 1;
    if (seconds > CARRIER_FLIGHT_SECONDS_MAX)
        seconds = CARRIER_FLIGHT_SECONDS_MAX;
    // Flight time is counted in drawn frames: 10 seconds become 600.
    FlightRecord.frames = seconds * FRAMES_PER_SECOND;
    for (int seat = 0; seat < CARRIER_SEATS; ++seat) {
        // Ids of zero or less all become 0, the empty seat that createFlightCarrier skips. A
        // member without a rider object keeps its id with graphic 0.
        FlightRecord.memberIds[seat] = w->memberIds[seat] > 0 ? w->memberIds[seat] : 0;
        FlightRecord.riderGraphics[seat] = w->riders[seat] != nullptr ? w->riders[seat]->animId : 0;
    }
}

void saveFlightCarrier(void)
{
    saveCarrierForFlight();
}

static int clampPosition(double v)
{
    // Bounded before the cast, because converting a double outside int's range is undefined.
    if (v > 100000.0)
        v = 100000.0;
    if (v < -100000.0)
        v = -100000.0;
    return (int)std::trunc(v);
}

// Computes the position afresh from the share of the flight done, p in percent, instead of adding
// a step per frame. The riders have no callback of their own here, so this one animates, places
// and draws them too.
static int flightCarrierProc(Action* a)
{
    CarrierWork* w = carrierWork(a);
    int frames = FlightRecord.frames > 0 ? FlightRecord.frames : FRAMES_PER_SECOND;
    float p = (float)w->counter * 100.0f / (float)frames;
    // The distance along the heading runs from -240 at 0 percent through 0 at 50 to 240 at 100.
    // With a heading of 0, x goes from 80 to 560.
    double c = 4.8 * p - 240.0;
    double theta = carrierHeading(a->dir);
    // The arc term is zero at 40 percent and grows to both sides. With a heading of 0, y is 237 at
    // the start, 290 at 40 percent and 170 at the end.
    double arc = (double)(p - 40.0f) * (double)(p - 40.0f) * (double)0.033333335f;
    a->x = clampPosition(std::trunc(c * std::cos(theta)) + 320.0);
    a->y = clampPosition(std::trunc(-c * std::sin(theta)) - std::trunc(arc) + 290.0);
    stepAnimation(a, 100, 0, 0);
    for (Action* r : w->riders) {
        if (r == nullptr)
            continue;
        stepAnimation(r, 100, 0, 0);
        int dx, dy;
        seatOffset(a->animId, riderSeat(r), a->dir, &dx, &dy);
        riderDrawX(r) = a->x + a->coordX + getAnimationFrameOffset(r, 0) + dx;
        riderDrawY(r) = a->y + a->coordY + getAnimationFrameOffset(r, 1) + dy;
        putSpriteIndex(riderDrawX(r), riderDrawY(r), FLIGHT_LAYER, r->graphic, 0, &r->drawParams);
    }
    putSpriteIndex(a->x + getAnimationFrameOffset(a, 0), a->y + getAnimationFrameOffset(a, 1), FLIGHT_LAYER,
                   a->graphic, 0, &a->drawParams);
    // The counter stops at int's maximum instead of overflowing. It isn't stopped at the planned
    // frame count, so the carrier flies on past 100 percent until the scene is ended from outside.
    if (w->counter < INT32_MAX)
        w->counter += 1;
    return 0;
}

Action* createFlightCarrier(void)
{
    Action* a = GetAction(CARRIER_RUN_PRIORITY, (int)sizeof(CarrierWork));
    if (a == nullptr)
        return nullptr;
    a->callback = flightCarrierProc;
    a->animId = FlightRecord.graphic;
    a->dir = wrapDirection(FlightRecord.direction);
    carrierSavedDirection(a) = a->dir;
    a->act = 3;
    a->drawPriority = CARRIER_DRAW_PRIORITY;
    a->flags = CARRIER_ACTION_FLAGS;
    // Off the screen until the first callback sets the real position.
    a->x = -100;
    a->y = -100;
    carrierSeatMotion(a) = -1;
    addCarrier(a);
    CarrierWork* w = carrierWork(a);
    for (int seat = 0; seat < CARRIER_SEATS; ++seat) {
        if (FlightRecord.memberIds[seat] <= 0)
            continue;
        // The id is kept even when no rider object can be had; flightCarrierProc passes over the
        // null rider.
        w->memberIds[seat] = FlightRecord.memberIds[seat];
        Action* r = GetAction(CARRIER_RUN_PRIORITY, 0);
        if (r == nullptr)
            continue;
        r->flags = RIDER_ACTION_FLAGS;
        r->drawPriority = CARRIER_DRAW_PRIORITY;
        r->animId = FlightRecord.riderGraphics[seat];
        r->dir = a->dir;
        r->act = 3;
        r->owner = a;
        riderSeat(r) = seat;
        w->riders[seat] = r;
    }
    return a;
}

void startFlightScene(void)
{
    createFlightCarrier();
    fadeOutBgm();
}

void drawFlightSky(void)
{
    // Written on each call, before the wind objects step, so the flight's wind replaces whatever
    // weather values were there.
    Weather.windA = FLIGHT_WIND_LEVEL;
    Weather.windB = FLIGHT_WIND_LEVEL;
    Weather.speed = (float)FLIGHT_WIND_SPEED;
    Weather.angle = (int16_t)FLIGHT_WIND_ANGLE[wrapDirection(FlightRecord.direction)];
    stepWindObjects();
    static const DrawParams TILE = {-320, 340, FLIGHT_SKY_TILE_WIDTH, FLIGHT_SKY_TILE_HEIGHT, -1, 1, 0, 0};
    // Ten columns and ten rows of 64 by 48 tiles cover 640 by 480 exactly.
    for (int y = 0; y < 480; y += FLIGHT_SKY_TILE_HEIGHT)
        for (int x = 0; x < 640; x += FLIGHT_SKY_TILE_WIDTH)
            putSpriteAt(x, y, 0, FLIGHT_SKY_GRAPHIC, 0, 1, &TILE);
}

void updateFlightSky(void)
{
    drawFlightSky();
}
