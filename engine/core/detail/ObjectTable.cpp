/*
 * Slots are recycled last-freed first, and one generation counter serves the whole table, so a
 * reused slot gets a new number and handles to its former object stop matching.
 */
#include "engine/core/detail/ObjectTable.h"

namespace engine {

ObjectHandle ObjectTable::Reserve() {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back(Slot{nullptr, 0});
    }
    Slot& slot = _slots[index];
    slot.object = nullptr;
    slot.generation = _nextGeneration++;
    // Zero marks a free slot, so the counter skips it on wrapping.
    if (_nextGeneration == 0) _nextGeneration = 1;
    // Counts as live even before Bind gives it an object.
    ++_live;
    return ObjectHandle{index, slot.generation};
}

ObjectHandle ObjectTable::Allocate(Object* object) {
    ObjectHandle handle = Reserve();
    _slots[handle.index].object = object;
    return handle;
}

void ObjectTable::Bind(ObjectHandle handle, Object* object) {
    if (handle.index < _slots.size() && _slots[handle.index].generation == handle.generation)
        _slots[handle.index].object = object;
}

void ObjectTable::Rebind(ObjectHandle handle, Object* object) { Bind(handle, object); }

void ObjectTable::Release(ObjectHandle handle) {
    if (handle.IsNull() || handle.index >= _slots.size()) return;
    Slot& slot = _slots[handle.index];
    // A second release of the same handle ends here; otherwise its index would be listed free
    // twice and two objects could share the slot.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    slot.generation = 0;
    _free.push_back(handle.index);
    --_live;
    ++_releases;
}

size_t ObjectTable::LiveCount() { return _live; }

} // namespace engine
