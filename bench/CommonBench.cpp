#include "common/CommonMath.h"
#include "common/FunctionFloat.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

using common::CommonMath;

// The piece generator's draw: one weight for each of the 40 piece shapes, some of them zero.
static void BM_GetRandomIntByRatios_40Weights(benchmark::State& state) {
    CommonMath::Seed(1);
    std::vector<int> ratios(40);
    for (int i = 0; i < 40; ++i)
        ratios[static_cast<size_t>(i)] = i % 5 == 0 ? 0 : 10 + i;
    for (auto _ : state)
        benchmark::DoNotOptimize(CommonMath::GetRandomIntByRatios(ratios));
}
BENCHMARK(BM_GetRandomIntByRatios_40Weights);

static void BM_Mix_155Elements(benchmark::State& state) {
    CommonMath::Seed(1);
    std::vector<int> list(155);
    std::iota(list.begin(), list.end(), 0);
    for (auto _ : state) {
        CommonMath::Mix(list);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mix_155Elements);

// The water speed curve, read once per flowing pipe and frame; x sweeps over every segment.
static void BM_FunctionFloat_Get(benchmark::State& state) {
    const common::FunctionFloat speed{0, 2, 12, 4, 22, 7, 30, 11};
    float x = -1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(speed.Get(x));
        x = x > 32 ? -1 : x + 0.37f;
    }
}
BENCHMARK(BM_FunctionFloat_Get);
