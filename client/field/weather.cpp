/*
 * Runs the weather from one fixed pool whose entries move between a free list and an active list.
 * Each updateWeather call reads the walking direction, then spawns and moves rain, snow and specks
 * by the levels of the current game mode, and outside battle steps the wind's clouds too. Clouds
 * are queued as sprites during that step, while the other particles are plotted into the back
 * buffer by a later flushWeatherParticles, if the dirty mark is set. initWeather must have run
 * first, because the free list is null until then.
 */
#include "field/weather.h"

#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "field/map_renderer.h"
#include "field/walk_steps.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/frame_reuse.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "plat_core.h"
#include "plat_device3d.h"
#include "plat_video.h"

#include <climits>
#include <cmath>
#include <cstring>

WeatherParticle WeatherPool[WEATHER_POOL_SIZE];
WeatherLevelsData WeatherLevels;
// The values follow the field order of WeatherStateData: angle 315, speed 5, and -1 for the
// crossing countdown (off), the walking direction (standing) and both last origins (none yet).
WeatherStateData Weather = {
    nullptr, nullptr, {0, 0, 0}, 0, {0, 0, 0}, 0, 0, 0, 0, 315, 5.0f, -1, 0, 0, nullptr, -1, -1, -1, 0,
};
float WindDriftX, WindDriftY;

const DrawParams WindSheetRows[2][3] = {
    {{0, -240, 320, 290, -1, 1, 0, 0}, {-320, 64, 320, 270, -1, 1, 0, 0}, {0, 64, 320, 370, -1, 1, 0, 0}},
    {{-320, -480, 320, 290, -1, 1, 0, 0}, {0, -480, 320, 240, -1, 1, 0, 0}, {-320, -181, 320, 240, -1, 1, 0, 0}},
};

