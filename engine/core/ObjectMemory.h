#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Memory for engine objects and the lists they keep (components, children),
// by size class. A game makes and drops the same kinds of objects over and
// over (prefab copies, pool warm-ups, screens): a freed block waits on its
// class's free list for the next object of that size, so steady creation and
// destruction stay off the heap. New blocks are carved in turn from chunks
// kept for the whole run, so objects of one kind made together lie side by
// side and a walk over them (the update list, a destroy pass) reads memory in
// order. Lists are per thread; a block may be freed on another thread than
// the one that took it, and the blocks of a thread that ends go to the next
// thread that needs their class. Off in sanitizer builds, so the sanitizer
// still sees every use after free.
class ObjectMemory {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

// The standard allocator interface over ObjectMemory, for the lists objects keep.
template <class T>
struct ObjectMemoryAllocator {
    using value_type = T;

    ObjectMemoryAllocator() = default;
    template <class U>
    ObjectMemoryAllocator(const ObjectMemoryAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(ObjectMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { ObjectMemory::Free(block, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const ObjectMemoryAllocator&, const ObjectMemoryAllocator<U>&) noexcept {
        return true;
    }
};

} // namespace engine
