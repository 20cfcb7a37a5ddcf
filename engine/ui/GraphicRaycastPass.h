#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// One raycast of a canvas: a screen point seen through one camera. While a
// pass runs, answers that depend only on a transform and that point (does the
// walk up from this transform let the point through; the transform's world
// rotation) are worked out once per transform and shared by every graphic
// below it, so a deep stack of hit graphics walks each ancestor once.
// Nothing is kept from one pass to the next: a change between two raycasts
// is always seen. Main thread only; passes may nest (a filter that raycasts
// again), the inner one hiding the outer until it ends.
class GraphicRaycastPass {
public:
    GraphicRaycastPass(Vector2 screenPoint, const Camera* camera);
    ~GraphicRaycastPass();
    GraphicRaycastPass(const GraphicRaycastPass&) = delete;
    GraphicRaycastPass& operator=(const GraphicRaycastPass&) = delete;

    // The pass running now when it is for this point and camera, else null.
    static const GraphicRaycastPass* For(Vector2 screenPoint, const Camera* camera);

    // Unique for the run: answers stored under it are never mistaken for another pass's.
    std::uint64_t id() const { return _id; }

private:
    Vector2 _screenPoint;
    const Camera* _camera = nullptr;
    std::uint64_t _id = 0;
    const GraphicRaycastPass* _outer = nullptr;
};

// An answer per transform for one pass, found by the transform's object slot
// (an index, never a hash). A value from another pass, or from an earlier
// owner of the slot, reads as a fresh default.
template <class Value>
class PerTransformMemo {
public:
    // The stored value for `t` in the pass, default-constructed when there is
    // none yet. The reference holds until the next call (the store may grow).
    Value& At(const Transform* t, std::uint64_t pass) {
        const std::uint32_t slot = t->handle().index;
        if (slot >= _entries.size()) _entries.resize(slot + 1 + slot / 2);
        Entry& entry = _entries[slot];
        if (entry.pass != pass || entry.owner != t) {
            entry.pass = pass;
            entry.owner = t;
            entry.value = Value();
        }
        return entry.value;
    }

    void Clear() { _entries.clear(); }

private:
    struct Entry {
        std::uint64_t pass = 0;  // 0: never filled (passes count from 1)
        const Transform* owner = nullptr;
        Value value{};
    };
    std::vector<Entry> _entries;
};

} // namespace engine
