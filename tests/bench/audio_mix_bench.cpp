// The sound mixer's cost: all 64 effect voices playing at once (44100 Hz
// stereo sources resampled to the 22050 Hz output), per block of the
// device's size and per second of output.
#include "plat_audio.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void mixVoices(benchmark::State& state)
{
    const int voices = (int)state.range(0);
    platAudioOpen(PLAT_AUDIO_RECORDER);
    PlatWaveFormat f = {1, 2, 44100, 44100 * 4, 4, 16};
    std::vector<int16_t> samples(44100 * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (int16_t)((i * 37) % 20000 - 10000);
    int master = platAudioCreateBuffer(&f, (uint32_t)(samples.size() * 2));
    platAudioWriteBuffer(master, 0, samples.data(), (uint32_t)(samples.size() * 2));
    for (int i = 0; i < voices; ++i) {
        int v = platAudioDuplicateBuffer(master);
        platAudioSetVolume(v, -600);
        platAudioSetPan(v, (i % 9 - 4) * 1000);
        platAudioSetPosition(v, (uint32_t)(i * 400));
        platAudioPlay(v, 1);
    }
    std::vector<int16_t> out(512 * 2);
    for (auto _ : state) {
        platHeadlessAudioMix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
    platAudioClose();
}

} // namespace

BENCHMARK(mixVoices)->Arg(1)->Arg(16)->Arg(64);
BENCHMARK_MAIN();
