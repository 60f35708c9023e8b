/*
 * Runs the scenery of special maps: drifting particles, the sky voyage and the objects the server
 * moves by script. Commands enter through handleMapScriptCommand, which sets the voyage clock or
 * creates, changes and removes objects, while updateMapAmbient starts the sky and spawns particles
 * once per frame. After that each object lives by its callback, which moves it and kills it when
 * its map is no longer current. Scripted objects, the shadow and the sky exist once each and are
 * found by their callback instead of a stored pointer. The sky callback also sets the wind drift,
 * partly from object B's speed.
 */
#include "field/map_ambient.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "field/game_clock.h"
#include "field/field_character_work.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/wave_effect.h"
#include "field/weather.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "sound/sound_effects.h"

#include <cmath>

uint8_t ParticleFrameCounter;
SkyVoyageClock SkyVoyage;

namespace {

// Rows are a graphic and the frames it stays. In the jump row the second number is the row to go
// on from, so this table loops after 4 * 8 + 2 * 4 = 40 frames.
const FrameTableStep PARTICLE_0[] = {{232508, 8}, {232509, 8}, {232510, 8}, {232511, 8},
                                     {232512, 4}, {232513, 4}, {FRAME_TABLE_JUMP, 0}};
const FrameTableStep PARTICLE_1[] = {{232520, 8}, {232521, 8}, {232522, 8}, {232523, 8},
                                     {232524, 4}, {232525, 4}, {FRAME_TABLE_JUMP, 0}};
const FrameTableStep PARTICLE_2[] = {{232514, 8}, {232515, 8}, {232516, 8}, {232517, 8},
                                     {232518, 4}, {232519, 4}, {FRAME_TABLE_JUMP, 0}};
const FrameTableStep PARTICLE_3[] = {{232526, 8}, {232527, 8}, {232528, 8}, {232529, 8},
                                     {232530, 4}, {232531, 4}, {FRAME_TABLE_JUMP, 0}};
// Indexed by the particle's kind, which spawnDriftParticle stores in animId.
const FrameTableStep* const PARTICLE_TABLES[] = {PARTICLE_0, PARTICLE_1, PARTICLE_2, PARTICLE_3};

#define SHADOW_STEPS(n)                                                                                      \
    {232532, n}, {232533, n}, {232534, n}, {232535, n}, {232536, n}, {232537, n}, {232538, n}, {232539, n},  \
        {232540, n}, {232541, n}, {232542, n}, {232543, n}, {232544, n}, {232545, n}, {232546, n},           \
        {232547, n}, {FRAME_TABLE_JUMP, 0}
// Sixteen graphics of 24 frames make a loop of 384 frames; the still shadow's loop takes 256.
const FrameTableStep SHADOW_MOVING[] = {SHADOW_STEPS(24)};
const FrameTableStep SHADOW_STILL[] = {SHADOW_STEPS(16)};
#undef SHADOW_STEPS
const FrameTableStep* const SHADOW_TABLES[] = {SHADOW_MOVING, SHADOW_STILL};

// Positions far off the screen all behave alike; bounded this way they
// become integers without overflow whatever the server sent.
const double POSITION_BOUND = 100000.0;

double bounded(double v)
{
    if (!(v > -POSITION_BOUND))   // also a NaN
        return -POSITION_BOUND;
    return v > POSITION_BOUND ? POSITION_BOUND : v;
}

// Rounded by adding 0.5 and truncating, as the field rounds positions.
int roundedPosition(double v)
{
    // Truncation goes toward zero, so negative values don't round to the nearest: 2.7 gives 3, but
    // -2.7 becomes -2.2 and then -2.
    return (int)std::trunc(bounded(v) + 0.5);
}

// A server cell as a world position (64 per cell).
float cellToWorld(int cell)
{
    // Multiplied as a double, so a huge cell number can't overflow an int before it is bounded.
    return (float)bounded((double)cell * 64.0);
}

// Objects here keep the map they belong to in the Action's cell y, so that word can't be used as a
// cell for them. The callbacks compare it with CurrentMap.id.
int& mapIdOf(Action* act)
{
    return actCellY(act);
}

// The Action stores the graphic's index, not its number. The extra offsets are added to the
// graphic's own, so they have to be passed again whenever the graphic is set.
void setGraphic(Action* act, int number, int extraX, int extraY)
{
    int index = 0;
    getGraphicIndex(number, &index);
    short ox = 0, oy = 0;
    getGraphicOffset(index, &ox, &oy);
    act->graphic = index;
    act->frameOffX = ox + extraX;
    act->frameOffY = oy + extraY;
}

// Screen position of an object: its world position on the screen plus its
// screen offset, each part rounded.
void placeOnScreen(Action* act)
{
    float sx, sy;
    worldToScreen(act->movePos[0], act->movePos[1], &sx, &sy);
    act->x = roundedPosition(act->posX) + roundedPosition(sx);
    act->y = roundedPosition(act->posY) + roundedPosition(sy);
}

// The objects A and B share their position rule; offsets sum before rounding.
void placeScriptedObject(Action* act)
{
    float sx, sy;
    worldToScreen(act->movePos[0], act->movePos[1], &sx, &sy);
    // Rounding the sum differs from placeOnScreen: 10.5 and 0.5 give 11 here, but 11 + 1 = 12
    // there.
    act->x = roundedPosition((double)sx + act->posX);
    act->y = roundedPosition((double)sy + act->posY);
}

Action* newScriptedObject(ActionCallback callback)
{
    Action* act = GetAction(3, 0);
    if (act == nullptr)
        return nullptr;
    act->callback = callback;
    act->posX = 0;
    act->posY = 0;
    act->speed = 0.25f;
    act->angle = 0;
    return act;
}

void playArrivalSounds(void)
{
    playSe(444, 320);
    playSe(443, 320);
    playSe(404, 320);
}

int64_t nowTick(void)
{
    // Widened to a signed 64-bit value, so a start time later than now gives a negative elapsed
    // time instead of a huge one.
    return (int64_t)platTickCount();
}

// Relies on the caller having checked that the own character exists. The world position is fixed
// at the start; the flight itself is added up in posX and posY, so the particle also scrolls with
// the map.
void spawnDriftParticle(void)
{
    Action* own = ownCharacterAction;
    Action* act = GetAction(3, 0);
    if (act == nullptr)
        return;
    act->callback = driftParticleProc;
    act->drawPriority = 30;
    mapIdOf(act) = CurrentMap.id;
    // Evening (1) and dawn (3) are the odd phases and use kinds 0 and 1; day (0) and night (2) use
    // kinds 2 and 3.
    int kind = (getDayPhase(&GameClock) & 1) ? randomRange(0, 1) : randomRange(2, 3);
    act->animId = kind;
    // No valid kind is -1, so the first stepFrameTable call starts the table from its first row.
    act->lastAnimId = -1;
    act->speed = (float)(randomRange(0, 200) * 0.01 + 2.0);
    int d = randomRange(0, 2048) - 1024;
    float px = own->movePos[0], py = own->movePos[1];
    switch (kind) {
    case 0:
        // Angle, starting side and the exit test in driftParticleProc belong together. Kind 0
        // starts to the right and flies left and down, kind 1 goes right and up, kind 2 right and
        // down, and the last left and up.
        act->angle = (float)(213 + randomRange(0, 40));
        act->movePos[0] = px + 550;
        act->movePos[1] = py + d;
        break;
    case 1:
        act->angle = (float)(33 + randomRange(0, 40));
        act->movePos[0] = px - 550;
        act->movePos[1] = py + d;
        break;
    case 2:
        act->angle = (float)(107 + randomRange(0, 40));
        act->movePos[0] = px + d;
        act->movePos[1] = py - 550;
        break;
    default:
        act->angle = (float)(287 + randomRange(0, 40));
        act->movePos[0] = px + d;
        act->movePos[1] = py + 550;
        break;
    }
}

void moveDriftParticle(Action* act)
{
    // With angle 213 this gives 57, whose cosine and sine are both positive: x shrinks and y
    // grows, so the particle moves left and down.
    float a = 270.0f - act->angle;
    wrapAngle(&a);
    act->posX -= (float)(cosDeg(a) * act->speed);
    act->posY += (float)(sinDeg(a) * act->speed);
}

void startSkySequence(void)
{
    if (GameMode != GAME_MODE_FIELD || ownCharacterAction == nullptr || CurrentMap.id != MAP_SKY_VOYAGE)
        return;
    // Makes the call harmless when repeated each frame: a running sequence is left alone.
    if (findActionByCallback(skySequenceProc) != nullptr)
        return;
    Action* act = GetAction(3, 0);
    if (act == nullptr)
        return;
    act->callback = skySequenceProc;
    act->drawPriority = 1;
    // The Action isn't drawn as a sprite itself; its callback tiles the screen using these draw
    // parameters.
    act->flags = ACT_FLAG_HIDDEN;
    mapIdOf(act) = CurrentMap.id;
    act->speed = 0;
    act->drawParams.useSrcRect = 1;
    act->drawParams.srcX = -320;
    act->drawParams.srcY = 340;
    act->drawParams.srcWidth = 64;
    act->drawParams.srcHeight = 48;
}

// Objects A and B on their cell by the sequence step: 1 glides in from the
// start offset, 2 stands, 3 has arrived (with its sounds), others end it.
static void startScriptedObject(Action* act, int s, int drawPriority, int mapId, int x, int y, float startX,
                                float startY)
{
    act->act = s;
    act->drawPriority = (uint8_t)drawPriority;
    mapIdOf(act) = mapId;
    act->movePos[0] = cellToWorld(x);
    act->movePos[1] = cellToWorld(y);
    if (s == 1) {
        act->posX = startX;
        act->posY = startY;
        act->speed = 1.0f;
    } else if (s == 2) {
        act->posX = 0;
        act->speed = 0;
    } else if (s == 3) {
        playArrivalSounds();
        act->posX = 0;
        act->posY = 0;
        act->speed = 0;
    } else {
        // Also reached for a step that isn't known, after the object was already found or created.
        KillAction(act);
    }
}

void handleSequenceCommand(int s, int a1, int a2, int x, int y)
{
    if (s == 0) {
        SkyVoyage.duration = a1;
        // Here a2 is the number of seconds already flown, not a map. With 30 the start lies 30000
        // ticks in the past, so a player who joins late sees the voyage at its current point.
        SkyVoyage.startTick = nowTick() - (int64_t)a2 * 1000;
        return;
    }
    Action* act = findActionByCallback(objectAProc);
    if (s == 4) {
        KillAction(act);
        return;
    }
    if (act == nullptr && (act = newScriptedObject(objectAProc)) == nullptr)
        return;
    setGraphic(act, OBJECT_A_GRAPHIC, 86, -93);
    // The offset lies on the glide's slope, 870 * 0.14 = 121.8, so x and y reach the cell
    // together. Changing one means changing the other, and object B's mirrored pair too.
    startScriptedObject(act, s, 11, a2, x, y, 870.0f, -121.8f);
}

void handleObjectBCommand(int code, int a1, int a2, int x, int y)
{
    (void)a1;
    // Negated in 64 bits: the most negative int has no int negation.
    int64_t n = -(int64_t)code;
    // The code packs variant and step: -10001 gives 10001, so step 1 of variant 100, and -10103 is
    // step 3 of variant 101.
    int s = (int)(n % 100);
    int64_t variant = n / 100;
    if (s == 0)
        return;
    Action* act = findActionByCallback(objectBProc);
    // Removal comes before the variant is looked at, so it works with any variant.
    if (s == 4) {
        KillAction(act);
        return;
    }
    int graphic, extraX, extraY;
    if (variant == 100) {
        graphic = 14645;
        extraX = -189;
        extraY = 217;
    } else if (variant == 101) {
        graphic = 14646;
        extraX = -215;
        extraY = -220;
    } else {
        // Returning before the object is created keeps an unknown variant from leaving an object
        // without a graphic.
        return;
    }
    if (act == nullptr && (act = newScriptedObject(objectBProc)) == nullptr)
        return;
    setGraphic(act, graphic, extraX, extraY);
    startScriptedObject(act, s, 4, a2, x, y, -870.0f, 121.8f);
}

// Does nothing without a drifting object or when a shadow already exists, so it can follow any
// accepted command.
void ensureDriftingShadow(void)
{
    Action* object = findActionByCallback(driftingObjectProc);
    if (object == nullptr || findActionByCallback(driftingShadowProc) != nullptr)
        return;
    Action* shadow = GetAction((uint8_t)(object->runPriority + 1), 0);
    if (shadow == nullptr)
        return;
    shadow->callback = driftingShadowProc;
    shadow->drawPriority = (uint8_t)(object->drawPriority + 1);
    shadow->lastAnimId = -1;
}

// The drifting object's target cell lives in the second position pair and
// its first-frame flag in a general word.
float& targetX(Action* act) { return act->posX2; }
float& targetY(Action* act) { return act->posY2; }
int& drawnOnce(Action* act) { return act->gen1; }

void handleDriftingObjectCommand(int code, int a2, int x, int y)
{
    Action* act = findActionByCallback(driftingObjectProc);
    if (code == 4) {
        KillAction(act);
        return;
    }
    if (act == nullptr && (act = newScriptedObject(driftingObjectProc)) == nullptr)
        return;
    setGraphic(act, DRIFTING_OBJECT_GRAPHIC, 0, 0);
    act->act = code;
    act->drawPriority = 3;
    // Cleared with each command, so the next frame is placed without the wave's offset.
    drawnOnce(act) = 0;
    mapIdOf(act) = a2;
    if (code == 1) {
        targetX(act) = cellToWorld(x);
        targetY(act) = cellToWorld(y);
        // The start lies ten cells off in both directions. At 0.75 per frame the 640 units take
        // about 854 frames.
        act->movePos[0] = (float)bounded(((double)x + 10) * 64.0);
        act->movePos[1] = (float)bounded(((double)y - 10) * 64.0);
    } else if (code == 2 || code == 3) {
        act->movePos[0] = cellToWorld(x);
        act->movePos[1] = cellToWorld(y);
    } else {
        KillAction(act);
        return;
    }
    ensureDriftingShadow();
}

} // namespace

