// Weather: spawning by level and clock, moving and retiring, the shift
// against the walk, pre-filling, the wind's clouds and the crossing sprite,
// and the particles plotted at every screen depth.
#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/walk_steps.h"
#include "field/weather.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "net/message_dispatch.h"
#include "plat_core.h"
#include "plat_video.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Runs the weather one update at a time and checks the particles, wind clouds and crossing sprite
// it keeps, then the pixels it plots. The nodes come from one fixed pool and move between a free
// list and an active list, which the count helpers walk. Tests set levels directly or send wind
// and crossing values through recvEF, call updateWeather, and look at the nodes, the display queue
// or a surface. The Action list has to exist before a crossing starts, since its sprite is an
// Action, and the fixed random seed makes the spawns repeatable.
class WeatherTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        InitActionList();
        clearDisplayQueue();
        seedRandom(7);
        GameMode = GAME_MODE_FIELD;
        initWeather();
    }
    void TearDown() override
    {
        EndActionList();
        ClientTest::TearDown();
    }
};

int countType(int type)
{
    int n = 0;
    for (const WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next)
        n += p->type == type;
    return n;
}

int countFree(void)
{
    int n = 0;
    for (const WeatherParticle* p = Weather.freeList; p != nullptr; p = p->next)
        n++;
    return n;
}

// Makes a live particle with a chosen position and speed, bypassing the random spawn. It needs a
// free node in the pool. variantB and colourChoice are left as allocParticle gives them, so a test
// that depends on them sets them afterwards.
WeatherParticle* place(int type, int x, int y, int vx, int vy)
{
    WeatherParticle* p = allocParticle();
    p->type = (int16_t)type;
    p->x = x;
    p->y = y;
    p->vx = vx;
    p->vy = vy;
    p->timer = 4;
    p->width = p->height = 1;
    return p;
}

// Walking south-east shifts particles 2 to the left: new rain and snow stay
// on the screen for the first steps (x moves by vx - 2), so counts are not
// cut by retiring.
void walkSouthEast(void)
{
    WalkingDirection = 3;
}

TEST_F(WeatherTest, SpawnsByLevelKindAndClock)
{
    // From level 3 up the count per update follows a formula: rain 4 * 5 - 8 = 12, snow 2 * 5 - 4
    // = 6, battle rain 4 * 3 - 8 = 4. Levels 1 and 2 instead spawn a single particle of each kind
    // once enough time has passed, 27 ms and 2 ms, which is why those cases differ by one
    // millisecond.
    struct Case {
        const char* what;
        int mode;
        WeatherLevelsData field, battle;
        uint32_t ms;   // clock advance before the counted step
        int rain, snow, specks;
    } cases[] = {
        {"rain 5: 4 L - 8", GAME_MODE_FIELD, {5, 0, 0}, {0, 0, 0}, 17, 12, 0, 0},
        {"snow 5 and specks 4: 2 L - 4", GAME_MODE_FIELD, {0, 5, 4}, {0, 0, 0}, 17, 0, 6, 4},
        {"level 1 after 26 ms: not yet", GAME_MODE_FIELD, {1, 1, 1}, {0, 0, 0}, 26, 0, 0, 0},
        {"level 1 after 27 ms", GAME_MODE_FIELD, {1, 1, 1}, {0, 0, 0}, 27, 1, 1, 1},
        {"level 2 after 1 ms: not yet", GAME_MODE_FIELD, {2, 2, 2}, {0, 0, 0}, 1, 0, 0, 0},
        {"level 2 after 2 ms", GAME_MODE_FIELD, {2, 2, 2}, {0, 0, 0}, 2, 1, 1, 1},
        {"battle uses its own levels", GAME_MODE_BATTLE, {5, 5, 5}, {3, 0, 3}, 17, 4, 0, 2},
        {"field ignores the battle's", GAME_MODE_FIELD, {0, 3, 0}, {9, 9, 9}, 17, 0, 2, 0},
    };
    for (const Case& c : cases) {
        initWeather();
        walkSouthEast();
        GameMode = c.mode;
        // With this cleared, the next update only notes the time. The sleep that follows is then
        // measured from a known start, and as both sets of levels are still zero nothing spawns
        // early.
        Weather.spawnClockTaken = 0;
        Weather.battle = {0, 0, 0};
        updateWeather();   // takes the clock, spawns nothing
        WeatherLevels = c.field;
        Weather.battle = c.battle;
        platSleep(c.ms);
        updateWeather();
        EXPECT_EQ(countType(PARTICLE_RAIN), c.rain) << c.what;
        EXPECT_EQ(countType(PARTICLE_SNOW), c.snow) << c.what;
        EXPECT_EQ(countType(PARTICLE_SPECK), c.specks) << c.what;
        for (const WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next) {
            // Walking south-east does not shift y, so a start at -vy plus one move of vy gives
            // exactly 0 for rain and snow. A speck's fall varies at random, so its y is only
            // compared with itself.
            EXPECT_EQ(p->y, p->type == PARTICLE_SPECK ? p->y : 0) << c.what << ": starts at -vy, moved once";
            if (p->type == PARTICLE_SPECK) {
                EXPECT_EQ(p->timer, 3) << "counts down from 4";
                EXPECT_EQ(p->width, 1) << "a new speck is one pixel until its first change";
                EXPECT_EQ(p->colourChoice, 0);
            }
        }
    }
}

