// The sample set's art of the battle tags that the other battle art lacks:
// the mark of a target caught by an item (28880). The tags' other marks and
// balloons (22320-22339) are the effect art's marks, the sparkle rain's
// sparkle (110468) its effects.
#pragma once

#include "datagen/dg_sample_set.h"

enum {
    DG_TAG_CAUGHT_MARK = 28880,
};

// Puts the pictures into slot 0.
void dgAddTagArt(DgSampleSet& set);