// The counts are the bound that stepFrameTable checks animId against, so they have to match the
// lengths of the table arrays.
const FrameTableSet ParticleFrameTables = {PARTICLE_TABLES, 4};
const FrameTableSet ShadowFrameTables = {SHADOW_TABLES, 2};

// Wider than isDriftParticleMap: maps 41000-41999 and 59100 allow the drifting object but spawn no
// particles.
int isAmbientParticleMap(int mapNo)
{
    return (mapNo >= 40000 && mapNo <= 41999) || mapNo == 59000 || mapNo == 59001 || mapNo == 59100;
}

int isDriftParticleMap(int mapNo)
{
    return (mapNo >= 40000 && mapNo <= 40999) || mapNo == 59000 || mapNo == 59001;
}

Action* findActionByCallback(ActionCallback callback)
{
    if (ActionListHead == nullptr)
        return nullptr;
    // Head and tail are markers and are not tested themselves. Dead entries still in the list are
    // skipped, so a replacement can be created while the old object waits for removal.
    for (Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next)
        if (a->callback == callback && !a->dead)
            return a;
    return nullptr;
}

// Answers 0 while a graphic is showing, and 1 for an animId outside the set or a table that has
// reached its end row. A change of animId restarts at row 0.
int stepFrameTable(Action* act, const FrameTableSet* set)
{
    if (act->animId < 0 || act->animId >= set->count)
        return 1;
    if (act->animId != act->lastAnimId) {
        act->lastAnimId = act->animId;
        act->frame = 0;
        act->frameTimer = 0;
    }
    if (act->frameTimer == 0) {
        const FrameTableStep* table = set->tables[act->animId];
        const FrameTableStep* step = &table[act->frame];
        if (step->graphic == FRAME_TABLE_END)
            return 1;
        if (step->graphic == FRAME_TABLE_JUMP) {
            // The target row is used at once, without another check for jump or end, so a jump has
            // to lead to a graphic row. Rows also need at least one frame: from 0 the timer would
            // fall to -1 and miss the test for 0.
            act->frame = step->frames;
            step = &table[act->frame];
        }
        setGraphic(act, step->graphic, 0, 0);
        act->frameTimer = step->frames;
        act->frame++;
    }
    act->frameTimer--;
    return 0;
}