TEST_F(WeatherTest, SpawnShapesStayInTheirRanges)
{
    // Level 20 asks for 4 * 20 - 8 = 72 drops and 2 * 20 - 4 = 36 flakes and specks each per
    // update, enough to meet the different random choices.
    WeatherLevels = {20, 20, 20};
    walkSouthEast();
    for (int frame = 0; frame < 3; frame++)
        updateWeather();
    int seen = 0;
    for (const WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next) {
        seen++;
        if (p->type == PARTICLE_RAIN) {
            EXPECT_TRUE(p->vx == 2 || p->vx == 3);
            EXPECT_EQ(p->vy, 9);
        } else if (p->type == PARTICLE_SNOW) {
            EXPECT_TRUE((p->vx == 0 || p->vx == 1) && p->vy >= 3 && p->vy <= 5);
            EXPECT_TRUE(p->variantB == 0 || p->variantB == 1);
        } else {
            EXPECT_EQ(p->vx, -1);
            EXPECT_TRUE(p->vy == 2 || p->vy == 3);
            EXPECT_TRUE(p->variantB >= 0 && p->variantB <= 3);
        }
    }
    EXPECT_EQ(seen + countFree(), WEATHER_POOL_SIZE) << "every node is in one list";
}

TEST_F(WeatherTest, AnEmptyPoolSpawnsFewer)
{
    // Leaves just five nodes free. The placed snow has no speed of its own and stands far from the
    // edges, so it outlives the update and keeps its nodes.
    for (int i = 0; i < WEATHER_POOL_SIZE - 5; i++)
        place(PARTICLE_SNOW, 100, 100, 0, 0);
    // Level 5 asks for 4 * 5 - 8 = 12 drops. This test does not set the south-east walk, so a new
    // drop may pass the right edge on its first move and go back to the free list; that is why
    // rain and free nodes are checked as a sum.
    WeatherLevels = {5, 0, 0};
    updateWeather();
    EXPECT_EQ(countType(PARTICLE_RAIN) + countFree(), 5) << "five of twelve, retired ones back in the free list";
    EXPECT_GT(countType(PARTICLE_RAIN), 0);
    EXPECT_EQ(countType(PARTICLE_SNOW), WEATHER_POOL_SIZE - 5);
}

TEST_F(WeatherTest, MovesAndRetiresByKind)
{
    // Living and being drawn have different limits. Rain still lives at x 639 and snow at x 739,
    // and both go at y 480, but plotting stops before x 636 and y 468.
    struct Case {
        int type, x, y, vx, vy;
        bool alive;
        bool plotted;   // after the move
    } cases[] = {
        {PARTICLE_RAIN, 639, 0, 3, 9, false, false},   // x 642: past the right edge at once
        {PARTICLE_RAIN, 636, 0, 3, 9, true, false},    // 639 lives but lies right of the plot area
        {PARTICLE_RAIN, 100, 461, 0, 9, true, false},  // y 470 lives, below the plot area
        {PARTICLE_RAIN, 100, 470, 0, 9, true, false},  // 479
        {PARTICLE_RAIN, 100, 471, 0, 9, false, false}, // 480
        {PARTICLE_RAIN, 100, 450, 0, 9, true, true},
        {PARTICLE_SNOW, 738, 0, 1, 3, true, false},    // 739
        {PARTICLE_SNOW, 739, 0, 1, 3, false, false},   // 740
        {PARTICLE_SNOW, 10, 475, 0, 4, true, false},   // 479
        {PARTICLE_SNOW, 10, 476, 0, 4, false, false},  // 480
        {PARTICLE_SPECK, -5000, 100, -1, 2, true, false},  // specks retire only at the bottom
        {PARTICLE_SPECK, 5000, 100, -1, 2, true, false},
        {PARTICLE_SPECK, 10, 478, -1, 3, false, false},    // 480..482: past 479
    };
    for (const Case& c : cases) {
        initWeather();
        WeatherParticle* p = place(c.type, c.x, c.y, c.vx, c.vy);
        // Cleared so that a set flag can only come from the update under test.
        Weather.dirty = 0;
        updateWeather();
        // A retired node returns to the pool with its type set to PARTICLE_FREE, so p may still be
        // read after the update.
        EXPECT_EQ(p->type != PARTICLE_FREE, c.alive) << c.type << " at " << c.x << "," << c.y;
        EXPECT_EQ(Weather.dirty, c.alive ? 1 : 0) << "only a living particle marks the frame";
        if (c.alive && c.type != PARTICLE_SPECK) {
            // These sums hold only without a walk shift, so WalkingDirection has to be -1 here;
            // each of the eight directions would move x, y or both.
            EXPECT_EQ(p->x, c.x + c.vx);
            EXPECT_EQ(p->y, c.y + c.vy);
        }
        if (c.alive) {
            EXPECT_EQ(p->x >= 0 && p->x < 636 && p->y >= 0 && p->y < 468, c.plotted);
        }
    }
}

