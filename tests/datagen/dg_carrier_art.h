// The sample set's carriers and what the special field objects show: two
// carrier families with their saddles and the one-shot sparkle of a pet's
// arrival. The flight scene's sky is the cloud sheet's (dg_weather_art.h).
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_CARRIER_FIRST = 110782,
    DG_CARRIER_LAST = 110793,
    DG_CARRIER_SADDLE_Y = -30,   // the carriers' attachment offset
    DG_SPARKLE_EFFECT = 100610,
};

// Puts the pictures into slot 0 and appends the carrier animations (motions
// 0, 2 and 3 in eight directions) with their coordinates and the sparkle.
void dgAddCarrierArt(DgSampleSet& set, std::vector<DgAnimation>& animations, std::vector<DgAnimeCoords>& coords);
