// The sample set's projectiles and thrown objects: the technique projectiles
// by class (falling 110032-110043, homing 110044-110047, standing 110020-110031
// and 110140-110151, class 31's 110064-110066 beside the effect art's 110063),
// the arrow 110016 and the boomerang 103000. Each is an animation of motion 0
// in eight directions, DG_PROJECTILE_FRAMES frames of DG_PROJECTILE_FRAME_TIME
// game frames at speed 100. The standing ones carry the battle's cues: two
// intermediate cues (20000 + DG_PROJECTILE_JITTER_SOUND) and then the hit
// (10000 + DG_PROJECTILE_HIT_SOUND) on the last frame.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_PROJECTILE_FRAMES = 4,
    DG_PROJECTILE_FRAME_TIME = 4,
    DG_PROJECTILE_SIZE = 24,
    DG_PROJECTILE_JITTER_SOUND = 131,
    DG_PROJECTILE_HIT_SOUND = 132,
};

// The projectile animation numbers, ascending.
const std::vector<int>& dgProjectileAnimations(void);
// 1 for the standing projectiles that carry cues.
int dgProjectileHasCues(int number);

void dgAddProjectileArt(DgSampleSet& set, std::vector<DgAnimation>& animations);
