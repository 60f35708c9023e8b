// The sample set's wave files in the layout a streamed music track needs:
// a canonical header, the data, its pad byte, then the sampler chunk whose
// first loop lies at data size + pad + 96 and + 100.
#include "datagen/datagen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Builds the value low byte first, as WAVE headers store it: bytes 0x44 0xAC give 0xAC44, which is
// 44,100.
uint16_t get16(const DgBytes& b, size_t at)
{
    return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

TEST(SoundFiles, AreCanonicalWavesWithTheirLoopWhereTheClientReadsIt)
{
    // The two counters prove after the loop that both branches ran; a sample set with no looped
    // file would otherwise pass without one sampler chunk being looked at.
    int withLoop = 0, withoutLoop = 0;
    std::set<int> rates, bits, channels;
    std::set<std::string> paths;
    for (const DgSoundFile& f : dgSoundFiles()) {
        SCOPED_TRACE(f.path);
        EXPECT_TRUE(paths.insert(f.path).second) << "written once";
        EXPECT_TRUE(f.path.rfind("Bin\\se\\", 0) == 0 || f.path.rfind("Bin\\bgm\\", 0) == 0);
        DgBytes b = dgEncodeWave(f.wave);
        // An ASSERT, since the memcmp calls below read the raw header bytes and need all 44 of
        // them to exist.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(memcmp(b.data(), "RIFF", 4), 0);
        // The RIFF size leaves out the tag and the size field itself, hence 8 less than the file.
        EXPECT_EQ(dgGetU32(b, 4), b.size() - 8);
        EXPECT_EQ(memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(dgGetU32(b, 16), 16u);
        EXPECT_EQ(get16(b, 20), 1) << "PCM";
        EXPECT_EQ(get16(b, 22), f.wave.channels);
        EXPECT_EQ(dgGetU32(b, 24), static_cast<uint32_t>(f.wave.rate));
        uint32_t align = get16(b, 32);
        // Bytes per frame across all channels: two channels of 16 bits give 2 * 16 / 8 = 4.
        EXPECT_EQ(align, static_cast<uint32_t>(f.wave.channels * f.wave.bits / 8));
        EXPECT_EQ(dgGetU32(b, 28), f.wave.rate * align);
        EXPECT_EQ(memcmp(b.data() + 36, "data", 4), 0);
        uint32_t size = dgGetU32(b, 40);
        uint32_t frames = size / align;
        EXPECT_EQ(size % align, 0u);
        EXPECT_GT(frames, 1000u) << "long enough to be heard";
        // RIFF chunks start on even offsets, so an odd data size is followed by one byte that the
        // size field does not count.
        uint32_t pad = size & 1;
        if (f.wave.hasLoop) {
            ++withLoop;
            // The 68 bytes are an 8-byte chunk header, 36 fixed bytes and one 24-byte loop. The
            // loop's start follows its two leading 4-byte fields: 44 + 8 + 36 + 8 = 96 past size
            // and pad.
            ASSERT_EQ(b.size(), 44u + size + pad + 68u);
            EXPECT_EQ(memcmp(b.data() + 44 + size + pad, "smpl", 4), 0);
            uint32_t start = dgGetU32(b, size + pad + 96);
            uint32_t end = dgGetU32(b, size + pad + 100);
            EXPECT_EQ(start, f.wave.loopStart);
            EXPECT_EQ(end, f.wave.loopEnd);
            EXPECT_LT(start, end);
            EXPECT_LE(end, frames) << "the loop lies inside the data";
        } else {
            ++withoutLoop;
            EXPECT_EQ(b.size(), 44u + size + pad);
        }
        rates.insert(f.wave.rate);
        bits.insert(f.wave.bits);
        channels.insert(f.wave.channels);
    }
    EXPECT_GT(withLoop, 0);
    EXPECT_GT(withoutLoop, 0);
    EXPECT_EQ(rates, (std::set<int>{11025, 22050, 44100}));
    EXPECT_EQ(bits, (std::set<int>{8, 16}));
    EXPECT_EQ(channels, (std::set<int>{1, 2}));
    EXPECT_TRUE(paths.count("Bin\\bgm\\qmbgm_t0.wav"));
    EXPECT_TRUE(paths.count("Bin\\se\\qmsys00.wav"));
}

// With 1,001 data bytes the pad sits at offset 1,045, the sampler chunk at 1,046 and the loop
// start at 1,098. A reader that ignored the pad would be one byte off in both loop fields.
TEST(SoundFiles, AnOddDataSizeIsPaddedBeforeTheSamplerChunk)
{
    DgWave w;
    w.bits = 8;
    w.samples.assign(1001, 0);
    w.hasLoop = true;
    w.loopStart = 10;
    w.loopEnd = 900;
    DgBytes b = dgEncodeWave(w);
    EXPECT_EQ(dgGetU32(b, 40), 1001u);
    EXPECT_EQ(b.at(44 + 1001), 0);
    EXPECT_EQ(memcmp(b.data() + 44 + 1002, "smpl", 4), 0);
    EXPECT_EQ(dgGetU32(b, 1001 + 1 + 96), 10u);
    EXPECT_EQ(dgGetU32(b, 1001 + 1 + 100), 900u);
}

} // namespace
