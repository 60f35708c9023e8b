// The sample set's sound files: effects below "Bin\se" and music below
// "Bin\bgm", under the names the client's effect and music tables use.
// Our own synthesized sounds: blips for the system effects, noise and
// chirps for the ambient loops, hits for the battle effects, and short
// tunes for the music. The formats vary on purpose (8 and 16 bits, mono and
// stereo, 11025 to 44100 Hz), and so do the sampler loops (with and without
// one; a loop that ends before the data).
#pragma once

#include "datagen/dg_sample_set.h"
#include "datagen/dg_wave.h"

#include <string>
#include <vector>

struct DgSoundFile {
    std::string path;   // Windows-style, below the client's working folder
    DgWave wave;
};

// The effects (numbers 1-26, 51-79, 201-218 and 438 where the client's
// table defines them) and the music tracks (rows 5, 6, 13, 17, 23 and 24,
// 33 and 42).
std::vector<DgSoundFile> dgSoundFiles(void);

// Adds them to the set.
void dgAddSoundFiles(DgSampleSet& set);
