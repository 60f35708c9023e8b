// Map ambient effects on the fake clock: particles and their frame tables,
// the kill rules, the sky voyage's rows, the scripted objects of SH and the
// drifting object's wave bob.
#include "sample_data.h"
#include "sample_sound.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "field/field_character_work.h"
#include "field/map_ambient.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/wave_effect.h"
#include "field/weather.h"
#include "gfx/sprmgr.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sound/sound_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

class MapAmbient : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
        ASSERT_TRUE(startSampleSound());
        InitActionList();
        GameMode = GAME_MODE_FIELD;
        CurrentMap.id = 40500;
        own = GetAction(2, 0);
        ASSERT_NE(own, nullptr);
        own->movePos[0] = 20 * 64;
        own->movePos[1] = 15 * 64;
        ownCharacterAction = own;
        WalkState.cameraX = own->movePos[0];
        WalkState.cameraY = own->movePos[1];
        seedRandom(7);
    }
    void TearDown() override
    {
        EndActionList();
        ClientTest::TearDown();
    }
    // One drawn frame as the main loop runs it: the field's actions, then
    // the ambient step, then the sound step on a clock 16 ms later.
    void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            RunActions();
            updateMapAmbient();
            platHeadlessAdvanceClock(16);
            updateSound();
        }
    }
    static int count(ActionCallback callback)
    {
        int n = 0;
        for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
            n += a->callback == callback && !a->dead;
        return n;
    }
    Action* own = nullptr;
};

TEST_F(MapAmbient, ParticlesSpawnOnDriftMapsAndDieWithTheMap)
{
    struct Case {
        int map;
        int spawned;   // after 128 frames
    } cases[] = {{40500, 2}, {59001, 2}, {41500, 0}, {59100, 0}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        CurrentMap.id = c.map;
        ParticleFrameCounter = 0;
        frame(63);
        EXPECT_EQ(count(driftParticleProc), 0);
        frame(65);
        EXPECT_EQ(count(driftParticleProc), c.spawned);
        frame(1);   // the map changes: particles of another map go
        KillAllActions();
        RunActions();
        own = GetAction(2, 0);
        own->movePos[0] = 20 * 64;
        own->movePos[1] = 15 * 64;
        ownCharacterAction = own;
    }

    // Particles of 40500 keep drifting on 41500 (not their map: they go), and
    // on their own map they drift while it is an ambient map.
    CurrentMap.id = 40500;
    ParticleFrameCounter = 63;
    frame(1);
    ASSERT_EQ(count(driftParticleProc), 1);
    Action* p = findActionByCallback(driftParticleProc);
    frame(1);
    int x = p->x, y = p->y;
    frame(1);
    EXPECT_TRUE(p->x != x || p->y != y) << "it drifts";
    CurrentMap.id = 41500;
    frame(1);
    EXPECT_EQ(count(driftParticleProc), 0) << "leaving its map removes it on the next frame";

    // No own character: nothing is spawned.
    CurrentMap.id = 40500;
    ownCharacterAction = nullptr;
    ParticleFrameCounter = 63;
    frame(1);
    EXPECT_EQ(count(driftParticleProc), 0);
}

TEST_F(MapAmbient, ParticleKindsDriftAcrossTheViewAndDieOnTheirFarSide)
{
    // Each kind, started at its anchor, must leave through its own far edges.
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        Action* p = GetAction(3, 0);
        p->callback = driftParticleProc;
        actCellY(p) = CurrentMap.id;
        p->animId = kind;
        p->lastAnimId = -1;
        p->speed = 3.0f;
        const float angles[4] = {233, 53, 127, 307};
        const float anchors[4][2] = {{550, 0}, {-550, 0}, {0, -550}, {0, 550}};
        p->angle = angles[kind];
        p->movePos[0] = own->movePos[0] + anchors[kind][0];
        p->movePos[1] = own->movePos[1] + anchors[kind][1];
        int frames = 0, lastX = 0, lastY = 0;
        while (!p->dead && frames < 2000) {
            RunActions();
            if (!p->dead) {
                lastX = p->x;
                lastY = p->y;
            }
            ++frames;
        }
        ASSERT_LT(frames, 2000) << "it left the view";
        bool pastFar = kind == 0 ? (lastX < -140 || lastY > 620)
                     : kind == 1 ? (lastX > 780 || lastY < -140)
                     : kind == 2 ? (lastX > 780 || lastY > 620)
                                 : (lastX < -140 || lastY < -140);
        EXPECT_TRUE(pastFar) << lastX << ", " << lastY;
    }
}

