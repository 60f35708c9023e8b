// Map ambient effects: drifting particles over a set of maps, the sky
// voyage of one map, and the objects the server moves across the screen
// with SH. All are ordinary Actions drawn from their graphic and position.
#pragma once

#include "base/action.h"

#include <cstdint>

enum {
    MAP_SKY_VOYAGE = 59529,
    SKY_GRAPHIC = 14648,
    DRIFTING_OBJECT_GRAPHIC = 230058,
    OBJECT_A_GRAPHIC = 14647,
    OBJECT_B_GRAPHIC = 14645,       // variant 100; 14646 for variant 101
    PARTICLE_SPAWN_FRAMES = 64,
};

// One step of a frame table: a graphic number shown for a number of calls.
// FRAME_TABLE_END ends the table; FRAME_TABLE_JUMP moves to the position in
// its frames field first.
enum { FRAME_TABLE_END = -1, FRAME_TABLE_JUMP = -2 };
struct FrameTableStep {
    int graphic;
    int frames;
};
// A set of tables chosen by an Action's animId.
struct FrameTableSet {
    const FrameTableStep* const* tables;
    int count;
};
extern const FrameTableSet ParticleFrameTables;   // kinds 0-3
extern const FrameTableSet ShadowFrameTables;     // 0 moving in, 1 otherwise

// The 8-bit frame counter of the particle spawns.
extern uint8_t ParticleFrameCounter;
// The sky voyage clock: duration D in seconds and the tick it started at.
struct SkyVoyageClock {
    int duration;
    int64_t startTick;
};
extern SkyVoyageClock SkyVoyage;

// Once per frame while the window is active; works only while the own
// character's Action exists.
void updateMapAmbient(void);
// 1 for the maps with drifting particles and the wave distortion.
int isAmbientParticleMap(int mapNo);
// 1 for the maps where new particles are spawned.
int isDriftParticleMap(int mapNo);
// A scripted map sequence command of the server (SH): codes of 100 and more
// drive the voyage clock and object A, negative codes object B, 1-99 the
// drifting object, 0 nothing.
void handleMapScriptCommand(int code, int a1, int a2, int x, int y);
// The first Action of the list with that callback that is not dead, or null.
Action* findActionByCallback(ActionCallback callback);

// Steps an Action's frame table of the set (by animId): 1 when the table
// ended, else 0.
int stepFrameTable(Action* act, const FrameTableSet* set);
// Shifts a screen y along the wave distortion's current wave.
void waveBob(Action* act);

// Per-frame callbacks, exposed so that the scripted objects can be found.
int driftParticleProc(Action* act);
int skySequenceProc(Action* act);
int objectAProc(Action* act);
int objectBProc(Action* act);
int driftingObjectProc(Action* act);
int driftingShadowProc(Action* act);
