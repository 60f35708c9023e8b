// Wave files as the client reads them: a canonical RIFF PCM file (a 16-byte
// "fmt " chunk at offset 12, the "data" chunk header at offset 36), padded
// to an even size, optionally followed by a sampler chunk ("smpl") with one
// loop.
#pragma once

#include "datagen/dg_bytes.h"

#include <cstdint>
#include <vector>

struct DgWave {
    int channels = 1;
    int rate = 22050;
    int bits = 16;                   // 16 (signed) or 8 (unsigned: the high byte of each value)
    std::vector<int16_t> samples;    // interleaved sample values, channels per frame
    bool hasLoop = false;
    uint32_t loopStart = 0;          // sample frames
    uint32_t loopEnd = 0;
};

// Encodes the wave. The data chunk holds samples.size() x bits / 8 bytes.
DgBytes dgEncodeWave(const DgWave& wave);

// Signal helpers, values in 16-bit units.
// A sine of freq Hz (a glide to freqEnd) over frames, at amplitude, with a
// short attack and a decay to silence when decay is set.
std::vector<int16_t> dgToneSamples(int rate, uint32_t frames, double freq, double freqEnd, double amplitude,
                                   bool decay);
// Noise from a fixed seed, low-pass filtered by smoothing 0 (none) .. 0.99.
std::vector<int16_t> dgNoiseSamples(uint32_t frames, uint32_t seed, double amplitude, double smoothing, bool decay);
// Mono samples to interleaved stereo, the right channel scaled by rightGain.
std::vector<int16_t> dgStereo(const std::vector<int16_t>& mono, double rightGain);