void waveBob(Action* act)
{
    // A negative screen y still picks a row of the table.
    int index = (int)WaveState.phase + act->y / 8;
    // The remainder can be negative in C++, hence the second step: phase 0 and y -20 give -2,
    // which becomes row 62.
    index = ((index % 64) + 64) % 64;
    act->y -= waveOffsetAt(index) * WaveState.amplitude / 100;
}

void updateMapAmbient(void)
{
    // Needed by spawnDriftParticle, which reads the own character's position without a check.
    if (ownCharacterAction == nullptr)
        return;
    startSkySequence();
    advanceWavePhase();
    if (!isDriftParticleMap(CurrentMap.id))
        return;
    // Eight bits, so it wraps from 255 to 0, and 0 is a spawn frame whatever the interval.
    ParticleFrameCounter++;
    if (ParticleFrameCounter % PARTICLE_SPAWN_FRAMES == 0)
        spawnDriftParticle();
}

int driftParticleProc(Action* act)
{
    if (!isAmbientParticleMap(CurrentMap.id) || mapIdOf(act) != CurrentMap.id) {
        KillAction(act);
        return 0;
    }
    moveDriftParticle(act);
    stepFrameTable(act, &ParticleFrameTables);
    placeOnScreen(act);
    int x = act->x, y = act->y;
    int gone;
    switch (act->animId) {
    // Only the two edges a kind flies toward are tested, 150 beyond the 640 by 480 screen. Testing
    // the others could remove a particle where it starts.
    case 0: gone = x < -150 || y > 630; break;
    case 1: gone = x > 790 || y < -150; break;
    case 2: gone = x > 790 || y > 630; break;
    default: gone = x < -150 || y < -150; break;
    }
    if (gone)
        KillAction(act);
    return 0;
}

