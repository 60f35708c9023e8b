/*
 * Builds wave files in memory with makeWave, parses them with platWaveParse and compares the
 * format, data range and loop that come back. Good files, odd loop points, damaged headers and
 * shortened files are covered in turn, and the last test reads a real file through platWaveLoad. A
 * WaveSpec gives loop points in frames, while PlatWaveInfo reports them in bytes from the start of
 * the data. Without a usable loop the reported range is the whole data and hasLoop is 0 or 1
 * depending on whether the chunk held a loop.
 */
#include "audio_fixture.h"
#include "plat_wave.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

// Numbers the samples across both channels, so left and right differ and a shifted or swapped read
// shows up in a comparison.
std::vector<uint8_t> frames16(int frames, int channels)
{
    std::vector<int16_t> s((size_t)frames * (size_t)channels);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = (int16_t)(i * 7);
    return pcm16(s);
}

// Overwrites four bytes in little-endian order: 401 is stored as 91 01 00 00. The vector is not
// grown, so at + 3 must lie inside it.
void set32(std::vector<uint8_t>& f, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        f[at + (size_t)i] = (uint8_t)(v >> (8 * i));
}

void set16(std::vector<uint8_t>& f, size_t at, uint32_t v)
{
    f[at] = (uint8_t)v;
    f[at + 1] = (uint8_t)(v >> 8);
}

// Sets just the sample data and leaves the other fields at their defaults, which the first row of
// the good files shows to be stereo, 22050 Hz and 16 bits.
WaveSpec stereo16(int frames)
{
    WaveSpec w;
    w.data = frames16(frames, 2);
    return w;
}

} // namespace

