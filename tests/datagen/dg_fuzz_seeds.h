// Seed inputs for the fuzz targets (tests/fuzz/): for each target a few
// inputs in the layout its source describes, made from this generator's
// writers, in a folder named after the target.
//
// Several targets take an input cut into parts: every part but the last is
// a 32-bit little-endian length and that many bytes; the last part is the
// rest (dgJoinFuzzParts).
#pragma once

#include <string>
#include <vector>

// One part list joined into an input.
std::string dgJoinFuzzParts(const std::vector<std::string>& parts);

// Writes FOLDER/<target>/<seed> for every target with generated seeds.
// Returns false with *error set when a file cannot be written.
bool dgWriteFuzzSeeds(const std::string& folder, std::string* error);
