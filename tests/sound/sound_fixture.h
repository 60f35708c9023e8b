// Helpers of the client's sound tests: effect and music files written with
// the data generator into the test's own folder, the recorder's records,
// and frames of the sound step.
#pragma once

#include "datagen/dg_wave.h"
#include "plat_audio.h"
#include "temp_folder.h"

#include <string>
#include <vector>

// Real seconds a test waits for a thread or the device before it gives up:
// only a bound on a hang, since on a busy machine they may be slow to run.
enum { HANG_BOUND_S = 60 };

// A wave of frames sample frames counting up from 1000 (mono, or stereo
// with the right channel negated) so that every frame can be told apart.
DgWave countingWave(int rate, int channels, int bits, uint32_t frames);

// Sound on the recorder output in a fresh folder; sound and MIDI are
// released after each test.
class SoundTest : public ClientTest {
protected:
    void TearDown() override;
    // Writes a wave below the working folder (Windows-style path).
    void writeWave(const std::string& path, const DgWave& wave);
    // Writes the file of an effect number or a music row of the client's tables.
    void writeEffect(int number, const DgWave& wave);
    void writeTrack(int row, const DgWave& wave);
    void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    // Runs the sound step frames times, the fake clock moving 16 ms each.
    void frames(int count);
};

// The recorder's records of one kind (0: all) since the output opened.
std::vector<PlatAudioEvent> audioEvents(int kind);
// The last record of a kind for a buffer; fails the test when there is none.
PlatAudioEvent lastEvent(int kind, int buffer);
