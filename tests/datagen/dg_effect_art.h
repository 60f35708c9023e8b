// The sample set's battle effects: the graphics of the effect kinds with
// their size steps, the sparks, puffs and particles, the marks over the
// combatants, the channelled techniques' backdrop and the sparkle. Each is
// an animation of motion 0 in eight directions with DG_EFFECT_FRAMES frames
// of DG_EFFECT_FRAME_TIME game frames each at speed 100, a framed square
// showing the last three digits of its number.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_EFFECT_FRAMES = 3,
    DG_EFFECT_FRAME_TIME = 4,
    DG_EFFECT_LENGTH = DG_EFFECT_FRAMES * DG_EFFECT_FRAME_TIME,   // game frames of one play
    DG_EFFECT_SIZE = 32,
    DG_BACKDROP_FIRST = 28881,   // single graphics of the backdrop
    DG_BACKDROP_LAST = 28916,
    DG_EFFECT_MARK_FIRST = 22320,  // single graphics of the marks (22326, 22327 the battle art's)
    DG_EFFECT_MARK_LAST = 22459,
};

// The effect animation numbers, ascending; none of them is in another part
// of the sample set.
const std::vector<int>& dgEffectAnimations(void);

void dgAddEffectArt(DgSampleSet& set, std::vector<DgAnimation>& animations);
