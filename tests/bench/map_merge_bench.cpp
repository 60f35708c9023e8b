// The depth merge of the map's characters alone: N characters (100, 500,
// 1,000), every one a priority entry (riders and carriers), standing on the
// cells of a crowded town where a few share a cell. Its cost should grow
// with N, not N squared: t(1000) / t(500) is the figure to read (at most
// 2.2). No graphics are loaded; the merge only reads graphic numbers.
#include "field/map_draw_lists.h"

#include <benchmark/benchmark.h>

namespace {

void fillCrowd(int n)
{
    clearMapDrawLists();
    for (int i = 0; i < n; ++i) {
        // Cells of a 48 x 48 town in a scattered order; every seventh
        // character on the cell of the one before it.
        int cell = i % 7 == 6 ? (i - 1) * 769 % 2304 : i * 769 % 2304;
        float wx = 64.0f * (float)(cell % 48), wy = 64.0f * (float)(cell / 48);
        putMapCharacterEntry(5000 + i % 50, wx, wy, 320 + (int)(wx - wy) / 2, 240 + (int)(wx + wy) / 4, 1,
                             nullptr);
    }
}

void BM_MergeMapDrawLists(benchmark::State& state)
{
    const int n = (int)state.range(0);
    fillCrowd(n);
    for (auto _ : state) {
        mergeMapDrawLists();
        benchmark::DoNotOptimize(MapDrawLists.mergedCount);
    }
    state.SetItemsProcessed((int64_t)state.iterations() * n);
}

BENCHMARK(BM_MergeMapDrawLists)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
