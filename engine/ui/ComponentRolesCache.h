#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// What the UI needs to know about one object's components (which of them
// lay out, which filter raycasts), worked out with type tests once and kept
// until a component anywhere joins, leaves, or changes whether it is active
// and enabled (Component::stateVersion()). A steady screen asks no type
// questions at all.
//
// One entry per object-table slot of the objects asked about, so finding an
// object's answer is an index, not a hash. A deque: an answer handed out stays
// in place while the table grows for other objects.
template <class Roles>
class ComponentRolesCache {
public:
    // The object's roles, filled by `fill(gameObject, roles)` when not known
    // or out of date. `hold` (non-zero) names a pass within which an answer,
    // once given, stands to the end whatever changes meanwhile.
    template <class Fill>
    const Roles& Get(const GameObject* gameObject, Fill&& fill, std::uint64_t hold = 0) {
        const std::uint32_t slot = gameObject ? gameObject->handle().index : 0;
        if (slot == 0) {
            fill(gameObject, _none);
            return _none;
        }
        if (slot >= _entries.size()) _entries.resize(slot + 1);
        Entry& entry = _entries[slot];
        const std::uint64_t version = Component::stateVersion();
        const bool held = hold != 0 && entry.hold == hold;
        if (entry.owner != gameObject || (entry.version != version && !held)) {
            fill(gameObject, entry.roles);
            entry.owner = gameObject;
            entry.version = version;
            entry.hold = hold;
        }
        return entry.roles;
    }

    void Clear() { _entries.clear(); }

private:
    struct Entry {
        const GameObject* owner = nullptr;
        std::uint64_t version = 0;  // Component::stateVersion() when filled; 0: never
        std::uint64_t hold = 0;     // the pass it was filled in; 0: none
        Roles roles;
    };
    std::deque<Entry> _entries;
    Roles _none;  // for a missing object
};

} // namespace engine
