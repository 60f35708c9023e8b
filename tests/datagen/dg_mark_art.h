// The sample set's character marks: the party leader's mark and the status,
// timed and flag marks that hang over field characters.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_LEADER_MARK = 103100,
    DG_STATUS_MARK_FIRST = 110401,
    DG_STATUS_MARK_LAST = 110414,
    DG_MARK_ANIMATION_COUNT = 1 + DG_STATUS_MARK_LAST - DG_STATUS_MARK_FIRST + 1,
};

// Puts two pictures per mark into slot 0 and appends each mark's animation
// (motion 0 in every direction, two frames).
void dgAddMarkArt(DgSampleSet& set, std::vector<DgAnimation>& animations);
