#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Heap use counted so far: calls of the global operator new (every form) and bytes requested.
struct AllocationSnapshot {
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;
};

// Reads the counters of the program-wide operator new replacement (AllocationCounter.cpp).
// Counting is on every thread, always on, and costs one relaxed atomic add per allocation.
// BENCH_ALLOC_TRACE=N in the environment prints the call stacks of the first N allocations
// between each Snapshot and its Report, to find where a steady frame allocates.
//
//     const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
//     for (auto _ : state) { ... }
//     bench::AllocationCounter::Report(state, before);
class AllocationCounter {
public:
    static std::uint64_t Count();
    static std::uint64_t Bytes();
    static AllocationSnapshot Snapshot();

    // Sets the counters "allocs/iter" and "bytes/iter" from the heap use since `before`.
    static void Report(benchmark::State& state, const AllocationSnapshot& before);
};

} // namespace bench
