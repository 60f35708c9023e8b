// Helpers of the sound tests: wave and MIDI file images built in memory, and
// a fixture with the recorder output open.
#pragma once

#include "plat_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Real seconds a test waits for a thread or the device before it gives up:
// only a bound on a hang, since on a busy machine they may be slow to run.
enum { HANG_BOUND_S = 60 };

// Little-endian writers for building file images.
void put16(std::vector<uint8_t>& out, uint32_t v);
void put32(std::vector<uint8_t>& out, uint32_t v);
void putTag(std::vector<uint8_t>& out, const char* tag);

struct WaveSpec {
    int channels = 2;
    int rate = 22050;
    int bits = 16;
    std::vector<uint8_t> data;    // sample bytes
    int withLoop = 0;             // append a smpl chunk with one loop
    uint32_t loopStart = 0;       // sample frames
    uint32_t loopEnd = 0;
    uint32_t loopCount = 1;       // the smpl chunk's loop count
    int formatSize = 16;          // 16, or 18 with the extension size word
    int listBeforeData = 0;       // an unrelated chunk between fmt and data
};

// A complete wave file: RIFF, fmt, [LIST], data (padded), [smpl].
std::vector<uint8_t> makeWave(const WaveSpec& shape);
// 16-bit sample frames as bytes (mono: one value a frame; stereo: pairs).
std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples);

// A Standard MIDI File of the given tracks (each the bytes of its events).
std::vector<uint8_t> makeSmf(int format, int division, const std::vector<std::vector<uint8_t>>& tracks);
// A one-track song: the given note played for length ticks at 96 ticks per
// quarter note and 120 beats a minute (so 96 ticks = 0.5 s), then the end.
std::vector<uint8_t> makeNoteSong(int note, uint32_t lengthTicks);

// The recorder output open for each test, closed after.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A buffer of the format filled with bytes; fails the test when it cannot be made.
    int makeBuffer(const PlatWaveFormat& format, const std::vector<uint8_t>& bytes);
    // Mixes frames and returns them (interleaved stereo).
    std::vector<int16_t> mix(int frames);
};

PlatWaveFormat pcmFormat(int channels, int rate, int bits);

// Records of the sound recorder of one kind since the output opened.
std::vector<PlatAudioEvent> recordedEvents(int kind);