TEST_F(MapAmbient, FrameTablesStepLoopAndEnd)
{
    Action* p = GetAction(3, 0);
    p->animId = 0;
    p->lastAnimId = -1;
    std::vector<int> shown;
    for (int i = 0; i < 45; ++i) {
        stepFrameTable(p, &ParticleFrameTables);
        shown.push_back(getGraphicNo(p->graphic));
    }
    // 232508-232511 for 8 calls each, 232512 and 232513 for 4, then again.
    for (int i = 0; i < 45; ++i) {
        int expected = i < 32 ? 232508 + i / 8 : i < 40 ? 232512 + (i - 32) / 4 : 232508 + (i - 40) / 8;
        ASSERT_EQ(shown[i], expected) << "call " << i;
    }
    short ox, oy;
    getGraphicOffset(p->graphic, &ox, &oy);
    EXPECT_EQ(p->frameOffX, ox);
    EXPECT_EQ(p->frameOffY, oy);

    // A new kind starts its own table at once.
    p->animId = 3;
    stepFrameTable(p, &ParticleFrameTables);
    EXPECT_EQ(getGraphicNo(p->graphic), 232526);

    // An end marker ends the table; a jump moves before it shows.
    const FrameTableStep once[] = {{232532, 2}, {FRAME_TABLE_END, 0}};
    const FrameTableStep jump[] = {{FRAME_TABLE_JUMP, 2}, {232540, 1}, {232541, 1}, {FRAME_TABLE_END, 0}};
    const FrameTableStep* const tables[] = {once, jump};
    const FrameTableSet set = {tables, 2};
    p->animId = 0;
    EXPECT_EQ(stepFrameTable(p, &set), 0);
    EXPECT_EQ(stepFrameTable(p, &set), 0);
    EXPECT_EQ(stepFrameTable(p, &set), 1);
    p->animId = 1;
    EXPECT_EQ(stepFrameTable(p, &set), 0);
    EXPECT_EQ(getGraphicNo(p->graphic), 232541);
    EXPECT_EQ(stepFrameTable(p, &set), 1);
    p->animId = 7;
    EXPECT_EQ(stepFrameTable(p, &set), 1) << "a kind without a table";
}

