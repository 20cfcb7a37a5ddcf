/*
 * Stress-tests the allocator by filling blocks with a byte pattern, freeing some of them on
 * another thread and allocating again. Overlap is then looked for twice: in the contents, where a
 * foreign write would change a byte, and in the sorted address ranges.
 */
#include "engine/core/ObjectMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Free needs the size as well as the pointer, so the two travel together.
struct Block {
    void* memory;
    std::size_t size;
    unsigned char fill;
};

Block Take(std::size_t size, unsigned char fill) {
    void* memory = engine::ObjectMemory::Allocate(size);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t), 0u);
    std::memset(memory, fill, size);
    return Block{memory, size, fill};
}

bool Intact(const Block& block) {
    const auto* bytes = static_cast<const unsigned char*>(block.memory);
    for (std::size_t i = 0; i < block.size; ++i)
        if (bytes[i] != block.fill) return false;
    return true;
}

// Blocks of every kept size class and of the heap's sizes, taken, handed back
// in part (some on a thread that then ends) and taken again: no block may
// overlap another that is still held, whichever list it came back from.
TEST(ObjectMemoryTest, HeldBlocksNeverOverlapThroughReuseAndThreadExit) {
    const std::vector<std::size_t> sizes = {0, 1, 8, 16, 17, 88, 96, 136, 280, 1000, 1008, 1024, 4000};
    std::vector<Block> held;
    // The byte wraps from 255 back to 0, so fills repeat, but blocks taken one after the other
    // differ.
    unsigned char fill = 1;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : sizes)
            for (int i = 0; i < 700; ++i) held.push_back(Take(size, fill++));

    std::vector<Block> handedBack;
    std::vector<Block> kept;
    // Every third block goes back: 700 of the 2100 held for each size. The 800 taken later exceed
    // that, so reused blocks and further ones mix.
    for (size_t i = 0; i < held.size(); ++i) (i % 3 == 0 ? handedBack : kept).push_back(held[i]);
    std::thread worker([&] {
        for (const Block& block : handedBack) engine::ObjectMemory::Free(block.memory, block.size);
    });
    worker.join();

    for (std::size_t size : sizes)
        for (int i = 0; i < 800; ++i) kept.push_back(Take(size, fill++));

    for (const Block& block : kept) EXPECT_TRUE(Intact(block)) << block.size;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
    for (const Block& block : kept) {
        const auto start = reinterpret_cast<std::uintptr_t>(block.memory);
        // An empty block counts as one byte, so two of size 0 must still have different addresses.
        ranges.emplace_back(start, start + std::max<std::size_t>(block.size, 1));
    }
    std::sort(ranges.begin(), ranges.end());
    // With the ranges sorted by start, comparing neighbours is enough to find an overlap.
    for (size_t i = 1; i < ranges.size(); ++i) ASSERT_LE(ranges[i - 1].second, ranges[i].first);
    for (const Block& block : kept) engine::ObjectMemory::Free(block.memory, block.size);
}

} // namespace