namespace {

// The values also index Weather.lastSpawn, so they must stay 0 to 2.
enum { KIND_RAIN = 0, KIND_SNOW = 1, KIND_SPECKS = 2 };

// Speck colours by colour row and colour choice.
const uint8_t SpeckColours[4][3] = {{223, 217, 159}, {212, 208, 159}, {130, 147, 159}, {116, 99, 159}};
// The shift against the walk, by walking direction.
const int WalkShiftX[8] = {1, 0, -1, -2, -1, 0, 1, 2};
const int WalkShiftY[8] = {1, 2, 1, 0, -1, -2, -1, 0};

const WeatherLevelsData& activeLevels(void)
{
    return GameMode == GAME_MODE_BATTLE ? Weather.battle : WeatherLevels;
}

int levelOf(int kind)
{
    const WeatherLevelsData& l = activeLevels();
    return kind == KIND_RAIN ? l.rain : kind == KIND_SNOW ? l.snow : l.specks;
}

// The crossing sprite's Action as long as it is still alive in the run list:
// emptying the list (a battle, a state change) frees it behind our back.
Action* liveCrossing(void)
{
    Action* want = Weather.crossing;
    if (want == nullptr || ActionListHead == nullptr)
        return nullptr;
    // The remembered pointer is only compared, not read, until it turns up in the list, because
    // its memory may already be gone. The head and tail entries are not candidates.
    for (Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next)
        if (a == want)
            return a->dead ? nullptr : a;
    return nullptr;
}

void killCrossing(void)
{
    // The pointer is cleared together with the kill, so later steps do not look for the old
    // action.
    KillAction(liveCrossing());
    Weather.crossing = nullptr;
}

// The crossing sprite goes; its cloud stays as an ordinary one.
void removeCrossing(void)
{
    if (Weather.crossing == nullptr)
        return;
    killCrossing();
    for (WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next)
        if (p->type == WIND_OBJECT_CROSSING) {
            // Both types use the same sheet rows and movement, so the cloud drifts on without a
            // visible jump.
            p->type = WIND_OBJECT_A;
            break;
        }
}

void spawnRain(int y0)
{
    WeatherParticle* p = allocParticle();
    if (p == nullptr)
        return;
    p->type = PARTICLE_RAIN;
    // Starts at -200 to 639: rain drifts right by 2 or 3 pixels a step, so the left part of the
    // screen has to be fed from outside it.
    p->x = drawRandom() % 840 - 200;
    p->vx = 2 + drawRandom() % 2;
    p->vy = 9;
    // INT_MIN stands for "just above the screen", as 0 is a real start row. Starting at -9, the
    // move in the same step brings the drop to row 0, before any walk shift.
    p->y = y0 == INT_MIN ? -p->vy : y0;
}

void spawnSnow(int y0)
{
    WeatherParticle* p = allocParticle();
    if (p == nullptr)
        return;
    p->type = PARTICLE_SNOW;
    p->x = drawRandom() % 940 - 200;
    p->variantB = (int16_t)(drawRandom() % 2);
    if (drawRandom() % 2 == 0) {
        p->vx = drawRandom() % 2;
        p->vy = 3 + drawRandom() % 2;
    } else {
        p->vx = 1;
        p->vy = 4 + drawRandom() % 2;
    }
    p->y = y0 == INT_MIN ? -p->vy : y0;
}

void spawnSpeck(void)
{
    WeatherParticle* p = allocParticle();
    if (p == nullptr)
        return;
    p->type = PARTICLE_SPECK;
    // Specks drift left on average, so their start range of -100 to 1139 reaches far past the
    // right edge.
    p->x = drawRandom() % 1240 - 100;
    p->variantB = (int16_t)(drawRandom() % 4);
    p->timer = 4;
    // A new speck is one pixel of its row's first colour until its first change.
    p->width = 1;
    p->height = 1;
    p->colourChoice = 0;
    p->vx = -1;
    p->vy = drawRandom() % 2 == 0 ? 2 : 3;
    p->y = -p->vy;
}

void spawnOne(int kind)
{
    if (kind == KIND_RAIN)
        spawnRain(INT_MIN);
    else if (kind == KIND_SNOW)
        spawnSnow(INT_MIN);
    else
        spawnSpeck();
}

// This frame's spawns of one kind by its level.
void spawnByLevel(int kind)
{
    // Levels 3 and up spawn a fixed number each step: at level 3 that is 4 drops of rain, or 2
    // flakes or specks; at level 4 it is 8 or 4. Levels 1 and 2 spawn a single particle, and only
    // when enough ticks have passed.
    int level = levelOf(kind);
    if (level <= 0)
        return;
    uint32_t now = platTickCount();
    int count;
    if (level >= 3) {
        count = kind == KIND_RAIN ? 4 * level - 8 : 2 * level - 4;
    } else {
        // More than 26 ticks must pass at level 1 and more than 1 at level 2. The unsigned
        // difference stays right when the tick counter wraps.
        if (now - Weather.lastSpawn[kind] <= (uint32_t)(51 - 25 * level))
            return;
        count = 1;
    }
    for (int i = 0; i < count; i++)
        spawnOne(kind);
    // Also stored at the heavy levels, so a drop to level 1 or 2 measures its gap from the last
    // real spawn step.
    Weather.lastSpawn[kind] = now;
}

// There is no test for the left or top side: a particle there stays in the pool until it drifts
// past a tested edge.
int retired(const WeatherParticle* p)
{
    switch (p->type) {
    case PARTICLE_RAIN: return p->x >= 640 || p->y >= 480;
    case PARTICLE_SNOW: return p->x > 739 || p->y > 479;
    default: return p->y > 479;
    }
}

// Moves and retires every particle of one type.
void moveParticles(int type)
{
    WeatherParticle* next;
    for (WeatherParticle* p = Weather.activeList; p != nullptr; p = next) {
        // Taken before the particle can be freed, because freeParticle reuses the link for the
        // free list.
        next = p->next;
        if (p->type != type)
            continue;
        if (type == PARTICLE_SPECK) {
            // The random part is -1 to 1, so with vx -1 a speck moves 0 to 2 pixels left a step,
            // before the walk shift.
            p->x += p->vx - 1 + drawRandom() % 3;
            p->y += p->vy - 1 + drawRandom() % 3;
            // The timer counts 4 down to 0 over four steps and the fifth step picks a new colour
            // and size, so a look lasts five steps.
            if (p->timer == 0) {
                p->colourChoice = (int16_t)(drawRandom() % 3);
                p->width = 1 + drawRandom() % 8;
                p->height = 1 + drawRandom() % 8;
                p->timer = 4;
            } else {
                p->timer--;
            }
        } else {
            p->x += p->vx;
            p->y += p->vy;
        }
        shiftParticleForWalk(p);
        if (retired(p))
            freeParticle(p);
        else
            Weather.dirty = 1;
    }
}

void stepRain(void)
{
    spawnByLevel(KIND_RAIN);
    moveParticles(PARTICLE_RAIN);
}

void stepSnow(void)
{
    spawnByLevel(KIND_SNOW);
    moveParticles(PARTICLE_SNOW);
}

void stepSpecks(void)
{
    spawnByLevel(KIND_SPECKS);
    moveParticles(PARTICLE_SPECK);
}

// Counts steps instead of ticks, since all of them run within one call and the clock gap of
// spawnByLevel would hold back nearly every spawn. Level 1 rain therefore adds nothing here, and
// level 2 adds one drop a step.
void prefillRain(int steps)
{
    int level = levelOf(KIND_RAIN);
    for (int i = 0; i < steps; i++) {
        int count = level >= 3 ? 4 * level - 8 : level == 2 ? 1 : 0;
        for (int k = 0; k < count; k++)
            spawnRain(0);
        moveParticles(PARTICLE_RAIN);
    }
}

void prefillSnow(int steps)
{
    int level = levelOf(KIND_SNOW);
    for (int i = 0; i < steps; i++) {
        // Level 1 snow adds one flake on every second step from step 2 on: 2, 4, 6 and so forth.
        int count = level >= 3 ? 2 * level - 4 : level == 2 ? 1 : level == 1 && i >= 2 && i % 2 == 0 ? 1 : 0;
        for (int k = 0; k < count; k++)
            spawnSnow(0);
        moveParticles(PARTICLE_SNOW);
    }
}

int signOf(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// A wind level's chance to bring a new cloud this frame.
void maybeSpawnWind(int level, int type, int valueBase, double magnitude, int signX, int signY)
{
    if (level == 0 || Weather.speed == 0.0f)
        return;
    // Each level is 1.25 times as likely as the one below, and a faster movement over the screen
    // brings more clouds. With magnitude 5, level 1 gives x = 5 and one chance in 144 a frame;
    // level 4 gives x = 9.77 and one in 73.
    double x = std::pow(1.25, level - 1) * magnitude;
    if (x == 0.0)
        x = 0.0001;
    double q = 720.0 / x;
    // Capped: a tiny x would make the quotient overflow an int.
    int d = q >= (double)INT_MAX ? INT_MAX : (int)q;
    // An x above 720 would give 0 and a division by zero in the remainder below; with 1 a cloud
    // comes every frame.
    if (d == 0)
        d = 1;
    if (drawRandom() % d != 0)
        return;
    int position = drawRandom();
    // The value is the cloud's own speed factor times 1000: 1.0 to 1.999 for base 1000, 0.5 to
    // 1.499 for base 500.
    int value = valueBase + drawRandom() % 1000;
    int variant = drawRandom() % 3;
    spawnWindObject(type, signX, signY, position, value, variant);
}

// One axis of a cloud's move, in 64 bits: a fast wind or a warp's scroll
// would overflow the 16.16 position.
int64_t windStep(int64_t fixed, double s, double base, int scroll)
{
    double d = s * base * 65536.0;
    if (d > 1e15)
        d = 1e15;
    if (d < -1e15)
        d = -1e15;
    // The scroll is added whole, not scaled by the cloud's factor, so clouds keep up with the map.
    // With s 1.5, base 2 and scroll 4 the cloud moves 3 + 4 = 7 pixels, or 458752 in fixed point.
    return fixed + (int64_t)d + (int64_t)scroll * 65536;
}

void drawCrossing(WeatherParticle* p)
{
    Action* act = liveCrossing();
    // The action may have gone with the run list; the cloud then flies on without its sprite.
    if (act == nullptr) {
        Weather.crossing = nullptr;
        return;
    }
    act->x = p->x + 150;
    act->y = p->y + 150;
    stepAnimation(act, 100, 0, 0);
    if (act->graphic >= 0)
        putSpriteIndex(act->x, act->y, 0, act->graphic, 0, nullptr);
}

} // namespace

void stepWindObjects(void)
{
    double a = (double)Weather.angle * 3.14159265358979323846 / 180.0;
    double bx = std::cos(a) * Weather.speed + WindDriftX;
    // The sine is subtracted because screen y grows downward: angle 315 at speed 5 gives about 3.5
    // right and 3.5 down.
    double by = WindDriftY - std::sin(a) * Weather.speed;
    int sx0, sy0;
    // Call this once a step: it stores the origin as it reads, so a second call would return 0.
    mapScrollDelta(&sx0, &sy0);
    // The map's scroll counts for the edge and the chance of new clouds, so walking alone can
    // change the side they enter from.
    double vx = sx0 + bx, vy = sy0 + by;
    double m = std::sqrt(vx * vx + vy * vy);
    int signX = signOf(vx), signY = signOf(vy);

    // The countdown fires once at 0, and the decrement below then takes it to -1, which is off.
    if (Weather.crossingCountdown == 0) {
        spawnWindObject(WIND_OBJECT_CROSSING, signX, signY, Weather.crossingParameter, 2000,
                        Weather.crossingParameter % 3);
        // Any earlier sprite has to go before Weather.crossing is overwritten, or its action would
        // stay in the run list with nothing here pointing to it.
        killCrossing();
        Action* act = GetAction(CROSSING_RUN_PRIORITY, 0);
        if (act != nullptr) {
            act->callback = nullptr;
            act->animId = CROSSING_ANIMATION;
            act->act = 3;
            act->dir = Weather.crossingDirection % 8;
            act->drawPriority = CROSSING_DRAW_PRIORITY;
        }
        Weather.crossing = act;
    }
    if (Weather.crossingCountdown >= 0)
        Weather.crossingCountdown--;

    maybeSpawnWind(Weather.windA, WIND_OBJECT_A, 1000, m, signX, signY);
    maybeSpawnWind(Weather.windB, WIND_OBJECT_B, 500, m, signX, signY);

    WeatherParticle* next;
    for (WeatherParticle* p = Weather.activeList; p != nullptr; p = next) {
        next = p->next;
        if (p->type < WIND_OBJECT_A || p->type > WIND_OBJECT_CROSSING)
            continue;
        double s = p->value * 0.001;
        int64_t fx = windStep(p->vx, s, bx, sx0);
        int64_t fy = windStep(p->vy, s, by, sy0);
        int64_t x = fx >> 16, y = fy >> 16;
        // The bounds include the start edges of spawnWindObject (-400, 640 and 480), so a new
        // cloud is not dropped before it moves. The test runs on the 64-bit values; only positions
        // that pass fit the 32-bit fields stored below.
        if (x < -400 || x > 640 || y < -400 || y > 480) {
            if (p->type == WIND_OBJECT_CROSSING)
                killCrossing();
            freeParticle(p);
            continue;
        }
        p->vx = (int32_t)fx;
        p->vy = (int32_t)fy;
        p->x = (int32_t)x;
        p->y = (int32_t)y;
        if (p->type == WIND_OBJECT_CROSSING)
            drawCrossing(p);
        if (p->type == WIND_OBJECT_B)
            putSpriteAt(p->x, p->y, 1, WIND_SHEET_GRAPHIC, 0, 1, &WindSheetRows[1][p->variantA]);
        else
            putSpriteAt(p->x, p->y, p->value / 200 + 15, WIND_SHEET_GRAPHIC, 0, 1, &WindSheetRows[0][p->variantA]);
        Weather.dirty = 1;
    }
}

namespace {

// The walking direction of the own character, -1 standing.
void readWalkDirection(void)
{
    Weather.walkDirection = WalkingDirection;
}

uint32_t indexPixel(int depth, int index)
{
    switch (depth) {
    case 8: return (uint32_t)index;
    case 16: return pixelTable16[index];
    case 24:
        return (uint32_t)pixelTable24[index * 3] | ((uint32_t)pixelTable24[index * 3 + 1] << 8) |
               ((uint32_t)pixelTable24[index * 3 + 2] << 16);
    default: return pixelTable32[index];
    }
}

struct PlotTarget {
    uint8_t* pixels;
    int pitch, width, height, bytes, depth;
};

void plotPixel(const PlotTarget& t, int x, int y, int index)
{
    // Clips against the real surface size: an 8 pixel wide speck at x 635 reaches 642, although
    // its start passed the test in plotShapes.
    if (x < 0 || y < 0 || x >= t.width || y >= t.height)
        return;
    uint32_t pixel = indexPixel(t.depth, index);
    storeSurfacePixel(t.pixels + (size_t)y * t.pitch + (size_t)x * t.bytes, t.bytes, pixel);
}

void plotShapes(const PlotTarget& t)
{
    for (const WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next) {
        int x = p->x, y = p->y;
        if (x < 0 || x >= WEATHER_PLOT_RIGHT || y < 0 || y >= WEATHER_PLOT_BOTTOM)
            continue;
        if (p->type == PARTICLE_RAIN) {
            plotPixel(t, x, y, 143);
            plotPixel(t, x, y + 1, 143);
            plotPixel(t, x + 1, y + 2, 143);
            plotPixel(t, x + 1, y + 3, 143);
        } else if (p->type == PARTICLE_SNOW) {
            // A flake is a square of 3 or 4 pixels a side whose four corners take a different
            // colour from the rest.
            int n = p->variantB == 0 ? 3 : 4;
            int corner = p->variantB == 0 ? 161 : 162;
            for (int j = 0; j < n; j++)
                for (int i = 0; i < n; i++) {
                    int isCorner = (i == 0 || i == n - 1) && (j == 0 || j == n - 1);
                    plotPixel(t, x + i, y + j, isCorner ? corner : 159);
                }
        } else if (p->type == PARTICLE_SPECK) {
            // The mask and the range test keep both indexes inside SpeckColours.
            int row = p->variantB & 3, choice = p->colourChoice;
            int colour = choice >= 0 && choice < 3 ? SpeckColours[row][choice] : 159;
            for (int j = 0; j < p->height; j++)
                for (int i = 0; i < p->width; i++)
                    plotPixel(t, x + p->rectX + i, y + p->rectY + j, colour);
        }
    }
}

} // namespace

// Takes the head of the free list, or returns null when the pool is used up. The entry comes
// zeroed and becomes the newest active one. The caller must set its type, as freeParticle ignores
// entries of type PARTICLE_FREE.
WeatherParticle* allocParticle(void)
{
    WeatherParticle* p = Weather.freeList;
    if (p == nullptr)
        return nullptr;
    Weather.freeList = p->next;
    std::memset(p, 0, sizeof *p);
    p->next = Weather.activeList;
    if (Weather.activeList != nullptr)
        Weather.activeList->prev = p;
    Weather.activeList = p;
    return p;
}

void freeParticle(WeatherParticle* p)
{
    // The type test makes a second free harmless; without it the entry would be linked into the
    // free list twice.
    if (p == nullptr || p->type == PARTICLE_FREE)
        return;
    if (p->prev != nullptr)
        p->prev->next = p->next;
    else
        Weather.activeList = p->next;
    if (p->next != nullptr)
        p->next->prev = p->prev;
    p->type = PARTICLE_FREE;
    p->prev = nullptr;
    p->next = Weather.freeList;
    Weather.freeList = p;
}

void shiftParticleForWalk(WeatherParticle* p)
{
    int d = Weather.walkDirection;
    if (d < 0 || d > 7)
        return;
    p->x += WalkShiftX[d];
    p->y += WalkShiftY[d];
}

void mapScrollDelta(int* dx, int* dy)
{
    // Before the first call there is no origin to compare with, so the whole map origin would
    // otherwise count as scroll.
    if (Weather.lastOriginX == -1 && Weather.lastOriginY == -1) {
        *dx = 0;
        *dy = 0;
    } else {
        *dx = MapOrigin.x - Weather.lastOriginX;
        *dy = MapOrigin.y - Weather.lastOriginY;
    }
    Weather.lastOriginX = MapOrigin.x;
    Weather.lastOriginY = MapOrigin.y;
}

// Maps position onto the two edges the wind comes from, laid end to end: 0 to 1039 is the top edge
// (x -400 to 639), 1040 to 1919 the left one (y -400 to 479). Position 1500 with both signs 1
// starts at x -400, y 60. Without vertical movement only the left edge is used, and without
// horizontal movement only the top one.
WeatherParticle* spawnWindObject(int type, int signX, int signY, int position, int value, int variant)
{
    int p = position;
    if (signY != 0)
        p = signX != 0 ? p % 1920 : p % 1040;
    else
        p = p % 880 + 1040;
    int x = -400, y = -400;
    if (p >= 1040)
        y = p - 1440;
    else
        x = p - 400;
    // Mirrors the start to the opposite side for wind blowing left or up: x -400 becomes 640, and
    // below y -400 becomes 480.
    if (signX < 0)
        x = 240 - x;
    if (signY < 0)
        y = 80 - y;
    WeatherParticle* w = allocParticle();
    if (w == nullptr)
        return nullptr;
    w->type = (int16_t)type;
    w->x = x;
    w->y = y;
    // Shifted as unsigned, since x and y can be negative and shifting a negative signed value left
    // is undefined before C++20.
    w->vx = (int32_t)((uint32_t)x << 16);
    w->vy = (int32_t)((uint32_t)y << 16);
    w->value = value;
    // A negative variant (the crossing's of a negative parameter) would pick
    // a row before the table: wrapped into 0 to 2.
    w->variantA = (variant % 3 + 3) % 3;
    return w;
}

// Rebuilds the free list over the whole pool, so every WeatherParticle pointer held from before
// becomes meaningless.
void initWeather(void)
{
    std::memset(WeatherPool, 0, sizeof WeatherPool);
    for (int i = 0; i < WEATHER_POOL_SIZE; i++) {
        WeatherPool[i].prev = i > 0 ? &WeatherPool[i - 1] : nullptr;
        WeatherPool[i].next = i + 1 < WEATHER_POOL_SIZE ? &WeatherPool[i + 1] : nullptr;
    }
    Weather.freeList = &WeatherPool[0];
    Weather.activeList = nullptr;
    WeatherLevels = {0, 0, 0};
    Weather.windA = 0;
    Weather.windB = 0;
    WindDriftX = 0.0f;
    WindDriftY = 0.0f;
    Weather.walkDirection = -1;
    // Its cloud is gone with the pool.
    killCrossing();
}

void setWeather(int flags, int level, const char* text)
{
    (void)text;
    if (flags == 0) {
        Weather.windA = 0;
        Weather.windB = 0;
        Weather.crossingCountdown = -1;
        removeCrossing();
        return;
    }
    if (flags & 0x08) {
        // The level packs three numbers: 53153 gives wind level 3, angle 315 and speed 5. Both
        // wind levels share one angle and speed, so whichever is set last decides them.
        Weather.windA = (int16_t)(level % 10);
        Weather.angle = (int16_t)((level % 10000) / 10);
        Weather.speed = (float)(level / 10000);
    }
    if (flags & 0x10) {
        Weather.windB = (int16_t)(level % 10);
        Weather.angle = (int16_t)((level % 10000) / 10);
        Weather.speed = (float)(level / 10000);
    }
    if (flags & 0x20) {
        removeCrossing();
        if (level == -1) {
            Weather.crossingCountdown = -1;
        } else {
            // For 1230456 the countdown is 12 * 60 = 720 frames, the direction 3 and the parameter
            // 456. Below 100000 the countdown is 0 and the crossing starts at the next wind step.
            Weather.crossingCountdown = (int16_t)((level / 100000) * 60);
            Weather.crossingDirection = (int16_t)(((level / 10000) % 10) % 8);
            Weather.crossingParameter = (int16_t)(level % 10000);
        }
    }
}

void updateWeather(void)
{
    // Starts the spawn gaps of levels 1 and 2 at the first step rather than at tick 0.
    if (!Weather.spawnClockTaken) {
        uint32_t now = platTickCount();
        for (uint32_t& t : Weather.lastSpawn)
            t = now;
        Weather.spawnClockTaken = 1;
    }
    // Read before anything moves, because shiftParticleForWalk uses the stored direction for every
    // particle of this step.
    readWalkDirection();
    stepRain();
    stepSnow();
    stepSpecks();
    if (GameMode != GAME_MODE_BATTLE)
        stepWindObjects();
}

void advanceWeather(int steps)
{
    // The levels depend on GameMode, so the mode of the new scene must be set before this call.
    // Specks are not filled in advance.
    prefillRain(steps);
    prefillSnow(steps);
}

void removeWindObjects(void)
{
    WeatherParticle* next;
    for (WeatherParticle* p = Weather.activeList; p != nullptr; p = next) {
        next = p->next;
        // The three wind types are consecutive numbers, which this range test relies on.
        if (p->type >= WIND_OBJECT_A && p->type <= WIND_OBJECT_CROSSING)
            freeParticle(p);
    }
    killCrossing();
}

void plotWeatherOnto(PlatSurface* surface)
{
    PlatSurfaceLock lock;
    if (surface == nullptr || platLockSurface(surface, &lock) != PLAT_OK)
        return;
    int depth = lock.format.bitsPerPixel;
    PlotTarget t = {(uint8_t*)lock.pixels, lock.pitch, lock.width, lock.height, depth == 8 ? 1 : depth / 8, depth};
    // Other depths are written as four-byte pixels from the 32-bit table.
    if (depth != 8 && depth != 16 && depth != 24) {
        t.depth = 32;
        t.bytes = 4;
    }
    plotShapes(t);
    platUnlockSurface(surface);
}

void plotWeatherParticles(void)
{
    // The back buffer may not be locked during a 3D scene: the scene pauses.
    int paused = isDirect3DPath() && platEndScene(Display->device) == PLAT_OK;
    ++BackBufferDraws;
    plotWeatherOnto(Display != nullptr ? Display->backBuffer : nullptr);
    if (paused)
        platBeginScene(Display->device);
}

int weatherPlotPending(void)
{
    return Weather.dirty ? 1 : 0;
}

void flushWeatherParticles(void)
{
    if (!Weather.dirty)
        return;
    plotWeatherParticles();
    // Cleared after the plot, so the particles are not plotted again until a step moves one.
    Weather.dirty = 0;
}