TEST_F(WeatherTest, SpeckChangesAfterFourFrames)
{
    WeatherParticle* p = place(PARTICLE_SPECK, 300, 0, -1, 2);
    for (int frame = 1; frame <= 4; frame++) {
        int x = p->x, y = p->y;
        updateWeather();
        // With vx -1 the move is -2 to 0, and with vy 2 it is 1 to 3. The speed therefore only
        // gives the middle of the range.
        EXPECT_TRUE(p->x - x >= -2 && p->x - x <= 0) << "vx - 1 + 0..2";
        EXPECT_TRUE(p->y - y >= 1 && p->y - y <= 3);
        EXPECT_EQ(p->timer, 4 - frame);
        EXPECT_EQ(p->width, 1);
    }
    bool changed = false;
    // The timer is at 0 now, so changes fall on the 1st, 6th, 11th and 16th of these frames. One
    // random change may give 1 by 1 and colour 0 again, so the result is gathered over all of
    // them.
    for (int frame = 0; frame < 20; frame++) {
        updateWeather();
        EXPECT_TRUE(p->width >= 1 && p->width <= 8 && p->height >= 1 && p->height <= 8);
        EXPECT_TRUE(p->colourChoice >= 0 && p->colourChoice <= 2);
        changed |= p->width != 1 || p->height != 1 || p->colourChoice != 0;
    }
    EXPECT_TRUE(changed) << "a change every fifth frame";
}

TEST_F(WeatherTest, ParticlesShiftAgainstTheWalk)
{
    // Expected shift by walking direction; -1 standing.
    const int shiftX[8] = {1, 0, -1, -2, -1, 0, 1, 2};
    // An odd direction shifts by the sum of its two neighbours: 3 takes (-1, 1) from 2 and (-1,
    // -1) from 4, giving (-2, 0). Rain at 300 with vx 2 then ends at 302 - 2 = 300.
    const int shiftY[8] = {1, 2, 1, 0, -1, -2, -1, 0};
    for (int d = -1; d < 8; d++) {
        initWeather();
        WalkingDirection = (int16_t)d;
        WeatherParticle* rain = place(PARTICLE_RAIN, 300, 200, 2, 9);
        WeatherParticle* snow = place(PARTICLE_SNOW, 300, 200, 1, 4);
        updateWeather();
        EXPECT_EQ(Weather.walkDirection, d);
        int sx = d < 0 ? 0 : shiftX[d], sy = d < 0 ? 0 : shiftY[d];
        EXPECT_EQ(rain->x, 302 + sx) << d;
        EXPECT_EQ(rain->y, 209 + sy) << d;
        EXPECT_EQ(snow->x, 301 + sx) << d;
        EXPECT_EQ(snow->y, 204 + sy) << d;
    }
}

