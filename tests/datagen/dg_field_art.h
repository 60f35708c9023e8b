// The sample set's field characters: riding figures, mounts with their
// saddle heights, the mount jump effects, ground items, money and life bars.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_RIDING_FIRST = 114000,
    DG_RIDING_LAST = 114169,
    DG_MOUNT_SADDLE_Y = -20,   // the mounts' attachment offset
};
// The mount animations and the jump effects.
extern const int DG_MOUNT_ANIMATIONS[2];         // 101000, 101001
extern const int DG_JUMP_EFFECTS[2];             // 110096, 110097

// Puts the pictures into slot 0 (the numbered ones: money 27400-27409, items
// 27300-27303, life bars 245230-245232) and appends the riding, mount and
// effect animations with the mounts' coordinates.
void dgAddFieldCharacterArt(DgSampleSet& set, std::vector<DgAnimation>& animations,
                            std::vector<DgAnimeCoords>& coords);
