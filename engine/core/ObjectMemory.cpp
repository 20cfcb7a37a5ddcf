#include "engine/core/ObjectMemory.h"

#include <array>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPoolBlocks = false;
#else
constexpr bool kPoolBlocks = true;
#endif

constexpr std::size_t kClassSize = 16;   // the heap's own alignment
constexpr std::size_t kClassCount = 64;  // blocks up to 1 KiB are kept

struct FreeLists {
    std::array<std::vector<void*>, kClassCount> free;
    ~FreeLists();
};

// Set once the thread's lists are gone (objects of statics die after them):
// from then on blocks go straight back to the heap.
thread_local bool t_listsGone = false;

FreeLists::~FreeLists() {
    t_listsGone = true;
    for (auto& list : free)
        for (void* block : list) ::operator delete(block);
}

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize; }

} // namespace

void* ObjectMemory::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (!kPoolBlocks || cls >= kClassCount || t_listsGone) return ::operator new(size);
    std::vector<void*>& list = Lists().free[cls];
    if (list.empty()) return ::operator new(cls * kClassSize);
    void* block = list.back();
    list.pop_back();
    return block;
}

void ObjectMemory::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(size);
    if (kPoolBlocks && cls < kClassCount && !t_listsGone) {
        try {
            Lists().free[cls].push_back(block);
            return;
        } catch (...) {
        }
    }
    ::operator delete(block);
}

} // namespace engine
