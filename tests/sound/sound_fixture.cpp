/*
 * Writes the sound tests' input files, steps sound through time and reads back what the recording
 * output noted. Effect and music files go through writeWave and writeBytes into the test's folder,
 * under the names the client's own tables give them, so they must be written before initSound or
 * playBgm looks for them. frames moves the fake clock and the sound step together, and audioEvents
 * and lastEvent then show the result. TearDown releases everything in a fixed order, also when a
 * test has already done so itself.
 */
#include "sound_fixture.h"

#include "datagen/dg_bytes.h"
#include "plat_headless.h"
#include "sound/bgm.h"
#include "sound/midi.h"
#include "sound/sound_effects.h"
#include "sound/sound_system.h"

DgWave countingWave(int rate, int channels, int bits, uint32_t frames)
{
    DgWave w;
    w.rate = rate;
    w.channels = channels;
    w.bits = bits;
    for (uint32_t i = 0; i < frames; ++i) {
        // Values run from 1000 to 30999 and fit 16 bits with either sign. As 7 and 30000 share no
        // factor, a value comes back only after 30000 frames.
        int16_t v = (int16_t)(1000 + (i * 7) % 30000);
        // For 8 bits the value sits in the high byte, 10 to 109, and repeats every 100 frames.
        if (bits == 8)
            v = (int16_t)((i % 100 + 10) << 8);
        w.samples.push_back(v);
        if (channels == 2)
            w.samples.push_back((int16_t)-v);
    }
    return w;
}

void SoundTest::TearDown()
{
    // MIDI goes before sound, and the output is closed only after both have let go of it.
    releaseDirectMusic();
    endSound();
    platAudioClose();
    ClientTest::TearDown();
}

void SoundTest::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string error;
    // A failed ASSERT leaves only this helper, but it marks the test as failed.
    ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), path), bytes, &error)) << error;
}

void SoundTest::writeWave(const std::string& path, const DgWave& wave)
{
    writeBytes(path, dgEncodeWave(wave));
}

void SoundTest::writeEffect(int number, const DgWave& wave)
{
    // The table ends at the entry with number -1. An unknown number fails the test instead of
    // writing no file in silence.
    for (const SoundEffectDef* d = SoundEffectDefs; d->number != -1; ++d) {
        if (d->number == number) {
            writeWave(std::string("Bin\\") + d->file, wave);
            return;
        }
    }
    FAIL() << "no effect " << number;
}

void SoundTest::writeTrack(int row, const DgWave& wave)
{
    ASSERT_TRUE(row >= 0 && row < BGM_TRACKS);
    writeWave(std::string("Bin\\") + BgmTracks[row].file, wave);
}

void SoundTest::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so that the sound step already sees the new time.
        platHeadlessAdvanceClock(16);
        soundFrame();
    }
}

std::vector<PlatAudioEvent> audioEvents(int kind)
{
    std::vector<PlatAudioEvent> out;
    int n = platHeadlessAudioEventCount();
    for (int i = 0; i < n; ++i) {
        PlatAudioEvent e;
        if (platHeadlessAudioGetEvent(i, &e) && (kind == 0 || e.kind == kind))
            out.push_back(e);
    }
    return out;
}

PlatAudioEvent lastEvent(int kind, int buffer)
{
    std::vector<PlatAudioEvent> all = audioEvents(kind);
    // Searches from the newest record back, so the first match is the last one made.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->buffer == buffer)
            return *it;
    ADD_FAILURE() << "no record of kind " << kind << " for buffer " << buffer;
    return PlatAudioEvent{};
}
