// The sample set's weather art: the cloud sheet the wind's clouds and the
// flight sky cut their pictures from, and the crossing animation.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_CLOUD_SHEET = 14648,       // 640 x 914, offset (-320, -480)
    DG_CROSSING_ANIMATION = 110308,
};

// Puts the cloud sheet and the crossing's two pictures into slot 0 and
// appends the crossing animation (motion 3, every direction).
void dgAddWeatherArt(DgSampleSet& set, std::vector<DgAnimation>& animations);