TEST_F(WeatherTest, PrefillCountsByLevel)
{
    // The clock is not advanced here, so pre-filling goes by steps even for the low levels. At
    // level 3 each step adds 4 * 3 - 8 = 4 drops and 2 * 3 - 4 = 2 flakes, so six steps give 24
    // and 12. Nothing is lost at the bottom, as a drop falls at most 6 * 9 = 54.
    struct Case {
        int16_t rain, snow;
        int steps;
        int rainCount, snowCount;
    } cases[] = {
        {1, 1, 6, 0, 2},    // rain 1 none; snow 1 one on the 3rd and 5th
        {2, 2, 6, 6, 6},    // one each
        {3, 3, 6, 24, 12},  // 4 L - 8 and 2 L - 4
        {0, 0, 6, 0, 0},
    };
    for (const Case& c : cases) {
        initWeather();
        walkSouthEast();
        Weather.walkDirection = 3;
        WeatherLevels = {c.rain, c.snow, 0};
        advanceWeather(c.steps);
        EXPECT_EQ(countType(PARTICLE_RAIN), c.rainCount) << c.rain;
        EXPECT_EQ(countType(PARTICLE_SNOW), c.snowCount) << c.snow;
        // A drop spawned at y 0 on iteration i has moved steps - i times.
        for (const WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next) {
            if (p->type == PARTICLE_RAIN) {
                // This also relies on the south-east walk, whose y shift is 0; another direction
                // would add its own shift to the 9.
                EXPECT_EQ(p->y % 9, 0) << "starts at y 0 and falls 9 a step";
            }
        }
    }
}

TEST_F(WeatherTest, InitWeatherKeepsWindAndCrossing)
{
    recvEF(0, 0x08, 2703155, "");   // level A 5, angle 315, speed 270
    // The digits split into 3, 1 and 2345: a countdown of 3 * 60 = 180 frames, direction 1 and
    // parameter 2345.
    recvEF(0, 0x20, 312345, "");
    WeatherLevels = {3, 3, 3};
    WindDriftX = 2.0f;
    WindDriftY = -1.0f;
    Weather.walkDirection = 4;
    place(PARTICLE_RAIN, 1, 1, 0, 0);
    initWeather();
    EXPECT_EQ(Weather.angle, 315);
    EXPECT_EQ(Weather.speed, 270.0f);
    EXPECT_EQ(Weather.crossingCountdown, 180);
    EXPECT_EQ(Weather.crossingDirection, 1);
    EXPECT_EQ(Weather.crossingParameter, 2345);
    EXPECT_EQ(Weather.windA, 0);
    EXPECT_EQ(WeatherLevels.rain, 0);
    EXPECT_EQ(WeatherLevels.specks, 0);
    EXPECT_EQ(WindDriftX, 0.0f);
    EXPECT_EQ(WindDriftY, 0.0f);
    EXPECT_EQ(Weather.walkDirection, -1);
    EXPECT_EQ(Weather.activeList, nullptr);
    EXPECT_EQ(countFree(), WEATHER_POOL_SIZE);
    EXPECT_EQ(Weather.freeList, &WeatherPool[0]) << "in pool order";
    EXPECT_EQ(WeatherPool[0].next, &WeatherPool[1]);
}

TEST_F(WeatherTest, WindLevelsAngleAndSpeedFromEF)
{
    // A wind value is speed * 10000 + angle * 10 + level: 53157 is speed 5, angle 315 and level 7.
    // Flag 0x08 gives the level to A, 0x10 to B, and 0x18 gives the same one to both.
    struct Case {
        int flags, value;
        int16_t windA, windB, angle;
        float speed;
    } cases[] = {
        {0x08, 53157, 7, 0, 315, 5.0f},
        {0x10, 121804, 0, 4, 180, 12.0f},
        {0x18, 90002, 2, 2, 0, 9.0f},
    };
    for (const Case& c : cases) {
        initWeather();
        recvEF(0, c.flags, c.value, "");
        EXPECT_EQ(Weather.windA, c.windA) << c.value;
        EXPECT_EQ(Weather.windB, c.windB) << c.value;
        EXPECT_EQ(Weather.angle, c.angle) << c.value;
        EXPECT_EQ(Weather.speed, c.speed) << c.value;
    }
    // Flags of 0 stop both winds and put the countdown at -1, the value that means no crossing is
    // waiting.
    recvEF(0, 0, 0, "");
    EXPECT_EQ(Weather.windA, 0);
    EXPECT_EQ(Weather.windB, 0);
    EXPECT_EQ(Weather.crossingCountdown, -1);
}

