/*
 * Builds PCM wave files in memory and synthesizes the 16-bit samples to put in them. The tone and
 * noise helpers return mono values, which can be interleaved into stereo before they go into a
 * DgWave; the caller then sets channels and rate to match. The encoder works out its sizes first
 * and writes the chunks front to back, so nothing is patched afterwards. The same arguments give
 * the same noise, as its generator keeps no state between calls.
 */
#include "datagen/dg_wave.h"

#include <algorithm>
#include <cmath>

namespace {

void putTag(DgBytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

// Clamps before rounding, so that a loud value flattens at the limit instead of wrapping round in
// the cast: 40000 becomes 32767.
int16_t clampSample(double v)
{
    return static_cast<int16_t>(std::lround(std::max(-32768.0, std::min(32767.0, v))));
}

} // namespace

DgBytes dgEncodeWave(const DgWave& wave)
{
    const uint32_t blockAlign = static_cast<uint32_t>(wave.channels * wave.bits / 8);
    const uint32_t dataSize = static_cast<uint32_t>(wave.samples.size()) * static_cast<uint32_t>(wave.bits / 8);
    const uint32_t pad = dataSize & 1;
    const uint32_t smplSize = 36 + 24;

    DgBytes out;
    putTag(out, "RIFF");
    // Counts everything after this field, the pad byte included, though the data chunk's own size
    // leaves it out. Three 8-bit samples without a loop give 4 + 24 + 8 + 3 + 1 = 40, in a file of
    // 48 bytes.
    dgPutU32(out, 4 + 8 + 16 + 8 + dataSize + pad + (wave.hasLoop ? 8 + smplSize : 0));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    dgPutU32(out, 16);
    dgPutU16(out, 1);
    dgPutU16(out, static_cast<uint16_t>(wave.channels));
    dgPutU32(out, static_cast<uint32_t>(wave.rate));
    dgPutU32(out, static_cast<uint32_t>(wave.rate) * blockAlign);
    dgPutU16(out, static_cast<uint16_t>(blockAlign));
    dgPutU16(out, static_cast<uint16_t>(wave.bits));
    putTag(out, "data");
    dgPutU32(out, dataSize);
    for (int16_t s : wave.samples) {
        // Eight-bit samples are unsigned around 128: -32768 becomes 0, 0 becomes 128 and 32767
        // becomes 255.
        if (wave.bits == 8)
            dgPutU8(out, static_cast<uint8_t>((s >> 8) + 128));
        else
            dgPutU16(out, static_cast<uint16_t>(s));
    }
    if (pad)
        dgPutU8(out, 0);
    if (wave.hasLoop) {
        putTag(out, "smpl");
        dgPutU32(out, smplSize);
        dgPutU32(out, 0);                                               // manufacturer
        dgPutU32(out, 0);                                               // product
        dgPutU32(out, static_cast<uint32_t>(1000000000u / wave.rate));  // sample period, ns
        dgPutU32(out, 60);                                              // unity note
        dgPutU32(out, 0);                                               // pitch fraction
        dgPutU32(out, 0);                                               // SMPTE format
        dgPutU32(out, 0);                                               // SMPTE offset
        dgPutU32(out, 1);                                               // loops
        dgPutU32(out, 0);                                               // sampler data
        dgPutU32(out, 0);                                               // cue point
        dgPutU32(out, 0);                                               // forward loop
        dgPutU32(out, wave.loopStart);
        dgPutU32(out, wave.loopEnd);
        dgPutU32(out, 0);                                               // fraction
        dgPutU32(out, 0);                                               // play count: for ever
    }
    return out;
}

std::vector<int16_t> dgToneSamples(int rate, uint32_t frames, double freq, double freqEnd, double amplitude,
                                   bool decay)
{
    std::vector<int16_t> out(frames);
    // Five milliseconds of rise from zero, about 110 frames at 22050 Hz, avoid a click at the
    // start.
    const double attack = rate * 0.005;
    double phase = 0;
    for (uint32_t i = 0; i < frames; i++) {
        double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0;
        double f = freq + (freqEnd - freq) * t;
        // Summing the phase step by step keeps the wave continuous while the frequency glides.
        phase += 2 * M_PI * f / rate;
        double envelope = std::min(1.0, i / attack) * (decay ? (1 - t) * (1 - t) : 1.0);
        out[i] = clampSample(32767.0 * amplitude * envelope * std::sin(phase));
    }
    return out;
}

std::vector<int16_t> dgNoiseSamples(uint32_t frames, uint32_t seed, double amplitude, double smoothing, bool decay)
{
    std::vector<int16_t> out(frames);
    // Seed 0 gives the same noise as seed 1.
    uint32_t state = seed ? seed : 1;
    double level = 0;
    for (uint32_t i = 0; i < frames; i++) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits, scaled to -1 up to just below 1; the low bits of such a generator
        // repeat too soon.
        double white = static_cast<double>(state >> 8) / (1 << 23) - 1.0;
        level = smoothing * level + (1 - smoothing) * white;
        double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0;
        // Makes up for part of the loudness the filter takes away: 2 at smoothing 0.75, 10 at
        // 0.99. Smoothing must stay below 1, where the divisor reaches zero.
        double gain = smoothing > 0 ? 1.0 / std::sqrt(1 - smoothing) : 1.0;
        out[i] = clampSample(32767.0 * amplitude * level * gain * (decay ? 1 - t : 1.0));
    }
    return out;
}

std::vector<int16_t> dgStereo(const std::vector<int16_t>& mono, double rightGain)
{
    std::vector<int16_t> out;
    out.reserve(mono.size() * 2);
    for (int16_t s : mono) {
        out.push_back(s);
        // Only the right channel can need the clamp, when rightGain exceeds 1 in size.
        out.push_back(clampSample(s * rightGain));
    }
    return out;
}
