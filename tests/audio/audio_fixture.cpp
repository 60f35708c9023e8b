/*
 * Builds wave and MIDI file images byte by byte and gives the sound tests an open recorder output.
 * The little-endian writers serve the wave images, while the MIDI builders write their sizes high
 * byte first, as each format demands. Values go in as given, without checks, so a test can ask for
 * a damaged file. The fixture's buffer and mixing helpers rely on the output that SetUp opened.
 */
#include "audio_fixture.h"

#include <cstring>

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

// The body is built first, from the WAVE tag on, because the RIFF size counts just those bytes.
// formatSize is written as given, but only 18 adds bytes to the fixed 16.
std::vector<uint8_t> makeWave(const WaveSpec& shape)
{
    std::vector<uint8_t> body;
    putTag(body, "WAVE");
    putTag(body, "fmt ");
    put32(body, (uint32_t)shape.formatSize);
    int align = shape.channels * shape.bits / 8;
    put16(body, 1);
    put16(body, (uint32_t)shape.channels);
    put32(body, (uint32_t)shape.rate);
    put32(body, (uint32_t)(shape.rate * align));
    put16(body, (uint32_t)align);
    put16(body, (uint32_t)shape.bits);
    if (shape.formatSize == 18)
        put16(body, 0);
    if (shape.listBeforeData) {
        putTag(body, "LIST");
        // Declares 5 bytes though 6 follow: a pad byte is not counted in its chunk's size.
        put32(body, 5);
        body.insert(body.end(), {'I', 'N', 'F', 'O', 'x', 0});   // odd size + pad
    }
    putTag(body, "data");
    put32(body, (uint32_t)shape.data.size());
    body.insert(body.end(), shape.data.begin(), shape.data.end());
    if (shape.data.size() & 1)
        body.push_back(0);
    if (shape.withLoop) {
        putTag(body, "smpl");
        put32(body, 36 + 24);
        // Seven zero fields put the loop count at offset 28, where the parser reads it. A
        // loopCount of 2 claims 48 bytes of records while 24 follow, so the parser ignores the
        // loop.
        for (int i = 0; i < 7; ++i)
            put32(body, 0);
        put32(body, shape.loopCount);
        put32(body, 0);
        put32(body, 0);   // cue point id
        put32(body, 0);   // loop type
        put32(body, shape.loopStart);
        put32(body, shape.loopEnd);
        put32(body, 0);   // fraction
        put32(body, 0);   // play count
    }
    std::vector<uint8_t> file;
    putTag(file, "RIFF");
    put32(file, (uint32_t)body.size());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    for (int16_t s : samples)
        put16(out, (uint16_t)s);
    return out;
}

static void putBig32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((uint8_t)(v >> shift));
}

// Adds no end-of-track event; each track must bring its own.
std::vector<uint8_t> makeSmf(int format, int division, const std::vector<std::vector<uint8_t>>& tracks)
{
    std::vector<uint8_t> out;
    putTag(out, "MThd");
    putBig32(out, 6);
    out.push_back((uint8_t)(format >> 8));
    out.push_back((uint8_t)format);
    out.push_back((uint8_t)(tracks.size() >> 8));
    out.push_back((uint8_t)tracks.size());
    out.push_back((uint8_t)(division >> 8));
    out.push_back((uint8_t)division);
    for (const auto& t : tracks) {
        putTag(out, "MTrk");
        putBig32(out, (uint32_t)t.size());
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

// Writes a MIDI variable-length number: 7-bit groups are collected low first and sent high first,
// with the top bit set on all but the last. 200 splits into 0x48 and 1 and is sent as 0x81 0x48.
// Four groups hold 28 bits, so v must stay below 0x10000000.
static void putNumber(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t bytes[4];
    int n = 0;
    do {
        bytes[n++] = (uint8_t)(v & 0x7F);
        v >>= 7;
    } while (v && n < 4);
    while (n-- > 0)
        out.push_back((uint8_t)(bytes[n] | (n ? 0x80 : 0)));
}

std::vector<uint8_t> makeNoteSong(int note, uint32_t lengthTicks)
{
    std::vector<uint8_t> t = {0x00, 0xC0, 0x00,                      // piano
                              0x00, 0x90, (uint8_t)note, 0x70};      // note on
    putNumber(t, lengthTicks);
    t.insert(t.end(), {0x80, (uint8_t)note, 0x40, 0x00, 0xFF, 0x2F, 0x00});
    return makeSmf(0, 96, {t});
}

PlatWaveFormat pcmFormat(int channels, int rate, int bits)
{
    PlatWaveFormat f;
    f.formatTag = 1;
    f.channels = channels;
    f.sampleRate = rate;
    f.bitsPerSample = bits;
    f.blockAlign = channels * bits / 8;
    f.bytesPerSecond = rate * f.blockAlign;
    return f;
}

void RecorderTest::SetUp()
{
    ASSERT_EQ(platAudioOpen(PLAT_AUDIO_RECORDER), 1);
}

void RecorderTest::TearDown()
{
    platAudioClose();
}

// ASSERT cannot be used in a function that returns a value, so after a failure the test goes on,
// perhaps with buffer 0.
int RecorderTest::makeBuffer(const PlatWaveFormat& format, const std::vector<uint8_t>& bytes)
{
    int b = platAudioCreateBuffer(&format, (uint32_t)bytes.size());
    EXPECT_NE(b, 0);
    EXPECT_EQ(platAudioWriteBuffer(b, 0, bytes.data(), (uint32_t)bytes.size()), 1);
    return b;
}

std::vector<int16_t> RecorderTest::mix(int frames)
{
    std::vector<int16_t> out((size_t)frames * 2);
    EXPECT_EQ(platHeadlessAudioMix(out.data(), frames), frames);
    return out;
}

std::vector<PlatAudioEvent> recordedEvents(int kind)
{
    std::vector<PlatAudioEvent> found;
    int n = platHeadlessAudioEventCount();
    for (int i = 0; i < n; ++i) {
        PlatAudioEvent e;
        if (platHeadlessAudioGetEvent(i, &e) && e.kind == kind)
            found.push_back(e);
    }
    return found;
}
