#include "engine/core/ObjectMemory.h"

#include <mutex>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPoolBlocks = false;
#else
constexpr bool kPoolBlocks = true;
#endif

constexpr std::size_t kClassSize = 16;   // the heap's own alignment
constexpr std::size_t kClassCount = 64;  // blocks up to 1 KiB are kept
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::align_val_t kChunkAlignment{64};

struct FreeBlock {
    FreeBlock* next;
};

// One size class of one thread: the blocks handed back, and the part of the
// newest chunk not carved yet. Blocks carved one after another lie side by
// side, so objects of one kind made together are walked in address order.
struct ClassBlocks {
    FreeBlock* free;
    char* next;
    char* end;
};

// Plain data with no destructor: it stays usable while the thread's other
// thread-locals (and, on the main thread, the statics) die and free objects.
struct ThreadBlocks {
    ClassBlocks classes[kClassCount];
};
thread_local ThreadBlocks t_blocks;

// Blocks on the lists of threads that ended, waiting for a thread that needs
// more of their class. Never destroyed: threads may end after the statics.
struct Orphans {
    std::mutex mutex;
    FreeBlock* lists[kClassCount] = {};
};

Orphans& TheOrphans() {
    static Orphans* orphans = new Orphans();
    return *orphans;
}

FreeBlock* Append(FreeBlock* list, FreeBlock* tail) {
    if (!list) return tail;
    FreeBlock* last = list;
    while (last->next) last = last->next;
    last->next = tail;
    return list;
}

// Hands the thread's free blocks to the orphans when the thread ends. Chunks
// are never returned to the heap, so a block stays valid wherever it goes.
struct ThreadExit {
    ThreadExit() = default;
    ThreadExit(const ThreadExit&) = delete;
    ThreadExit& operator=(const ThreadExit&) = delete;
    ~ThreadExit() {
        Orphans& orphans = TheOrphans();
        const std::lock_guard lock(orphans.mutex);
        for (std::size_t cls = 0; cls < kClassCount; ++cls) {
            ClassBlocks& blocks = t_blocks.classes[cls];
            orphans.lists[cls] = Append(blocks.free, orphans.lists[cls]);
            blocks.free = nullptr;
        }
    }
};

void WatchThreadExit() {
    thread_local ThreadExit watch;
    (void)watch;
}

std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize; }

// The slow path: a class with nothing free and its chunk used up takes the
// orphans of its class, or carves a new chunk.
void* Refill(ClassBlocks& blocks, std::size_t cls) {
    WatchThreadExit();
    {
        Orphans& orphans = TheOrphans();
        const std::lock_guard lock(orphans.mutex);
        if (FreeBlock* taken = orphans.lists[cls]) {
            orphans.lists[cls] = nullptr;
            blocks.free = taken->next;
            return taken;
        }
    }
    char* chunk = static_cast<char*>(::operator new(kChunkSize, kChunkAlignment));
    const std::size_t blockSize = cls * kClassSize;
    blocks.next = chunk + blockSize;
    blocks.end = chunk + kChunkSize - kChunkSize % blockSize;
    return chunk;
}

} // namespace

void* ObjectMemory::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (!kPoolBlocks || cls >= kClassCount) return ::operator new(size);
    if (cls == 0) return Allocate(1);
    ClassBlocks& blocks = t_blocks.classes[cls];
    if (FreeBlock* block = blocks.free) {
        blocks.free = block->next;
        return block;
    }
    if (blocks.next != blocks.end) {
        void* block = blocks.next;
        blocks.next += cls * kClassSize;
        return block;
    }
    return Refill(blocks, cls);
}

void ObjectMemory::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(size);
    if (!kPoolBlocks || cls >= kClassCount) {
        ::operator delete(block);
        return;
    }
    if (cls == 0) return Free(block, 1);
    ClassBlocks& blocks = t_blocks.classes[cls];
    if (!blocks.free) WatchThreadExit();  // a thread that only frees hands its blocks on too
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = blocks.free;
    blocks.free = freed;
}

} // namespace engine
