// The sample set's art of the ghost and the lob: the ghost figure 101031
// (motions 0-5 in eight directions, DG_GHOST_FRAMES frames of
// DG_GHOST_FRAME_TIME game frames at speed 100; motion 5 carries the hit cue
// DG_GHOST_HIT_CUE on its last frame), the lob's shadow 22106 and its object
// 26220 (single pictures). The spirit form's figures are effect art.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_GHOST_ANIMATION = 101031,
    DG_SPIRIT_ART_ANIMATION_COUNT = 1,  // the animations this art adds
    DG_GHOST_MOTIONS = 6,
    DG_GHOST_FRAMES = 3,
    DG_GHOST_FRAME_TIME = 4,
    DG_GHOST_HIT_CUE = 10001,
    DG_LOB_SHADOW = 22106,
    DG_LOB_OBJECT = 26220,
    DG_LOB_OBJECT_SIZE = 20,
};

void dgAddSpiritArt(DgSampleSet& set, std::vector<DgAnimation>& animations);