int skySequenceProc(Action* act)
{
    if (GameMode != GAME_MODE_FIELD || (CurrentMap.id != MAP_SKY_VOYAGE && CurrentMap.id != mapIdOf(act))) {
        KillAction(act);
        return 0;
    }
    // Milliseconds and their products in 64 bits: a clock set from any
    // server values neither overflows nor divides by zero.
    int64_t b = nowTick() - SkyVoyage.startTick;
    int64_t T = (int64_t)1000 * SkyVoyage.duration;
    // The heading turns by 130 degrees over the voyage, starting from 250. Halfway f is 65, so g
    // is 315; at the end 250 + 130 wraps to 20.
    int64_t f = T == 0 ? 0 : b * 130 / T;
    float g = (float)(((f + 250) % 360 + 360) % 360);
    Action* objectB = findActionByCallback(objectBProc);
    // The cruising speed is kept in the Action between frames, so the changes below add up.
    float& v = act->speed;

    // The branches are tested in order and the ones counted from the end come first, so on a short
    // voyage the arrival wins over the departure. Before any clock command the duration is 0 and
    // the drift stays zero.
    if (b < 0 || b > T) {
        WindDriftX = 0;
        WindDriftY = 0;
    } else if (b > T - 15000) {
        if (b < T - 2000 && b % 40 == 0)
            playSe(454, 320);
        // The drift takes over object B's speed and its 0.14 slope. Without object B the last
        // drift values stay.
        if (objectB != nullptr) {
            WindDriftX = objectB->speed;
            WindDriftY = -0.14f * objectB->speed;
        }
    } else if (b > T - 16000) {
        WindDriftX = 0;
        WindDriftY = 0;
    } else if (b > T - 17000) {
        if (b % 40 == 0)
            playSe(454, 320);
        v -= 0.025f;
        if (v < 0)
            v = 0;
        WindDriftX = (float)(v * cosDeg(g));
        WindDriftY = (float)(-v * sinDeg(g));
    } else if (b <= 14000) {
        if (b >= 13000 && b % 120 == 0)
            playSe(455, 320);
        if (b % 40 == 0)
            playSe(454, 320);
        if (objectB != nullptr) {
            WindDriftX = -objectB->speed;
            WindDriftY = 0.14f * objectB->speed;
        }
    } else if (b <= 15000) {
        if (b % 120 == 0)
            playSe(455, 320);
        if (b % 40 == 0)
            playSe(454, 320);
        if (objectB != nullptr) {
            // Slows object B itself, not just the drift taken from it.
            objectB->speed -= 0.025f;
            if (objectB->speed < 0)
                objectB->speed = 0;
            WindDriftX = -objectB->speed;
            WindDriftY = 0.14f * objectB->speed;
        }
    } else if (b <= 16000) {
        if (b % 120 == 0)
            playSe(455, 320);
        WindDriftX = 0;
        WindDriftY = 0;
    } else {
        if (b <= T - 30000 && b % 120 == 0)
            playSe(455, 320);
        if (b % 120 == 80)
            playSe(454, 320);
        WindDriftX = (float)(v * cosDeg(g));
        WindDriftY = (float)(-v * sinDeg(g));
        // Braking starts 25 seconds before the end: from 15 the speed reaches its floor of 1 after
        // 94 frames, and the later one-second branch takes it to 0. Until then it climbs by 0.1
        // per frame.
        if (b > T - 25000) {
            v -= 0.15f;
            if (v < 1.0f)
                v = 1.0f;
        } else {
            v += 0.1f;
            if (v > 15.0f)
                v = 15.0f;
        }
    }
    // Drawn in every branch, so the sky is there before and after the voyage as well.
    for (int y = 0; y < 480; y += 48)
        for (int x = 0; x < 640; x += 64)
            putSpriteAt(x, y, 0, SKY_GRAPHIC, 0, 1, &act->drawParams);
    return 0;
}

