/*
 * Replaces the program's global operator new and delete so a benchmark can tell how much heap its
 * loop used. Every form of new ends in Allocate or AllocateAligned, which call Record before
 * asking for memory, so a request that then fails is counted too. The totals are process-wide and
 * only grow, so a measurement is the difference between two readings. Call Snapshot right before
 * the measured loop, where it may arm tracing, and Report right after it.
 */
#include "bench/common/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made while other files' globals are being constructed are
// counted correctly. Relaxed order is enough because no other data is published through these
// totals.
std::atomic<std::uint64_t> allocationCount{0};
std::atomic<std::uint64_t> allocationBytes{0};

// Where allocations come from: with BENCH_ALLOC_TRACE=N in the environment,
// the first N allocations between each Snapshot and its Report print their call stacks to
// stderr (raw addresses; `addr2line -f -C -e <program>` names them).
std::atomic<int> tracesLeft{0};
// Set while this thread is inside Trace: an allocation made by backtrace itself is still counted
// by Record, but returns early here instead of recursing. Being per thread, it does not silence
// traces on other threads.
thread_local bool tracing = false;

void Trace(std::size_t size) noexcept {
    if (tracing || tracesLeft.load(std::memory_order_relaxed) <= 0) return;
    // The load above keeps the usual path free of a write; this subtraction claims the trace. If
    // two threads both see 1 left, one gets 1 and prints, the other gets 0 and returns, leaving
    // -1, which also counts as none left.
    if (tracesLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    tracing = true;  // backtrace may allocate on its first call
    void* frames[24];
    const int depth = backtrace(frames, 24);
    char line[64];
    // A stack buffer and a raw write avoid stdio streams, which could allocate. Even a 20-digit
    // size makes about 42 characters, so the text fits in 64.
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (length > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    // Writes straight to the descriptor, unlike backtrace_symbols, which returns a malloc'ed
    // array.
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tracing = false;
}

void Record(std::size_t size) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    allocationBytes.fetch_add(size, std::memory_order_relaxed);
    Trace(size);
}

void* Allocate(std::size_t size) noexcept {
    Record(size);
    // malloc(0) may return null, which AllocateOrThrow would take for failure, so an empty request
    // gets one byte. Record has already added the requested 0 bytes and one call.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    Record(size);
    std::size_t align = static_cast<std::size_t>(alignment);
    // posix_memalign rejects alignments smaller than a pointer: with 8-byte pointers, a request
    // for 4 is raised to 8.
    if (align < sizeof(void*)) {
        align = sizeof(void*);
    }
    void* memory = nullptr;
    if (posix_memalign(&memory, align, size == 0 ? 1 : size) != 0) {
        return nullptr;
    }
    return memory;
}

void* AllocateOrThrow(std::size_t size) {
    void* memory = Allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    void* memory = AllocateAligned(size, alignment);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

} // namespace

namespace bench {

std::uint64_t AllocationCounter::Count() {
    return allocationCount.load(std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::Bytes() {
    return allocationBytes.load(std::memory_order_relaxed);
}

AllocationSnapshot AllocationCounter::Snapshot() {
    // Read on every Snapshot, so each measurement gets a fresh allowance. Text that is not a
    // number gives 0, which turns tracing off.
    if (const char* traces = std::getenv("BENCH_ALLOC_TRACE")) tracesLeft.store(std::atoi(traces));
    AllocationSnapshot snapshot;
    snapshot.count = Count();
    snapshot.bytes = Bytes();
    return snapshot;
}

void AllocationCounter::Report(benchmark::State& state, const AllocationSnapshot& before) {
    tracesLeft.store(0);  // only the measured loop is traced
    AllocationSnapshot now;
    // Both totals are read before state.counters is filled, since inserting into that map
    // allocates and would be charged to the loop.
    now.count = Count();
    now.bytes = Bytes();
    // Dividing by at least 1 keeps the result finite when no iteration ran. 300 allocations over
    // 100 iterations report as 3.
    const auto iterations = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["allocs/iter"] = static_cast<double>(now.count - before.count) / iterations;
    state.counters["bytes/iter"] = static_cast<double>(now.bytes - before.bytes) / iterations;
}

} // namespace bench

// The replaceable global allocation functions, every form, so no allocation escapes the count.

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
// The nothrow forms pass a null result to the caller, where the plain forms turn it into
// std::bad_alloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// free accepts memory from both malloc and posix_memalign, so every delete form can ignore size
// and alignment. Frees are not counted: the totals show allocation traffic, not live memory.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
