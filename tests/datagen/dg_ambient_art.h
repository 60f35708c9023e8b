// The sample set's art of the map ambient effects: the drifting particles
// (four kinds of six frames), the drifting object and its sixteen shadow
// frames, and the two objects the sky voyage brings in.
#pragma once

#include "datagen/dg_sample_set.h"

enum {
    DG_PARTICLE_FIRST = 232508,   // 232508-232531: kinds 0, 2, 1, 3 in blocks of six
    DG_SHADOW_FIRST = 232532,     // 232532-232547
    DG_DRIFTING_OBJECT = 230058,
    DG_OBJECT_B = 14645,          // 14645 and 14646 (variants 100 and 101)
    DG_OBJECT_A = 14647,
};

// Puts them into slot 0 under their graphic numbers.
void dgAddAmbientArt(DgSampleSet& set);