// One frame of object A (side -1) or B (side 1), mirror images of each
// other: step 1 glides in and brakes on its cell, step 3 flies off.
static void stepScriptedObject(Action* act, float side)
{
    if (act->act == 1) {
        // True until the object has passed its cell: A starts at x 870 with side -1, so the
        // product is negative and rises to 0.
        if (side * act->posX <= 0) {
            act->posX += side * act->speed;
            act->posY -= side * (0.14f * act->speed);
        } else {
            // Holds only on the last braking frame, so the sounds play once. From speed 1 the
            // braking steps are 0.89, 0.78 and so on down to 0.01, and the next one goes below
            // zero.
            if (act->speed > 0 && act->speed <= 0.11f)
                playArrivalSounds();
            act->speed -= 0.11f;
            act->posX += side * act->speed;
            act->posY -= side * (0.14f * act->speed);
            if (act->speed < 0) {
                // Braking has carried the object about five units past its cell, so it is set back
                // exactly before it stands.
                act->posX = 0;
                act->posY = 0;
                act->speed = 0;
                act->act = 2;
            }
        }
    } else if (act->act == 3) {
        act->speed += 0.002f;
        if (act->speed > 1.5f)
            act->speed = 1.5f;
        // The object leaves toward the side it came from, on a steeper slope than it arrived, and
        // gains speed for 750 frames up to 1.5.
        act->posX -= side * act->speed;
        act->posY += side * (0.2f * act->speed);
    }
}

