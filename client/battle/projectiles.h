// Technique projectiles (effect kind 31): one per target of an attacking
// technique. A projectile carries a copy of its attacker's current target
// record, flies, falls or stands on its target by a pattern the technique
// class chooses, and resolves the hit itself when it gets there: sparks, LP,
// number or mark, the hit pause and the release of the target's act queue.
// The target is looked up in the unit table every frame; a projectile whose
// target has gone removes itself.
#pragma once

#include "base/action.h"

enum {
    PROJECTILE_FADE_FRAMES = 20,
    PROJECTILE_HIT_PAUSE = 14,
    PROJECTILE_HIT_PAUSE_DOWN = 28,
};

// Makes the projectile for the attacker's current target record (the
// attacker's targetIndex moves past follow-up records it takes over); null
// when no target stands at the record's position or no Action can be had.
Action* spawnTechniqueProjectile(Action* attacker);

// The spark graphic of a hit by its flags.
int hitSparkGraphic(int flags);
