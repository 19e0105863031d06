#include "content/sounds/SoundCatalogue.h"

#include <benchmark/benchmark.h>

// What start-up pays for the game's sounds: the catalogue reads its recipes and knows every clip's
// length, but synthesises nothing. Target: well under 1 ms.
static void BM_SoundCatalogue_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        const content::SoundCatalogue catalogue;
        benchmark::DoNotOptimize(catalogue.Entries().data());
    }
}
BENCHMARK(BM_SoundCatalogue_StartUp)->Unit(benchmark::kMicrosecond);

// Every clip synthesised, one after the other, as the catalogue's background thread does after the
// first frame: how long until every sound is ready.
static void BM_SoundCatalogue_AllClips(benchmark::State& state) {
    for (auto _ : state) {
        const content::SoundCatalogue catalogue;
        for (const content::SoundCatalogue::Entry& entry : catalogue.Entries())
            benchmark::DoNotOptimize(entry.clip->Samples().data());
    }
}
BENCHMARK(BM_SoundCatalogue_AllClips)->Unit(benchmark::kMillisecond);