TEST_F(WeatherTest, WindObjectsEnterAtTheWindwardEdges)
{
    // One position number covers two edges: the first 1040 values run along the top or bottom, the
    // next 880 along a side, and 1920 starts over. Both edges begin at -400. So 425 gives x 425 -
    // 400 = 25, and 1500 gives y 1500 - 1040 - 400 = 60. The signs choose between top and bottom
    // and between left and right. With one sign 0 only one edge is used, so 1100 % 1040 - 400 =
    // -340.
    struct Case {
        int signX, signY, position;
        int x, y;
    } cases[] = {
        {1, 1, 425, 25, -400},       // from the top
        {1, 1, 1500, -400, 60},      // from the left
        {1, 1, 1920 + 425, 25, -400},
        {-1, 1, 1500, 640, 60},      // from the right
        {1, -1, 425, 25, 480},       // from the bottom
        {0, 1, 1100, -340, -400},    // wind straight down: p % 1040
        {1, 0, 100, -400, -300},     // level wind: along the side edge
    };
    for (const Case& c : cases) {
        initWeather();
        WeatherParticle* p = spawnWindObject(WIND_OBJECT_A, c.signX, c.signY, c.position, 1500, 4);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->x, c.x) << c.signX << "," << c.signY << " " << c.position;
        EXPECT_EQ(p->y, c.y) << c.signX << "," << c.signY << " " << c.position;
        // For wind objects vx and vy are not speeds but the position in 16.16 fixed point, so x 25
        // is kept as 25 * 65536.
        EXPECT_EQ(p->vx, c.x * 65536);
        EXPECT_EQ(p->vy, c.y * 65536);
        // The variant is taken modulo 3, so the 4 passed in becomes 1.
        EXPECT_EQ(p->variantA, 1);
        EXPECT_EQ(p->value, 1500);
    }
}

TEST_F(WeatherTest, DefaultWindDriftsRightAndDownFromLeftOrTop)
{
    Weather.windA = 9;
    int spawned = 0;
    for (int frame = 0; frame < 400 && spawned < 3; frame++) {
        // Nodes and positions are copied before the update, so the loops below can tell clouds
        // that moved from clouds that are new.
        std::vector<WeatherParticle*> before;
        for (WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next)
            before.push_back(p);
        std::vector<std::pair<int, int>> was;
        for (WeatherParticle* p : before)
            was.push_back({p->x, p->y});
        updateWeather();
        for (size_t i = 0; i < before.size(); i++) {
            // A cloud that left the screen in this update has given its node back, and its
            // position no longer says anything about the drift.
            if (before[i]->type != WIND_OBJECT_A)
                continue;
            EXPECT_GT(before[i]->x, was[i].first) << "drifts right";
            EXPECT_GT(before[i]->y, was[i].second) << "and down";
        }
        for (WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next) {
            if (p->type != WIND_OBJECT_A || std::find(before.begin(), before.end(), p) != before.end())
                continue;
            spawned++;
            // Clouds enter at -400; the 10 pixels of margin allow for movement within the update
            // that spawned them.
            EXPECT_TRUE(p->x < -390 || p->y < -390) << "enters at the left or top: " << p->x << "," << p->y;
            EXPECT_GE(p->value, 1000);
            EXPECT_LT(p->value, 2000);
        }
    }
    EXPECT_EQ(spawned, 3) << "level 9 brings clouds";
    // With values from 1000 to 1999 the layers run from 1000 / 200 + 15 = 20 to 1999 / 200 + 15 =
    // 24.
    int queued = 0;
    for (int i = 0; i < DisplayQueue.count; i++)
        queued += DisplayQueue.keys[i].layer >= 20 && DisplayQueue.keys[i].layer <= 24;
    EXPECT_GT(queued, 0) << "clouds of level A lie on value / 200 + 15";
}

// The crossing node's queued cloud of this frame.
const DisplayEntry* queuedCloud(int layer)
{
    for (int i = 0; i < DisplayQueue.count; i++)
        if (DisplayQueue.keys[i].layer == layer && DisplayQueue.entries[i].kind == DISPLAY_SPRITE_RECT)
            return &DisplayQueue.entries[i];
    return nullptr;
}

