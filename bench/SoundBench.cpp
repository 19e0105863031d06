#include "content/SoundCatalogue.h"

#include <benchmark/benchmark.h>

// What start-up pays for the game's sounds: every clip synthesised, spread over threads as the
// catalogue does it. Target: under 150 ms.
static void BM_SoundCatalogue_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        const content::SoundCatalogue catalogue;
        benchmark::DoNotOptimize(catalogue.Entries().data());
    }
}
BENCHMARK(BM_SoundCatalogue_StartUp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same work on one thread: the cost on a machine with a single core.
static void BM_SoundCatalogue_OneThread(benchmark::State& state) {
    for (auto _ : state)
        for (const audio::Recipe& recipe : content::SoundRecipes())
            benchmark::DoNotOptimize(audio::Synthesise(recipe).data());
}
BENCHMARK(BM_SoundCatalogue_OneThread)->Unit(benchmark::kMillisecond);
