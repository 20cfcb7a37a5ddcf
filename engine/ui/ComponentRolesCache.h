#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

// What the UI needs to know about one object's components (which of them
// lay out, which filter raycasts), worked out with type tests once and kept
// until a component anywhere joins, leaves, or changes whether it is active
// and enabled (Component::stateVersion()). A steady screen asks no type
// questions at all.
//
// Answers are kept densely, in the order objects are first asked about (a
// tree asked about in walk order finds its answers side by side in memory),
// and found through a small table indexed by the key object's table slot:
// an index, never a hash. A deque: an answer handed out stays in place while
// the store grows for other objects.
template <class Key, class Roles>
class ComponentRolesCache {
public:
    // The roles for `key`, filled by `fill(key, roles)` when not known or out
    // of date. `hold` (non-zero) names a pass within which an answer, once
    // given, stands to the end whatever changes meanwhile.
    template <class Fill>
    const Roles& Get(const Key* key, Fill&& fill, std::uint64_t hold = 0) {
        const std::uint32_t slot = key ? key->handle().index : 0;
        if (slot == 0) {
            fill(key, _none);
            return _none;
        }
        Entry& entry = EntryFor(slot);
        const std::uint64_t version = Component::stateVersion();
        if (entry.owner != key || (entry.version != version && !(hold != 0 && entry.hold == hold))) {
            fill(key, entry.roles);
            entry.owner = key;
            entry.version = version;
            entry.hold = hold;
        }
        return entry.roles;
    }

    void Clear() {
        _entryOfSlot.clear();
        _entries.clear();
    }

private:
    struct Entry {
        const Key* owner = nullptr;
        std::uint64_t version = 0;  // Component::stateVersion() when filled; 0: never
        std::uint64_t hold = 0;     // the pass it was filled in; 0: none
        Roles roles;
    };

    // A slot keeps its entry when its object dies: the next object in the
    // slot refills it (the owner differs).
    Entry& EntryFor(std::uint32_t slot) {
        if (slot >= _entryOfSlot.size()) _entryOfSlot.resize(slot + 1 + slot / 2, 0);
        std::uint32_t& index = _entryOfSlot[slot];
        if (index == 0) {
            _entries.emplace_back();
            index = static_cast<std::uint32_t>(_entries.size());
        }
        return _entries[index - 1];
    }

    std::vector<std::uint32_t> _entryOfSlot;  // entry index + 1 per slot; 0: none yet
    std::deque<Entry> _entries;
    Roles _none;  // for a missing object
};

} // namespace engine