TEST_F(WeatherTest, CrossingStartsOnceAfterItsCountdown)
{
    recvEF(0, 0x20, 312345, "");
    for (int frame = 0; frame < 180; frame++)
        updateWeather();
    EXPECT_EQ(countType(WIND_OBJECT_CROSSING), 0) << "180 frames to wait";
    EXPECT_EQ(Weather.crossing, nullptr);
    // Emptied so that the cloud found below was queued by the update that starts the crossing.
    clearDisplayQueue();
    updateWeather();
    ASSERT_EQ(countType(WIND_OBJECT_CROSSING), 1);
    ASSERT_NE(Weather.crossing, nullptr);
    EXPECT_EQ(Weather.crossing->animId, CROSSING_ANIMATION);
    EXPECT_EQ(Weather.crossing->dir, 1);
    EXPECT_EQ(Weather.crossing->act, 3);
    EXPECT_EQ(Weather.crossing->drawPriority, CROSSING_DRAW_PRIORITY);
    EXPECT_EQ(Weather.crossing->runPriority, CROSSING_RUN_PRIORITY);
    EXPECT_EQ(Weather.crossingCountdown, -1);
    WeatherParticle* node = nullptr;
    for (WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next)
        if (p->type == WIND_OBJECT_CROSSING)
            node = p;
    // 2000 lies just above the range of ordinary clouds, which puts the crossing on layer 2000 /
    // 200 + 15 = 25, in front of their 20 to 24.
    EXPECT_EQ(node->value, 2000);
    // 2345 % 3 = 2, which is also the column of WindSheetRows expected further down.
    EXPECT_EQ(node->variantA, 2345 % 3);
    EXPECT_EQ(Weather.crossing->x, node->x + 150);
    EXPECT_EQ(Weather.crossing->y, node->y + 150);
    const DisplayEntry* cloud = queuedCloud(2000 / 200 + 15);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->params.srcWidth, WindSheetRows[0][2].srcWidth);
    EXPECT_EQ(cloud->params.srcHeight, WindSheetRows[0][2].srcHeight);
    Action* first = Weather.crossing;
    for (int frame = 0; frame < 300; frame++) {
        updateWeather();
        EXPECT_LE(countType(WIND_OBJECT_CROSSING), 1);
        if (Weather.crossing != nullptr) {
            EXPECT_EQ(Weather.crossing, first) << "only once";
        }
    }
    EXPECT_EQ(countType(WIND_OBJECT_CROSSING), 0) << "it crossed and left";
    EXPECT_EQ(Weather.crossing, nullptr);
    // RunActions is not called in this test, so the dead sprite's record has not been freed and
    // can still be read through first.
    EXPECT_EQ(first->dead, 1) << "the sprite died with its cloud";
}

TEST_F(WeatherTest, FlagsZeroTurnsTheCrossingIntoAPlainCloud)
{
    recvEF(0, 0x20, 2345, "");   // countdown 0: at the next step
    updateWeather();
    ASSERT_EQ(countType(WIND_OBJECT_CROSSING), 1);
    Action* sprite = Weather.crossing;
    // The cloud lives on as an ordinary one of kind A; only its sprite is killed and forgotten.
    recvEF(0, 0, 0, "");
    EXPECT_EQ(countType(WIND_OBJECT_CROSSING), 0);
    EXPECT_EQ(countType(WIND_OBJECT_A), 1);
    EXPECT_EQ(Weather.crossing, nullptr);
    EXPECT_EQ(sprite->dead, 1);
    EXPECT_EQ(Weather.crossingCountdown, -1);
}

TEST_F(WeatherTest, CrossingOfANegativeValueDrawsATableRow)
{
    recvEF(0, 0x08, 0, "");   // no wind: the cloud enters along the top
    recvEF(0, 0x20, -12345, "");
    EXPECT_EQ(Weather.crossingCountdown, 0) << "fires at once";
    EXPECT_EQ(Weather.crossingParameter, -2345);
    clearDisplayQueue();
    updateWeather();
    WeatherParticle* node = nullptr;
    for (WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next)
        if (p->type == WIND_OBJECT_CROSSING)
            node = p;
    ASSERT_NE(node, nullptr);
    // In C++ the remainder keeps the sign: -2345 % 3 is -2, and -2 + 3 = 1 makes it a valid index.
    EXPECT_EQ(node->variantA, 1) << "-2 wrapped into the table";
    // -2345 % 880 is -585, so x is -585 + 1040 - 400 = 55.
    EXPECT_EQ(node->x, -2345 % 880 + 1040 - 400);
    const DisplayEntry* cloud = queuedCloud(25);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->params.srcWidth, WindSheetRows[0][1].srcWidth);
    EXPECT_EQ(cloud->params.srcHeight, WindSheetRows[0][1].srcHeight);
}

TEST_F(WeatherTest, FastWindAndWarpsFreeCloudsWithoutOverflow)
{
    // A 32-bit 16.16 position reaches only about 32,767 pixels either way. A speed of 214,748 or a
    // jump of 32 * 4000 = 128,000 pixels does not fit, so such clouds have to be freed before the
    // sum is stored. All three values end in 0, which is wind level 0.
    struct Case {
        const char* what;
        int ef;        // wind value
        int warpX;     // the map origin's jump in pixels
    } cases[] = {
        {"speed 214,748", 2147483150, 0},
        {"a warp of 2,000 cells", 53150, 32 * 4000},
        {"a warp back", 53150, -32 * 4000},
    };
    for (const Case& c : cases) {
        initWeather();
        recvEF(0, 0x08, c.ef, "");
        MapOrigin.x = 0;
        MapOrigin.y = 0;
        // Without this first update the later origin would not count as a jump, as there would be
        // no earlier one to compare it with.
        updateWeather();   // the scroll memory takes the origin
        for (int i = 0; i < 6; i++)
            spawnWindObject(i % 2 ? WIND_OBJECT_A : WIND_OBJECT_B, 1, 1, 300 * i, 1999, i);
        MapOrigin.x = c.warpX;
        Weather.windA = 0;
        updateWeather();
        EXPECT_EQ(countType(WIND_OBJECT_A) + countType(WIND_OBJECT_B), 0) << c.what;
        EXPECT_EQ(countFree(), WEATHER_POOL_SIZE) << c.what;
    }
}

