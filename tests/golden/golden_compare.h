// Golden pictures: what was presented, compared pixel for pixel with a
// picture in tests/golden/images.
//
// To rewrite the pictures on purpose (after a change that is meant to alter
// what is drawn), run the test program with TOVI_UPDATE_GOLDEN=1; it writes
// the pictures it renders into tests/golden/images instead of comparing, and
// the diff shows what changed. Look at them before committing.
#pragma once

#include "png_image.h"

#include <string>

// The picture the last present showed, 640 x 480 (empty before the first).
RgbImage presentedFrame(void);
// Compares with the golden picture of that name (or rewrites it, above).
void expectGolden(const std::string& name, const RgbImage& actual);
