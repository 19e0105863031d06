#pragma once
// How many times the program has allocated with operator new since it started: the benchmarks of
// work that must not allocate after warm-up read it before and after their loop.

#include <cstddef>

namespace bench_support {

std::size_t AllocationCount();

} // namespace bench_support
