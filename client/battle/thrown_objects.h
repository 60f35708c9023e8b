// Thrown objects the acts fly: arrows, directional thrown weapons and
// boomerangs. Each is a carrier Action that plays acts like a unit (it is not
// entered in the unit table) and, for arrows and thrown weapons, a flying
// sprite that draws the object in the air. Every creator returns null when
// no Action can be had.
#pragma once

#include "base/action.h"
#include "battle/battle_units.h"

enum {
    ARROW_GRAPHIC = 110016,
    BOOMERANG_GRAPHIC = 103000,
    THROWN_HEADINGS = 16,           // a weapon set: 16 headings, then 16 shadows
    THROWN_CARRIER_LAYER = 203,
    BOOMERANG_LAYER = 205,
    ACT_THROWN_FLIGHT = 16,
    ACT_BOOMERANG_FLIGHT = 20,
};

// A hidden carrier that plays the flight act toward the unit at the record's
// position, with a visible arrow of the graphic flying beside it.
Action* spawnArrow(Action* thrower, const TargetRecord* record, int graphic);
// A visible carrier (the ground shadow, base + 16 + heading sector) playing
// the flight act, and the weapon itself (base + sector) flying above it.
Action* spawnThrownWeapon(Action* thrower, const TargetRecord* record, int baseGraphic);
// A boomerang carrier that plays its flight act through all the thrower's
// remaining target records (the thrower's targetIndex moves to the end).
Action* spawnBoomerang(Action* thrower);
// The visible part of an arrow or thrown weapon, flying from (x, y) toward
// the target point while its carrier lives.
Action* spawnFlyingSprite(Action* carrier, float x, float y, float targetX, float targetY, int graphic);

// The nearest of the 16 headings of 22.5 degrees to a heading in degrees.
int headingSector(float heading);
// The boomerang's aim point toward a target at (ax, ay) from a carrier at
// (px, py), by the target's and thrower's positions; adjusts ax and ay.
void boomerangAim(int targetPosition, int throwerPosition, int px, int py, int* ax, int* ay);
