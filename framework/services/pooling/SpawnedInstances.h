#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Kivo {

// The instances a pool manager handed out and has not had back, each record
// at its object's table slot: finding an instance's record is an index, and a
// steady spawn/despawn cycle neither hashes nor allocates. The slots in use
// are listed apart, so walks and counts cost the instances out, not the table.
template <class Record>
class SpawnedInstances {
public:
    Record* Find(engine::ObjectHandle handle) {
        if (handle.index >= _slots.size()) return nullptr;
        Slot& slot = _slots[handle.index];
        return slot.used && slot.handle == handle ? &slot.record : nullptr;
    }
    const Record* Find(engine::ObjectHandle handle) const {
        return const_cast<SpawnedInstances*>(this)->Find(handle);
    }

    // The record kept for the handle, and whether it is the one given (false:
    // one was there already and stays).
    std::pair<Record*, bool> TryAdd(engine::ObjectHandle handle, Record record) {
        if (Record* existing = Find(handle)) return {existing, false};
        if (handle.index >= _slots.size()) _slots.resize(handle.index + 1);
        Slot& slot = _slots[handle.index];
        slot.handle = handle;
        slot.used = true;
        slot.record = std::move(record);
        slot.position = static_cast<std::uint32_t>(_used.size());
        _used.push_back(handle.index);
        return {&slot.record, true};
    }

    void Erase(engine::ObjectHandle handle) {
        if (Find(handle)) EraseSlot(handle.index);
    }

    template <class Predicate>
    void EraseIf(Predicate predicate) {
        // Backwards: the slot moved into an erased place was looked at already.
        for (std::size_t i = _used.size(); i-- > 0;)
            if (predicate(_slots[_used[i]].record)) EraseSlot(_used[i]);
    }

    // Visits (handle, record) of every instance out, in no particular order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (std::uint32_t index : _used) visit(_slots[index].handle, _slots[index].record);
    }

    std::size_t size() const { return _used.size(); }

    void Clear() {
        for (std::uint32_t index : _used) _slots[index] = Slot{};
        _used.clear();
    }

private:
    struct Slot {
        engine::ObjectHandle handle;
        std::uint32_t position = 0;  // in _used
        bool used = false;
        Record record{};
    };

    void EraseSlot(std::uint32_t index) {
        const std::uint32_t position = _slots[index].position;
        const std::uint32_t moved = _used.back();
        _used[position] = moved;
        _slots[moved].position = position;
        _used.pop_back();
        _slots[index] = Slot{};
    }

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _used;
};

} // namespace Kivo