TEST_F(MapAmbient, TheSkyVoyageDriftsByItsRows)
{
    CurrentMap.id = MAP_SKY_VOYAGE;
    frame(1);
    ASSERT_EQ(count(skySequenceProc), 1);
    Action* voyage = findActionByCallback(skySequenceProc);
    EXPECT_EQ(voyage->flags & ACT_FLAG_HIDDEN, ACT_FLAG_HIDDEN);
    frame(1);
    EXPECT_EQ(count(skySequenceProc), 1) << "one voyage";

    handleMapScriptCommand(-10002, 0, MAP_SKY_VOYAGE, 20, 15);   // object B, still
    Action* b = findActionByCallback(objectBProc);
    ASSERT_NE(b, nullptr);
    struct Case {
        int duration, elapsedMs;
        float bSpeed, v;
        float driftX, driftY, bSpeedAfter;
        int sound454, sound455;
        float vDrift;   // not 0: the drift is (vDrift cos g, -vDrift sin g)
    } cases[] = {
        {60, -1000, 1, 0, 0, 0, 1, 0, 0, 0},                    // before the start
        {60, 5000, 1, 0, -1, 0.14f, 1, 1, 0, 0},                // against B
        {60, 13080, 2, 0, -2, 0.28f, 2, 1, 1, 0},
        {60, 14520, 1, 0, -0.975f, 0.1365f, 0.975f, 1, 1, 0},   // B slows down
        {60, 15500, 1, 0, 0, 0, 1, 0, 0, 0},
        {60, 20000, 1, 0, 0, 0, 1, 1, 0, 0},                    // v 0, then grows
        {60, 40080, 1, 2, 0, 0, 1, 0, 0, 2},
        {60, 43500, 1, 2, 0, 0, 1, 0, 0, 1.975f},               // slowing before the stop
        {60, 50000, 1.5f, 0, 1.5f, -0.21f, 1.5f, 1, 0, 0},      // with B again
        {60, 60001, 1, 3, 0, 0, 1, 0, 0, 0},                    // over
        {0, 16, 1, 3, 0, 0, 1, 0, 0, 0},                        // D = 0 ends at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s at " + std::to_string(c.elapsedMs));
        int s454 = effectStarts(454), s455 = effectStarts(455);
        passSoundFrames(6);
        SkyVoyage.duration = c.duration;
        SkyVoyage.startTick = (int64_t)platTickCount() - c.elapsedMs;
        b->speed = c.bSpeed;
        voyage->speed = c.v;
        WindDriftX = 0;
        WindDriftY = 0;
        RunActions();
        int64_t T = 1000LL * c.duration;
        float g = (float)(((T == 0 ? 0 : c.elapsedMs * 130 / T) + 250) % 360);
        float expectedX = c.driftX, expectedY = c.driftY;
        if (c.vDrift != 0) {
            expectedX = (float)(c.vDrift * cosDeg(g));
            expectedY = (float)(-c.vDrift * sinDeg(g));
        }
        EXPECT_NEAR(WindDriftX, expectedX, 1e-4);
        EXPECT_NEAR(WindDriftY, expectedY, 1e-4);
        EXPECT_NEAR(b->speed, c.bSpeedAfter, 1e-5);
        EXPECT_EQ(effectStarts(454) - s454, c.sound454);
        EXPECT_EQ(effectStarts(455) - s455, c.sound455);
    }
    // The voyage's own speed: up by 0.1 a frame to 15, down by 0.15 near the end.
    SkyVoyage.duration = 60;
    SkyVoyage.startTick = (int64_t)platTickCount() - 20000;
    voyage->speed = 14.95f;
    RunActions();
    EXPECT_FLOAT_EQ(voyage->speed, 15.0f);
    SkyVoyage.startTick = (int64_t)platTickCount() - 36000;
    voyage->speed = 1.1f;
    RunActions();
    EXPECT_FLOAT_EQ(voyage->speed, 1.0f);

    // SH 100: D from a1, the start a2 seconds back, in 64 bits.
    handleMapScriptCommand(100, 60, 10, 0, 0);
    EXPECT_EQ(SkyVoyage.duration, 60);
    EXPECT_EQ(SkyVoyage.startTick, (int64_t)platTickCount() - 10000);
    handleMapScriptCommand(200, INT_MAX, INT_MIN, 0, 0);
    EXPECT_EQ(SkyVoyage.startTick, (int64_t)platTickCount() + 2147483648000LL);
    RunActions();   // b far below 0: no drift, no overflow
    EXPECT_EQ(WindDriftX, 0.0f);

    CurrentMap.id = 100;
    frame(1);
    EXPECT_EQ(count(skySequenceProc), 0) << "leaving the map ends the voyage";
}

TEST_F(MapAmbient, ObjectsAAndBArriveStopAndLeave)
{
    // B (variant 100, graphic 14645) from 870 pixels left of its place.
    handleMapScriptCommand(-10001, 0, 40500, 20, 15);
    Action* b = findActionByCallback(objectBProc);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getGraphicNo(b->graphic), 14645);
    EXPECT_EQ(b->drawPriority, 4);
    short ox, oy;
    getGraphicOffset(b->graphic, &ox, &oy);
    EXPECT_EQ(b->frameOffX, ox - 189);
    EXPECT_EQ(b->frameOffY, oy + 217);
    int sounds = effectStarts(444);
    RunActions();
    EXPECT_EQ(b->x, -548) << "its place at the centre (320) plus the offset -869, rounded up";
    int frames = 1;
    while (b->act == 1 && frames < 2000) {
        passSoundFrames(1);
        RunActions();
        ++frames;
    }
    EXPECT_EQ(b->act, 2);
    EXPECT_EQ(b->x, 320);
    EXPECT_EQ(b->y, 240);
    EXPECT_EQ(effectStarts(444) - sounds, 1) << "the three sounds once";
    EXPECT_GT(frames, 870);
    EXPECT_LT(frames, 885);

    // A from the right, then away to the right, accelerating to 1.5.
    handleMapScriptCommand(101, 0, 40500, 20, 15);
    Action* a = findActionByCallback(objectAProc);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(getGraphicNo(a->graphic), 14647);
    RunActions();
    EXPECT_EQ(a->x, 320 + 869);
    while (a->act == 1)
        RunActions();
    handleMapScriptCommand(103, 0, 40500, 20, 15);
    for (int i = 0; i < 400; ++i)
        RunActions();
    EXPECT_NEAR(a->speed, 0.8f, 1e-4);
    for (int i = 0; i < 400; ++i)
        RunActions();
    EXPECT_EQ(a->speed, 1.5f);
    EXPECT_GT(a->x, 320 + 500);

    // Kill codes, codes that create nothing, and the map check.
    handleMapScriptCommand(-10005, 0, 40500, 0, 0);   // another sub-code removes B
    RunActions();
    EXPECT_EQ(findActionByCallback(objectBProc), nullptr);
    handleMapScriptCommand(-30001, 0, 40500, 0, 0);   // no such variant
    handleMapScriptCommand(INT_MIN, 0, 40500, 0, 0);
    handleMapScriptCommand(-10000, 0, 40500, 0, 0);   // sub-code 0
    EXPECT_EQ(findActionByCallback(objectBProc), nullptr);
    handleMapScriptCommand(-10101, 0, 40500, 0, 0);   // variant 101: 14646
    ASSERT_NE(findActionByCallback(objectBProc), nullptr);
    EXPECT_EQ(getGraphicNo(findActionByCallback(objectBProc)->graphic), 14646);
    handleMapScriptCommand(-10104, 0, 40500, 0, 0);
    handleMapScriptCommand(104, 0, 40500, 0, 0);
    EXPECT_EQ(findActionByCallback(objectBProc), nullptr);
    EXPECT_EQ(findActionByCallback(objectAProc), nullptr);
    handleMapScriptCommand(101, 0, 99, 0, 0);         // belongs to map 99
    RunActions();
    EXPECT_EQ(findActionByCallback(objectAProc), nullptr);
}