TEST_F(WeatherTest, RemoveWindObjectsLeavesParticles)
{
    recvEF(0, 0x20, 2345, "");
    updateWeather();
    Action* sprite = Weather.crossing;
    ASSERT_NE(sprite, nullptr);
    spawnWindObject(WIND_OBJECT_B, 1, 1, 10, 700, 0);
    place(PARTICLE_RAIN, 10, 10, 0, 0);
    // Rain shares the active list with the clouds, so the removal has to pick nodes by type.
    removeWindObjects();
    EXPECT_EQ(countType(WIND_OBJECT_A) + countType(WIND_OBJECT_B) + countType(WIND_OBJECT_CROSSING), 0);
    EXPECT_EQ(countType(PARTICLE_RAIN), 1);
    EXPECT_EQ(sprite->dead, 1);
    EXPECT_EQ(Weather.crossing, nullptr);
}

TEST_F(WeatherTest, CrossingSpriteFreedByTheListIsForgotten)
{
    recvEF(0, 0x20, 2345, "");
    updateWeather();
    ASSERT_NE(Weather.crossing, nullptr);
    KillAllActions();   // a battle empties the list
    // This frees the killed Actions. In the test before, the sprite's record was still there when
    // the clouds were removed; here it is already gone.
    RunActions();
    removeWindObjects();   // must not touch the freed record
    EXPECT_EQ(Weather.crossing, nullptr);
    EXPECT_EQ(countType(WIND_OBJECT_CROSSING), 0);
}

// Plotting: every shape at each depth on a 640 by 480 surface, compared
// pixel by pixel with the expected palette indexes.
struct Expected {
    // -1 stands for a pixel that nothing plots; it is expected to read 0.
    std::vector<int> index = std::vector<int>(640 * 480, -1);
    void set(int x, int y, int i)
    {
        if (x >= 0 && x < 640 && y >= 0 && y < 480)
            index[(size_t)y * 640 + x] = i;
    }
};

// Gives the raw value a palette index should leave in the surface. At 8 bits that is the index
// itself. The 24-bit value is put together lowest byte first, the same way the test reads its
// pixels.
uint32_t pixelOf(int depth, int i)
{
    switch (depth) {
    case 8: return (uint32_t)i;
    case 16: return pixelTable16[i];
    case 24: return pixelTable24[i * 3] | pixelTable24[i * 3 + 1] << 8 | (uint32_t)pixelTable24[i * 3 + 2] << 16;
    default: return pixelTable32[i];
    }
}