int objectAProc(Action* act)
{
    // The map id came from the server's command, so an object meant for another map ends on its
    // first step.
    if (mapIdOf(act) != CurrentMap.id) {
        KillAction(act);
        return 0;
    }
    stepScriptedObject(act, -1.0f);
    placeScriptedObject(act);
    return 0;
}

int objectBProc(Action* act)
{
    if (mapIdOf(act) != CurrentMap.id) {
        KillAction(act);
        return 0;
    }
    stepScriptedObject(act, 1.0f);
    placeScriptedObject(act);
    return 0;
}

int driftingObjectProc(Action* act)
{
    if (!isAmbientParticleMap(CurrentMap.id) || mapIdOf(act) != CurrentMap.id || ownCharacterAction == nullptr) {
        KillAction(act);
        return 0;
    }
    if (act->act == 1) {
        act->movePos[0] -= 0.75f;
        act->movePos[1] += 0.75f;
        // x falls and y rises toward the target, so both have to reach it. Setting the exact
        // target afterwards removes the overshoot of the 0.75 steps.
        if (targetX(act) >= std::trunc(act->movePos[0]) && std::trunc(act->movePos[1]) >= targetY(act)) {
            act->act = 2;
            act->movePos[0] = targetX(act);
            act->movePos[1] = targetY(act);
        }
    } else if (act->act == 3) {
        act->movePos[0] -= 0.5f;
        act->movePos[1] -= 0.5f;
    }
    placeOnScreen(act);
    // The bob has to follow placeOnScreen, which computes y anew each frame; otherwise the offsets
    // would pile up.
    if (drawnOnce(act))
        waveBob(act);
    else
        drawnOnce(act) = 1;
    return 0;
}

int driftingShadowProc(Action* act)
{
    Action* object = findActionByCallback(driftingObjectProc);
    if (object == nullptr || !isAmbientParticleMap(CurrentMap.id)) {
        KillAction(act);
        return 0;
    }
    // The index into SHADOW_TABLES: 0 while the object glides in, 1 when it stands or leaves. The
    // change of index restarts the animation.
    act->animId = object->act == 1 ? 0 : 1;
    stepFrameTable(act, &ShadowFrameTables);
    act->x = object->x;
    act->y = object->y;
    return 0;
}

void handleMapScriptCommand(int code, int a1, int a2, int x, int y)
{
    // Only the last two digits choose the step, so 101 and 201 do the same. Codes 1 to 99 go to
    // the drifting object, negative ones to object B, and 0 does nothing.
    if (code >= 100)
        handleSequenceCommand(code % 100, a1, a2, x, y);
    else if (code < 0)
        handleObjectBCommand(code, a1, a2, x, y);
    else if (code >= 1)
        handleDriftingObjectCommand(code, a2, x, y);
}
