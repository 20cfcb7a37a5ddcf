#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/HandOffQueue.h"

namespace {

// A frame with nothing posted: one atomic load, no lock, no allocation.
void BM_ExecutorDrainEmpty(benchmark::State& state) {
    engine::HandOffQueue<> queue;
    const engine::HandOffQueue<>::ErrorReporter noReporter;
    for (auto _ : state) benchmark::DoNotOptimize(queue.Drain(noReporter));
}
BENCHMARK(BM_ExecutorDrainEmpty);

// Four threads post 2,500 actions each at once; one drain runs all 10,000.
void BM_ExecutorPostFromFourThreadsAndDrain(benchmark::State& state) {
    engine::HandOffQueue<> queue;
    const engine::HandOffQueue<>::ErrorReporter noReporter;
    std::atomic<int> counter{0};
    for (auto _ : state) {
        std::vector<std::thread> posters;
        for (int t = 0; t < 4; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < 2500; ++i) queue.Post([&counter] { counter.fetch_add(1, std::memory_order_relaxed); });
            });
        for (auto& poster : posters) poster.join();
        benchmark::DoNotOptimize(queue.Drain(noReporter));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ExecutorPostFromFourThreadsAndDrain)->Unit(benchmark::kMicrosecond);

} // namespace