TEST_F(WeatherTest, PlotsEveryShapeAtEveryDepth)
{
    // Every index gets its own value at each depth and none of them is 0, so neither a wrong index
    // nor a missing pixel can pass for the right one.
    for (int i = 0; i < 256; i++) {
        pixelTable16[i] = (uint16_t)(0x1000 + i * 7);
        pixelTable24[i * 3] = (uint8_t)i;
        pixelTable24[i * 3 + 1] = (uint8_t)(i ^ 0x55);
        pixelTable24[i * 3 + 2] = 0x80;
        pixelTable32[i] = 0x00A00000u | (uint32_t)i << 8 | (uint32_t)(255 - i);
    }
    place(PARTICLE_RAIN, 10, 10, 0, 0);
    place(PARTICLE_RAIN, 636, 10, 0, 0);    // right of the plot area
    place(PARTICLE_RAIN, 10, 470, 0, 0);    // below it
    place(PARTICLE_RAIN, -1, 10, 0, 0);
    place(PARTICLE_SNOW, 20, 10, 0, 0)->variantB = 0;
    place(PARTICLE_SNOW, 30, 10, 0, 0)->variantB = 1;
    struct Speck {
        int x, y, w, h, row, choice, colour;
    } specks[] = {
        {40, 10, 3, 2, 0, 0, 223}, {50, 10, 1, 1, 0, 1, 217}, {60, 10, 2, 2, 0, 2, 159},
        {40, 20, 2, 1, 1, 0, 212}, {50, 20, 2, 1, 1, 1, 208}, {60, 20, 2, 1, 1, 2, 159},
        {40, 30, 1, 2, 2, 0, 130}, {50, 30, 1, 2, 2, 1, 147}, {60, 30, 1, 2, 2, 2, 159},
        {40, 40, 1, 1, 3, 0, 116}, {50, 40, 1, 1, 3, 1, 99}, {60, 40, 1, 1, 3, 2, 159},
        {634, 465, 8, 8, 1, 0, 212},   // clipped at the screen's right and bottom edges
    };
    Expected e;
    // A drop is four pixels: two down at x, then two more one column to the right.
    e.set(10, 10, 143);
    e.set(10, 11, 143);
    e.set(11, 12, 143);
    e.set(11, 13, 143);
    // Both flakes use 159 except at their four corners, which are 161 in the 3 by 3 one and 162 in
    // the 4 by 4 one.
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            e.set(20 + i, 10 + j, (i != 1 && j != 1) ? 161 : 159);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++)
            e.set(30 + i, 10 + j, ((i == 0 || i == 3) && (j == 0 || j == 3)) ? 162 : 159);
    for (const Speck& s : specks) {
        WeatherParticle* p = place(PARTICLE_SPECK, s.x, s.y, 0, 0);
        p->width = s.w;
        p->height = s.h;
        p->variantB = (int16_t)s.row;
        p->colourChoice = (int16_t)s.choice;
        // The last speck covers x 634 to 641 and y 465 to 472. set() drops the two columns past
        // 639, so six of its eight columns are expected.
        for (int j = 0; j < s.h; j++)
            for (int i = 0; i < s.w; i++)
                e.set(s.x + i, s.y + j, s.colour);
    }
    for (int depth : {8, 16, 24, 32}) {
        PlatPixelFormat format;
        ASSERT_EQ(platDefaultPixelFormat(depth, &format), 1);
        PlatSurface* s = platCreateSurface(640, 480, &format, PLAT_MEM_SYSTEM, 0);
        ASSERT_NE(s, nullptr);
        plotWeatherOnto(s);
        PlatSurfaceLock lock;
        ASSERT_EQ(platLockSurface(s, &lock), PLAT_OK);
        int bytes = depth / 8, wrong = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                // Rows are stepped by the pitch, which is in bytes and may be larger than 640 *
                // bytes.
                const uint8_t* p = (const uint8_t*)lock.pixels + (size_t)y * lock.pitch + (size_t)x * bytes;
                uint32_t got = 0;
                for (int b = 0; b < bytes; b++)
                    got |= (uint32_t)p[b] << (8 * b);
                int want = e.index[(size_t)y * 640 + x];
                uint32_t wantPixel = want < 0 ? 0 : pixelOf(depth, want);
                // wrong goes up on every mismatch, but only the first five are reported, so a
                // broken shape does not flood the output.
                if (got != wantPixel && wrong++ < 5)
                    ADD_FAILURE() << depth << " bits at " << x << "," << y << ": " << got << " not " << wantPixel;
            }
        EXPECT_EQ(wrong, 0) << depth;
        platUnlockSurface(s);
        platReleaseSurface(s);
    }
}

TEST_F(WeatherTest, FlushPlotsOnlyAfterAMove)
{
    PlatPixelFormat format;
    platDefaultPixelFormat(8, &format);
    PlatSurface* s = platCreateSurface(640, 480, &format, PLAT_MEM_SYSTEM, 0);
    DisplayContext context = {};
    context.backBuffer = s;
    Display = &context;
    // Locks and unlocks for a single pixel, so the surface is not held locked while a flush draws
    // on it.
    auto pixelAt = [&](int x, int y) {
        PlatSurfaceLock lock;
        platLockSurface(s, &lock);
        uint8_t v = ((uint8_t*)lock.pixels)[(size_t)y * lock.pitch + x];
        platUnlockSurface(s);
        return v;
    };
    WeatherParticle* p = place(PARTICLE_RAIN, 100, 100, 0, 0);
    flushWeatherParticles();
    EXPECT_EQ(pixelAt(100, 100), 0) << "nothing moved yet";
    updateWeather();
    EXPECT_EQ(Weather.dirty, 1);
    flushWeatherParticles();
    EXPECT_EQ(pixelAt(p->x, p->y), 143);
    EXPECT_EQ(Weather.dirty, 0);
    // Wiped so that a second plot would show; otherwise the old pixel would hide the difference.
    platFillRect(s, nullptr, 0);
    flushWeatherParticles();
    EXPECT_EQ(pixelAt(p->x, p->y), 0) << "not again until something moves";
    // Display points at a local context, so it is cleared before that goes out of scope.
    Display = nullptr;
    platReleaseSurface(s);
}

} // namespace
