/*
 * Synthesizes the sample set's sounds from fixed tables, with no recordings involved. An effect's
 * number sets its pitch, noise seed or variant, and a tune's row gives its format, seed and loop.
 * The wave functions build 16-bit samples even where the wave asks for 8 bits. dgSoundFiles pairs
 * each wave with its path, and dgAddSoundFiles encodes them into the set. Mixing is done in mono;
 * stereo is made last, from the finished track.
 */
#include "datagen/dg_sound.h"

#include <cmath>
#include <cstdio>

namespace {

// The number does not reach the path; it shapes the sound. The wave functions derive pitch, kind,
// loop or channel count from it, so renumbering an entry changes what is heard.
struct EffectName {
    int number;
    const char* name;
};

// The client's names of the effects the set carries.
const EffectName AMBIENT[] = {
    {1, "qmnat00"},      {2, "qmnat01"},      {3, "qmnat02"},      {4, "qmnat03"},      {5, "qmnat04"},
    {6, "qmnat05a"},     {7, "qmnat05b"},     {8, "qmnat06a"},     {9, "qmnat06b"},     {10, "qmnat07"},
    {11, "qmnat08"},     {12, "qmnat09"},     {13, "qmnat10"},     {14, "qmnat11"},     {15, "exnat00"},
    {16, "v2nat00"},     {17, "34sand_clock"}, {18, "35sand_clock"}, {19, "36wind"},     {20, "37bird"},
    {21, "orb3_Wind01"}, {22, "orb3_Wind02"}, {23, "orb3_Wind03"}, {24, "orb3_gaya01"}, {25, "orb3_drop01"},
    {26, "orb3_drop02"},
};
const EffectName SYSTEM[] = {
    {51, "qmsys00"},  {52, "qmsys01"},  {53, "qmsys02"},  {54, "qmsys03"},  {55, "qmsys04"},  {56, "qmsys05"},
    {57, "qmsys06"},  {58, "qmsys07"},  {59, "qmsys08"},  {60, "qmsys09"},  {61, "qmsys10a"}, {62, "qmsys10b"},
    {63, "qmsys11"},  {64, "qmsys12"},  {65, "qmsys13a"}, {66, "qmsys13b"}, {67, "qmsys13c"}, {68, "qmsys14"},
    {69, "qmsys15"},  {71, "qmsys17"},  {72, "qmsys18"},  {73, "qmsys19"},  {74, "qmsys20"},  {75, "qmsys21"},
    {76, "qmsys22"},  {77, "qmsys23"},  {78, "qmsys24"},  {79, "qmsys25"},
    // Mounting and dismounting on the field.
    {457, "orb3_landing01"}, {462, "orb3_landing06"}, {463, "orb3_jump01"}, {465, "orb3_jump03"},
    // The scripted sky voyage and its arriving objects.
    {404, "05fish_shout"}, {443, "fish2_normal"}, {444, "fish2_shout"}, {454, "orb3_kujira01"},
    {455, "orb3_kujira02"},
};
const EffectName BATTLE[] = {
    {201, "qmbtl00"}, {202, "qmbtl01"}, {204, "qmbtl03"}, {205, "qmbtl04"}, {206, "qmbtl05"}, {207, "qmbtl06"},
    {208, "qmbtl07"}, {209, "qmbtl08"}, {210, "qmbtl09"}, {211, "qmbtl10"}, {212, "qmbtl11"}, {213, "qmbtl12"},
    {214, "qmbtl13"}, {215, "qmbtl14"}, {216, "qmbtl15"}, {217, "qmbtl16"}, {218, "qmbtl17"},
};

std::string effectPath(const char* name)
{
    return std::string("Bin\\se\\") + name + ".wav";
}

void append(std::vector<int16_t>& to, const std::vector<int16_t>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// Samples that would land past the end of the target are dropped, so its length stays fixed. The
// sum is held in an int and clamped: 30000 + 10000 would not fit 16 bits and becomes 32767.
void mixInto(std::vector<int16_t>& to, const std::vector<int16_t>& more, size_t at)
{
    for (size_t i = 0; i < more.size() && at + i < to.size(); i++) {
        int v = to[at + i] + more[i];
        to[at + i] = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
}

// Ambient loops, 11025 Hz 8-bit mono, one second: wind and water as
// filtered noise, birds and sand clocks as chirps and ticks. Every other
// one carries a sampler loop over its middle.
DgWave ambientWave(int number)
{
    DgWave w;
    w.rate = 11025;
    w.bits = 8;
    const uint32_t frames = 11025;
    // The kind follows the number, not the name: 17 and 18 are both sand clocks, yet 17 % 3 = 2
    // gives chirps and 18 % 3 = 0 gives noise.
    int kind = number % 3;
    if (kind == 0) {
        w.samples = dgNoiseSamples(frames, static_cast<uint32_t>(number) * 7919u, 0.25, 0.97, false);
    } else if (kind == 1) {
        w.samples = dgNoiseSamples(frames, static_cast<uint32_t>(number) * 104729u, 0.2, 0.8, false);
    } else {
        w.samples.assign(frames, 0);
        for (int chirp = 0; chirp < 3; chirp++) {
            double f = 1800.0 + 150.0 * number + 300.0 * chirp;
            // The chirps start at 500, 3800 and 7100 and last 1200 samples, so they neither
            // overlap nor run past the 11025 frames.
            mixInto(w.samples, dgToneSamples(w.rate, 1200, f, f * 1.4, 0.4, true),
                    static_cast<size_t>(chirp) * 3300u + 500u);
        }
    }
    if (number % 2 == 0) {
        w.hasLoop = true;
        w.loopStart = frames / 4;
        w.loopEnd = frames * 3 / 4;
    }
    return w;
}

// System blips, 22050 Hz 16-bit mono: two short tones, pitched by number.
DgWave systemWave(int number)
{
    DgWave w;
    // Semitones above 440 Hz. 51 to 79 give 0 to 28, up to about 2217 Hz. A field effect such as
    // 457 would give 406, so it is wrapped into two octaves: 457 % 24 = 1, about 466 Hz.
    int step = number > 100 ? number % 24 : number - 51;   // field effects stay audible
    double f = 440.0 * std::pow(2.0, step / 12.0);
    w.samples = dgToneSamples(w.rate, 1800, f, f, 0.5, true);
    append(w.samples, dgToneSamples(w.rate, 2600, f * 1.5, f * 1.5, 0.45, true));
    return w;
}

// Battle hits, 22050 Hz 16-bit, the odd ones stereo: a noise burst over a
// falling tone.
DgWave battleWave(int number)
{
    DgWave w;
    const uint32_t frames = 6615;
    // The starting pitch rises with the number, from 320 Hz for 201 to 660 Hz for 218, and falls
    // to 60 Hz. The noise covers just the first half of the tone.
    std::vector<int16_t> mono = dgToneSamples(w.rate, frames, 300.0 + 20 * (number - 200), 60.0, 0.5, true);
    mixInto(mono, dgNoiseSamples(frames / 2, static_cast<uint32_t>(number), 0.35, 0.3, true), 0);
    if (number % 2) {
        w.channels = 2;
        w.samples = dgStereo(mono, 0.6);
    } else {
        w.samples = mono;
    }
    return w;
}

// The level-up fanfare at 44100 Hz: a rising arpeggio.
DgWave levelUpWave(void)
{
    DgWave w;
    w.rate = 44100;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    // The notes follow one another without overlap: 4 * 6000 samples, about 0.54 seconds.
    for (double f : notes)
        append(w.samples, dgToneSamples(w.rate, 6000, f, f, 0.45, true));
    return w;
}

// A short tune: a melody over a bass, eighths at 120 beats a minute, its
// notes picked from a pentatonic scale by a seed.
std::vector<int16_t> tuneSamples(int rate, double seconds, uint32_t seed, double root)
{
    const uint32_t frames = static_cast<uint32_t>(rate * seconds);
    // Rounded down, so a tune can end in a stub: at 22050 Hz an eighth is 5512 samples, 24 of them
    // fill 132288 of a six-second tune's 132300, and a 25th note gets the last 12.
    const uint32_t eighth = static_cast<uint32_t>(rate / 4);
    static const int SCALE[] = {0, 2, 4, 7, 9, 12, 14, 16};
    std::vector<int16_t> out(frames, 0);
    uint32_t state = seed;
    for (uint32_t at = 0, n = 0; at < frames; at += eighth, n++) {
        // A linear congruential step in wrapping 32-bit arithmetic, so a seed gives the same notes
        // on each run. The upper half is used because the low bits repeat quickly. Seed 11 first
        // yields 54149 there, and 54149 % 8 = 5 picks step 12.
        state = state * 1103515245u + 12345u;
        int step = SCALE[(state >> 16) % 8];
        double f = root * 2 * std::pow(2.0, step / 12.0);
        uint32_t length = std::min(eighth, frames - at);
        mixInto(out, dgToneSamples(rate, length, f, f, 0.3, true), at);
        // One bass note lies under four eighths, based an octave below root where the melody is
        // based an octave above. Its steps 0, 2, 4 and 7 repeat every 16 eighths.
        if (n % 4 == 0) {
            double bass = root / 2 * std::pow(2.0, SCALE[(n / 4) % 4] / 12.0);
            mixInto(out, dgToneSamples(rate, std::min(4 * eighth, frames - at), bass, bass, 0.25, true), at);
        }
    }
    return out;
}

struct Tune {
    const char* file;
    int rate, channels, bits;
    double seconds;
    double loopStart, loopEnd;   // seconds; loopEnd 0: no sampler chunk
    uint32_t seed;
    double root;
};

const Tune TUNES[] = {
    {"qmbgm_f0", 22050, 1, 16, 6.0, 1.0, 5.0, 11, 261.63},        // loop ends before the data
    {"qmbgm_f1", 22050, 1, 16, 6.0, 2.0, 6.0, 23, 293.66},
    {"qmbgm_b0", 11025, 2, 8, 6.0, 0.5, 6.0, 37, 220.0},
    {"qmbgm_t0", 22050, 1, 16, 8.0, 0.0, 0.0, 41, 246.94},        // no sampler chunk: loops whole
    {"v2bgm_ex", 22050, 1, 16, 3.0, 0.0, 0.0, 53, 329.63},
    {"orb2_OP", 22050, 1, 16, 8.0, 2.0, 8.0, 67, 196.0},
    {"ORB3_title", 44100, 1, 16, 6.0, 2.0, 6.0, 71, 261.63},
};

} // namespace

std::vector<DgSoundFile> dgSoundFiles(void)
{
    std::vector<DgSoundFile> files;
    for (const EffectName& e : AMBIENT)
        files.push_back({effectPath(e.name), ambientWave(e.number)});
    for (const EffectName& e : SYSTEM)
        files.push_back({effectPath(e.name), systemWave(e.number)});
    for (const EffectName& e : BATTLE)
        files.push_back({effectPath(e.name), battleWave(e.number)});
    files.push_back({effectPath("39levelup"), levelUpWave()});

    for (const Tune& t : TUNES) {
        DgWave w;
        w.rate = t.rate;
        w.channels = t.channels;
        w.bits = t.bits;
        std::vector<int16_t> mono = tuneSamples(t.rate, t.seconds, t.seed, t.root);
        w.samples = t.channels == 2 ? dgStereo(mono, 0.8) : mono;
        if (t.loopEnd > 0) {
            w.hasLoop = true;
            // Seconds become frames, whatever the channel count: qmbgm_f0 loops from 22050 to
            // 110250 of its 132300 frames.
            w.loopStart = static_cast<uint32_t>(t.loopStart * t.rate);
            w.loopEnd = static_cast<uint32_t>(t.loopEnd * t.rate);
        }
        files.push_back({std::string("Bin\\bgm\\") + t.file + ".wav", w});
    }
    return files;
}

// Appends without looking for paths already present, so a second call on the same set would add
// each file again.
void dgAddSoundFiles(DgSampleSet& set)
{
    for (const DgSoundFile& f : dgSoundFiles()) {
        DgSampleFile file;
        file.path = f.path;
        file.bytes = dgEncodeWave(f.wave);
        set.files.push_back(std::move(file));
    }
}