TEST(WaveParse, GoodFilesGiveTheirFormatDataAndLoop)
{
    struct Case {
        const char* name;
        WaveSpec shape;
        int channels, rate, bits;
        uint32_t dataOffset, dataSize;
        int hasLoop;
        uint32_t loopStart, loopEnd;
    };
    WaveSpec plain = stereo16(1000);
    WaveSpec mono8;
    mono8.channels = 1;
    mono8.bits = 8;
    mono8.rate = 11025;
    mono8.data.assign(500, 0x80);
    mono8.withLoop = 1;
    mono8.loopStart = 100;
    mono8.loopEnd = 300;
    WaveSpec hiRate = stereo16(441);
    hiRate.rate = 44100;
    hiRate.listBeforeData = 1;
    hiRate.formatSize = 18;
    hiRate.withLoop = 1;
    hiRate.loopStart = 10;
    hiRate.loopEnd = 400;
    // Odd data size: the sampler chunk follows the pad byte.
    WaveSpec odd;
    odd.channels = 1;
    odd.bits = 8;
    odd.data.assign(301, 0x90);
    odd.withLoop = 1;
    odd.loopStart = 1;
    odd.loopEnd = 301;
    // The data of a plain file starts at 12 bytes of RIFF header + 8 + 16 of format chunk + 8 of
    // data header = 44. An 18-byte format moves that to 46, and the LIST chunk adds 14. Loop
    // points are scaled by the frame size: frames 10 to 400 at 4 bytes become 40 to 1600.
    const Case cases[] = {
        {"plain stereo, no sampler chunk: whole data loops", plain, 2, 22050, 16, 44, 4000, 0, 0, 4000},
        {"8-bit mono with a loop", mono8, 1, 11025, 8, 44, 500, 1, 100, 300},
        {"44100 Hz, a LIST chunk and an 18-byte format", hiRate, 2, 44100, 16, 46 + 14, 441 * 4, 1, 40, 1600},
        {"odd data size, padded", odd, 1, 22050, 8, 44, 301, 1, 1, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = makeWave(c.shape);
        PlatWaveInfo info;
        ASSERT_EQ(platWaveParse(file.data(), file.size(), &info), PLAT_WAVE_OK);
        EXPECT_EQ(info.format.channels, c.channels);
        EXPECT_EQ(info.format.sampleRate, c.rate);
        EXPECT_EQ(info.format.bitsPerSample, c.bits);
        EXPECT_EQ(info.format.blockAlign, c.channels * c.bits / 8);
        EXPECT_EQ(info.dataOffset, c.dataOffset);
        // The pad byte after odd data is not part of the size: 301 stays 301, although the next
        // chunk begins one byte later.
        EXPECT_EQ(info.dataSize, c.dataSize);
        EXPECT_EQ(memcmp(file.data() + info.dataOffset, c.shape.data.data(), c.dataSize), 0);
        EXPECT_EQ(info.hasLoop, c.hasLoop);
        EXPECT_EQ(info.loopStart, c.loopStart);
        EXPECT_EQ(info.loopEnd, c.loopEnd);
    }
}

TEST(WaveParse, LoopPointsAreCheckedAgainstTheData)
{
    // 1000 stereo 16-bit frames: 4000 bytes of data.
    struct Case {
        const char* name;
        uint32_t start, end, count;
        int hasLoop;
        uint32_t loopStart, loopEnd;
    };
    // A frame is 4 bytes, so 100 to 900 becomes 400 to 3600. An end past the data is cut to 4000,
    // and a start that does not lie before the end falls back to the whole data with hasLoop still
    // 1. A sampler loop record takes 24 bytes, and 0x80000000 * 24 is 0 in 32 bits, so such a
    // count would seem to fit if the product were not guarded.
    const Case cases[] = {
        {"inside the data", 100, 900, 1, 1, 400, 3600},
        {"end inside the first frames", 0, 5, 1, 1, 0, 20},
        {"end beyond the data is cut", 100, 5000, 1, 1, 400, 4000},
        {"end far beyond (overflowing bytes) is cut", 100, 0xFFFFFFFFu, 1, 1, 400, 4000},
        {"start at the end loops everything", 900, 900, 1, 1, 0, 4000},
        {"start past the end loops everything", 950, 900, 1, 1, 0, 4000},
        {"start beyond the data loops everything", 2000, 3000, 1, 1, 0, 4000},
        {"no loop in the chunk", 100, 900, 0, 0, 0, 4000},
        {"more loops claimed than the chunk holds", 100, 900, 1000, 0, 0, 4000},
        {"a loop count that overflows", 100, 900, 0x80000000u, 0, 0, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveSpec w = stereo16(1000);
        w.withLoop = 1;
        w.loopStart = c.start;
        w.loopEnd = c.end;
        w.loopCount = c.count;
        std::vector<uint8_t> file = makeWave(w);
        PlatWaveInfo info;
        ASSERT_EQ(platWaveParse(file.data(), file.size(), &info), PLAT_WAVE_OK);
        EXPECT_EQ(info.hasLoop, c.hasLoop);
        EXPECT_EQ(info.loopStart, c.loopStart);
        EXPECT_EQ(info.loopEnd, c.loopEnd);
        // Whatever the chunk claims, a player can rely on a loop that is not empty and lies within
        // the data.
        EXPECT_LE(info.loopEnd, info.dataSize);
        EXPECT_LT(info.loopStart, info.loopEnd);
    }
}

TEST(WaveParse, DamagedFilesAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> good = makeWave(stereo16(100));
    // Offsets in a canonical file: RIFF size 4, fmt chunk size 16, tag 20,
    // channels 22, rate 24, bytes per second 28, align 32, bits 34, data
    // size 40.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        int result;
    };
    // The undamaged file has 444 bytes: 44 of headers and 400 of data. Where one damage would
    // upset a second field, that field is adjusted, so that the intended check is the one that
    // refuses the file: the shortened data gets a matching RIFF size, and six channels get a
    // matching block align and byte rate. The overflowing data size would wrap to 44 + 0xFFFFFFF8
    // = 36 in 32 bits and look as if it ended inside the file.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& f) { f.clear(); }, PLAT_WAVE_NOT_WAVE},
        {"not RIFF", [](std::vector<uint8_t>& f) { f[3] = 'X'; }, PLAT_WAVE_NOT_WAVE},
        {"not WAVE", [](std::vector<uint8_t>& f) { f[8] = 'A'; }, PLAT_WAVE_NOT_WAVE},
        {"header cut", [](std::vector<uint8_t>& f) { f.resize(10); }, PLAT_WAVE_TRUNCATED},
        {"RIFF size beyond the file", [](std::vector<uint8_t>& f) { set32(f, 4, (uint32_t)f.size()); }, PLAT_WAVE_TRUNCATED},
        {"data cut short", [](std::vector<uint8_t>& f) { f.resize(f.size() - 3); set32(f, 4, (uint32_t)f.size() - 8); }, PLAT_WAVE_TRUNCATED},
        {"data size beyond the file", [](std::vector<uint8_t>& f) { set32(f, 40, 401); }, PLAT_WAVE_TRUNCATED},
        {"data size overflowing", [](std::vector<uint8_t>& f) { set32(f, 40, 0xFFFFFFF8u); }, PLAT_WAVE_TRUNCATED},
        {"fmt size beyond the file", [](std::vector<uint8_t>& f) { set32(f, 16, 0xFFFFFFFFu); }, PLAT_WAVE_TRUNCATED},
        {"fmt too short", [](std::vector<uint8_t>& f) {
             // Turn the 16-byte format into an 8-byte one followed by an 8-byte filler chunk.
             set32(f, 16, 8);
             // The shortened format now ends at 20 + 8 = 28, where the filler header goes. With
             // size 0 it ends at 36, exactly where the data chunk begins, so the rest of the file
             // still parses.
             memcpy(&f[28], "JUNK", 4);
             set32(f, 32, 0);
         }, PLAT_WAVE_NO_FORMAT},
        {"no fmt chunk", [](std::vector<uint8_t>& f) { memcpy(&f[12], "fmx ", 4); }, PLAT_WAVE_NO_FORMAT},
        {"no data chunk", [](std::vector<uint8_t>& f) { memcpy(&f[36], "dat ", 4); }, PLAT_WAVE_NO_DATA},
        {"data smaller than a frame", [](std::vector<uint8_t>& f) {
             // 3 bytes of data, the rest of the old data becomes a filler chunk.
             set32(f, 40, 2);
             // The data now ends at 44 + 2 = 46, less than one 4-byte frame. The filler header
             // fills 46 to 53, and its size of 444 - 54 = 390 reaches exactly to the end of the
             // file.
             memcpy(&f[46], "JUNK", 4);
             set32(f, 50, (uint32_t)f.size() - 54);
         }, PLAT_WAVE_NO_DATA},
        {"float samples", [](std::vector<uint8_t>& f) { set16(f, 20, 3); }, PLAT_WAVE_NOT_PCM},
        {"extensible format", [](std::vector<uint8_t>& f) { set16(f, 20, 0xFFFE); }, PLAT_WAVE_NOT_PCM},
        {"no channels", [](std::vector<uint8_t>& f) { set16(f, 22, 0); }, PLAT_WAVE_BAD_FORMAT},
        {"six channels", [](std::vector<uint8_t>& f) { set16(f, 22, 6); set16(f, 32, 12); set32(f, 28, 22050 * 12); }, PLAT_WAVE_BAD_FORMAT},
        {"12 bits", [](std::vector<uint8_t>& f) { set16(f, 34, 12); }, PLAT_WAVE_BAD_FORMAT},
        {"block align wrong", [](std::vector<uint8_t>& f) { set16(f, 32, 2); }, PLAT_WAVE_BAD_FORMAT},
        {"bytes per second wrong", [](std::vector<uint8_t>& f) { set32(f, 28, 1); }, PLAT_WAVE_BAD_FORMAT},
        {"rate 0", [](std::vector<uint8_t>& f) { set32(f, 24, 0); set32(f, 28, 0); }, PLAT_WAVE_BAD_FORMAT},
        {"rate with the top bit set", [](std::vector<uint8_t>& f) { set32(f, 24, 0x80000000u + 22050); }, PLAT_WAVE_BAD_FORMAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = good;
        c.damage(file);
        PlatWaveInfo info;
        // Fills the result with a pattern first, so that a data size of 0 afterwards proves that
        // the parser cleared it on failure.
        memset(&info, 0xAB, sizeof info);
        EXPECT_EQ(platWaveParse(file.data(), file.size(), &info), c.result);
        EXPECT_EQ(info.dataSize, 0u);
    }
}

TEST(WaveParse, EveryCutOfAFileIsRefused)
{
    WaveSpec w = stereo16(20);
    // The loop adds a sampler chunk behind the data, so the cuts also fall into a chunk that comes
    // after complete samples.
    w.withLoop = 1;
    w.loopEnd = 10;
    std::vector<uint8_t> file = makeWave(w);
    for (size_t n = 0; n < file.size(); ++n) {
        // A copy of exactly n bytes, so that the sanitizer sees every read past it.
        std::vector<uint8_t> cut(file.begin(), file.begin() + (long)n);
        PlatWaveInfo info;
        // The error codes are negative, so this accepts whichever reason a cut gives. The empty
        // cut also tries a null pointer with length 0.
        int r = platWaveParse(cut.empty() ? nullptr : cut.data(), n, &info);
        EXPECT_LT(r, 0) << "cut at " << n;
    }
}

TEST(WaveLoad, ReadsAnOpenFileWholeAndRefusesABadOne)
{
    WaveSpec w = stereo16(50);
    w.withLoop = 1;
    w.loopStart = 5;
    w.loopEnd = 40;
    std::vector<uint8_t> image = makeWave(w);
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(image.data(), 1, image.size(), f), image.size());
    PlatWave wave;
    // The write left the file position at the end, and the load still has to read the file from
    // its first byte.
    ASSERT_EQ(platWaveLoad(f, &wave), PLAT_WAVE_OK);
    EXPECT_EQ(wave.fileSize, image.size());
    EXPECT_EQ(wave.info.dataSize, 200u);
    EXPECT_EQ(memcmp(wave.data, w.data.data(), 200), 0);
    // Frames 5 and 40 at 4 bytes each.
    EXPECT_EQ(wave.info.loopStart, 20u);
    EXPECT_EQ(wave.info.loopEnd, 160u);
    platWaveFree(&wave);
    EXPECT_EQ(wave.file, nullptr);
    platWaveFree(&wave);   // twice is harmless

    // The same file with its last byte gone.
    ASSERT_EQ(fflush(f), 0);
    // The truncation works on the descriptor below the stream, so the buffered bytes had to be
    // flushed first; a later flush could write the missing byte back.
    ASSERT_EQ(ftruncate(fileno(f), (off_t)image.size() - 1), 0);
    EXPECT_EQ(platWaveLoad(f, &wave), PLAT_WAVE_TRUNCATED);
    // A failed load leaves no file memory behind, so the caller has nothing to free.
    EXPECT_EQ(wave.file, nullptr);
    fclose(f);
    EXPECT_EQ(platWaveLoad(nullptr, &wave), PLAT_WAVE_UNREADABLE);
}
