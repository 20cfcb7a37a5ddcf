#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// A generational handle into the object table. A (index, generation) pair is
// never reused within a run; generation 0 is the null handle.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

// The table every engine object has a slot in. Resolving a handle is main
// thread only; copying handles is safe anywhere.
class ObjectTable {
public:
    static ObjectHandle Allocate(Object* object);
    // A slot with no object yet: cloning reserves the handles of a copy before
    // its objects are constructed, so references can be pointed at them.
    static ObjectHandle Reserve();
    static void Bind(ObjectHandle handle, Object* object);
    // The object is dead from now on: every handle to it resolves to null.
    static void Release(ObjectHandle handle);

    static Object* Resolve(ObjectHandle handle) {
        if (handle.index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Asks for the handle's slot ahead of a Resolve (a walk over many handles).
    static void Prefetch(ObjectHandle handle) {
        if (handle.index < _slots.size()) __builtin_prefetch(&_slots[handle.index]);
    }
    // Replaces the object behind a live handle (a transform converted in place).
    static void Rebind(ObjectHandle handle, Object* object);

    static size_t LiveCount();
    // How many handles have been released so far: a reader that saw the same
    // count before knows no object it resolved since has died.
    static uint64_t ReleaseCount() { return _releases; }

private:
    struct Slot {
        Object* object;
        uint32_t generation;  // 0 while free
    };
    inline static std::vector<Slot> _slots{Slot{nullptr, 0}};  // slot 0 stays null
    inline static std::vector<uint32_t> _free;
    inline static uint32_t _nextGeneration = 1;
    inline static size_t _live = 0;
    inline static uint64_t _releases = 0;
};

} // namespace engine