TEST_F(MapAmbient, TheDriftingObjectGlidesInBobsOnTheWaveAndHasAShadow)
{
    WaveState.amplitude = 100;
    WaveState.phase = 0;
    handleMapScriptCommand(1, 0, 40500, 20, 15);
    Action* object = findActionByCallback(driftingObjectProc);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(getGraphicNo(object->graphic), DRIFTING_OBJECT_GRAPHIC);
    EXPECT_EQ(object->movePos[0], 30 * 64.0f);
    EXPECT_EQ(object->movePos[1], 5 * 64.0f);
    Action* shadow = findActionByCallback(driftingShadowProc);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->runPriority, object->runPriority + 1);
    EXPECT_EQ(shadow->drawPriority, 4);

    RunActions();
    float sx, sy;
    worldToScreen(object->movePos[0], object->movePos[1], &sx, &sy);
    EXPECT_EQ(object->y, (int)std::trunc(sy + 0.5f)) << "no bob on the first frame";
    EXPECT_EQ(getGraphicNo(shadow->graphic), 232532);
    RunActions();
    worldToScreen(object->movePos[0], object->movePos[1], &sx, &sy);
    int plain = (int)std::trunc(sy + 0.5f);
    EXPECT_EQ(object->y, plain - waveOffsetAt((int)WaveState.phase + plain / 8)) << "bobbing from the second";
    EXPECT_EQ(shadow->y, object->y);

    int frames = 2;
    while (object->act == 1 && frames < 2000) {
        RunActions();
        ++frames;
    }
    EXPECT_EQ(object->act, 2);
    EXPECT_EQ(object->movePos[0], 20 * 64.0f);
    EXPECT_EQ(object->movePos[1], 15 * 64.0f);
    EXPECT_NEAR(frames, 640 / 0.75, 2);
    for (int i = 0; i < 24; ++i)
        RunActions();
    EXPECT_EQ(shadow->animId, 1) << "the still shadow";

    // A negative screen y still reads the table.
    Action probe = {};
    for (int y : {-20, -1, -513}) {
        probe.y = y;
        waveBob(&probe);
        int index = ((y / 8) % 64 + 64) % 64;
        EXPECT_EQ(probe.y, y - waveOffsetAt(index)) << y;
    }

    // Leaving the ambient maps removes it and its shadow on the next frame.
    CurrentMap.id = 100;
    RunActions();
    RunActions();
    EXPECT_EQ(findActionByCallback(driftingObjectProc), nullptr);
    EXPECT_EQ(findActionByCallback(driftingShadowProc), nullptr);

    // Code 4 removes it; codes 5-99 create nothing; a cell far out is bounded.
    CurrentMap.id = 40500;
    handleMapScriptCommand(3, 0, 40500, INT_MAX, INT_MIN);
    RunActions();
    ASSERT_NE(findActionByCallback(driftingObjectProc), nullptr);
    handleMapScriptCommand(4, 0, 40500, 0, 0);
    EXPECT_EQ(findActionByCallback(driftingObjectProc), nullptr);
    handleMapScriptCommand(7, 0, 40500, 0, 0);
    EXPECT_EQ(findActionByCallback(driftingObjectProc), nullptr);
}

} // namespace
