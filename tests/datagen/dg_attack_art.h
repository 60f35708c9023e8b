// The sample set's attack art: a combatant whose throwing motion (7)
// carries a hit cue, and the thrown weapons' sets of graphics.
//
// DG_ATTACK_THROWER plays motions 0 to DG_BATTLE_MOTIONS - 1 in eight
// directions, three frames each; motion 5 carries cue DG_ATTACK_STRIKE_CUE
// and motion 7 cue DG_ATTACK_THROW_CUE on frame 1. The battle kit's own
// combatants have no cue on motion 7. A weapon set is 16 pictures of the
// weapon by heading (22.5 degrees apart, 0 pointing right) and then its 16
// ground shadows.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_ATTACK_THROWER = 100502,
    DG_ATTACK_STRIKE_CUE = 10001,
    DG_ATTACK_THROW_CUE = 10003,
    DG_ATTACK_CUE_FRAME = 1,
    DG_ATTACK_WEAPON_HEADINGS = 16,
    DG_ATTACK_ANIMATION_COUNT = 1,
};

// 22050 (the rapid throw's) and 22090 (a thrown weapon's).
extern const int DG_ATTACK_WEAPON_SETS[2];

// Adds the weapon sets' pictures (numbered) and appends the thrower.
void dgAddAttackArt(DgSampleSet& set, std::vector<DgAnimation>& animations);
