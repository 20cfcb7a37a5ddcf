#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Console.h"
#include "engine/text/Format.h"
#include "framework/kernel/Logg.h"
#include "framework/services/ServicesTexts.h"
#include "framework/services/pooling/ObjectPoolContainer.h"
#include "framework/services/pooling/PoolItemTraits.h"

namespace Kivo {

// A pool of items made by a factory. Slots are probed in rotation, starting
// after the last slot probed; when none is free the pool grows by one slot.
// It never shrinks on its own. A slot whose item is missing (none, or an
// engine object that has been destroyed) is dropped by the first probe that
// meets it.
//
// A taken item is listed on its slot. An index from item to slot, kept as
// slots come and go, finds the slot of an item given back, so a steady
// take/release cycle neither touches the heap nor hashes on taking. When an
// item sits in more than one slot (a factory that hands out the same item
// twice), items are found by walking the slots instead, and the slot taken
// last is the one an item is listed in.
template <class T>
class ObjectPool {
public:
    using FactoryFunc = std::function<T()>;
    // Told about every slot a probe drops because its item went missing, with
    // the slot's taken mark, after the slot is gone.
    using MissingItemHandler = std::function<void(const T& item, bool wasUsed)>;

    ObjectPool(FactoryFunc factoryFunc, int initialSize) : _factoryFunc(std::move(factoryFunc)) {
        const int size = std::max(initialSize, 0);
        _listPool.reserve(static_cast<size_t>(size));
        _slotOfItem.reserve(static_cast<size_t>(size));
        Warm(size);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int Count() const { return static_cast<int>(_listPool.size()); }
    // Items listed as taken.
    int CountUsedItems() const { return _listedCount; }

    // An item taken, with the position of its slot at the time: a hint that
    // spares the look-up when the item is given back (-1: none).
    struct Taken {
        T item{};
        int slot = -1;
    };

    // The next free item, marked taken; grows the pool when none is free.
    // None (a default T) when the factory gives no item.
    T GetItem() { return Take().item; }

    Taken Take() {
        ObjectPoolContainer<T>* container = nullptr;
        int position = -1;
        bool probed = false;
        for (int counter = 0; counter < Count(); ++counter) {
            _lastIndex = _lastIndex + 1 < Count() ? _lastIndex + 1 : 0;
            ObjectPoolContainer<T>& slot = *_listPool[static_cast<size_t>(_lastIndex)];
            if (PoolItemTraits::IsMissing(slot.item())) {
                DropSlotAt(_lastIndex);
                --_lastIndex;  // the next probe looks at the slot that moved into this place
                continue;
            }
            if (slot.Used()) continue;
            container = &slot;
            position = _lastIndex;
            probed = true;
            break;
        }

        if (!container) {
            engine::Console::LogWarning(std::string(Texts::kPoolNoAvailablePrefix) + PoolItemTraits::TypeName<T>() +
                                        std::string(Texts::kPoolNoAvailableSuffix));
            container = CreateContainer();
            position = Count() - 1;
        }

        container->Consume();
        // A probed slot was seen live just now; a made one is looked at.
        if (probed || !PoolItemTraits::IsMissing(container->item())) {
            List(*container);
            return Taken{container->item(), position};
        }
        // The slot stays taken; a later probe that meets it drops it.
        engine::Console::LogError(Texts::kPoolNullItem);
        return Taken{};
    }

    // Frees the item's slot again.
    void ReleaseItem(const T& item) { ReleaseItem(item, -1); }
    // The same, trying the slot `slotHint` first (where Take found the item;
    // slots move when others are dropped, so the hint is checked).
    void ReleaseItem(const T& item, int slotHint) {
        ObjectPoolContainer<T>* slot = ListedSlotAt(slotHint, item);
        if (!slot) slot = ListedSlotOf(item);
        if (!slot) {
            Logg::LogWarning(std::string(Texts::kPoolDoesNotContain) + PoolItemTraits::Text(item));
            return;
        }
        slot->Release();
        --_listedCount;
    }

    // Adds slots when fewer than a fifth of the slots hold an item.
    void AutoRefillIfNeeded() {
        int live = 0;
        for (const auto& slot : _listPool)
            if (!PoolItemTraits::IsMissing(slot->item())) ++live;
        if (Count() == 0 || static_cast<float>(live) / static_cast<float>(Count()) < 0.2f)
            Refill(std::max(1, Count() / 2));
    }

    // Adds `amount` free slots.
    void Refill(int amount = 1) {
        for (int i = 0; i < amount; ++i) CreateContainer();
        engine::Console::Log(engine::Format(Texts::kPoolRefilledFormat, amount, PoolItemTraits::TypeName<T>()));
    }

    // The items of every slot in slot order, taken or free.
    std::vector<T> GetAllItems() const {
        std::vector<T> items;
        items.reserve(_listPool.size());
        for (const auto& slot : _listPool) items.push_back(slot->item());
        return items;
    }

    // Destroys every item that is a scene object or a component's scene
    // object, taken or free, and removes every slot.
    void DestroyAndClean() {
        for (int i = Count() - 1; i >= 0; --i) {
            PoolItemTraits::DestroySceneObject(_listPool[static_cast<size_t>(i)]->item());
            TakeSlotAt(i);
        }
        Logg::Log(engine::Format(Texts::kPoolCleanedFormat, Count()));
    }

    // Forgets every slot and taken entry without destroying anything.
    void Clear() {
        for (auto& slot : _listPool) slot->Release();
        _listPool.clear();
        ForgetIndex();
    }

    // Drops the slot that holds `item`, taken or free, without destroying it.
    // False when no slot holds it.
    bool RemoveItem(const T& item) {
        for (int i = 0; i < Count(); ++i) {
            if (!(_listPool[static_cast<size_t>(i)]->item() == item)) continue;
            TakeSlotAt(i);
            // Keep the rotation where it was relative to the remaining slots.
            if (i <= _lastIndex) --_lastIndex;
            return true;
        }
        return false;
    }

    // Whether a taken entry exists for the item.
    bool IsUsed(const T& item) const { return ListedSlotOf(item) != nullptr; }

    void SetMissingItemHandler(MissingItemHandler handler) { _onMissingItem = std::move(handler); }

private:
    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i) CreateContainer();
    }

    // Makes a free slot holding a new item from the factory, at the end.
    ObjectPoolContainer<T>* CreateContainer() {
        auto container = std::make_unique<ObjectPoolContainer<T>>();
        // The factory may run code that uses this pool (a copy that wakes at
        // once), so the slot is appended only once its item exists.
        container->SetItem(_factoryFunc ? _factoryFunc() : T{});
        ObjectPoolContainer<T>* made = container.get();
        _listPool.push_back(std::move(container));
        Index(made);
        return made;
    }

    // ---- the item-to-slot index ----

    void Index(ObjectPoolContainer<T>* slot) {
        // An empty item is never listed, so it needs no entry.
        if (_itemsShared || PoolItemTraits::IsNull(slot->item())) return;
        if (!_slotOfItem.try_emplace(slot->item(), slot).second) {
            _itemsShared = true;
            _slotOfItem.clear();
        }
    }

    // The slot at `position` when the item is listed in it; null otherwise.
    // An item is listed in one slot at most, so a match is the answer.
    ObjectPoolContainer<T>* ListedSlotAt(int position, const T& item) const {
        if (position < 0 || position >= Count()) return nullptr;
        ObjectPoolContainer<T>* slot = _listPool[static_cast<size_t>(position)].get();
        return slot->Listed() && slot->item() == item ? slot : nullptr;
    }

    // The slot the item is listed as taken in; null when none.
    ObjectPoolContainer<T>* ListedSlotOf(const T& item) const {
        if (!_itemsShared) {
            auto found = _slotOfItem.find(item);
            return found != _slotOfItem.end() && found->second->Listed() ? found->second : nullptr;
        }
        for (const auto& slot : _listPool)
            if (slot->Listed() && slot->item() == item) return slot.get();
        return nullptr;
    }

    // Lists a slot just taken; another slot listed for the same item is not any more.
    void List(ObjectPoolContainer<T>& taken) {
        if (_itemsShared)
            for (const auto& slot : _listPool)
                if (slot.get() != &taken && slot->Listed() && slot->item() == taken.item()) {
                    slot->SetListed(false);
                    --_listedCount;
                }
        if (taken.Listed()) return;
        taken.SetListed(true);
        ++_listedCount;
    }

    void ForgetIndex() {
        _slotOfItem.clear();
        _itemsShared = false;
        _listedCount = 0;
    }

    // Removes the slot at `index` with its listing and index entry.
    std::unique_ptr<ObjectPoolContainer<T>> TakeSlotAt(int index) {
        std::unique_ptr<ObjectPoolContainer<T>> slot = std::move(_listPool[static_cast<size_t>(index)]);
        _listPool.erase(_listPool.begin() + index);
        if (slot->Listed()) --_listedCount;
        if (_listPool.empty()) {
            ForgetIndex();
        } else if (!_itemsShared) {
            auto found = _slotOfItem.find(slot->item());
            if (found != _slotOfItem.end() && found->second == slot.get()) _slotOfItem.erase(found);
        }
        return slot;
    }

    void DropSlotAt(int index) {
        std::unique_ptr<ObjectPoolContainer<T>> slot = TakeSlotAt(index);
        if (_onMissingItem) _onMissingItem(slot->item(), slot->Used());
    }

    std::vector<std::unique_ptr<ObjectPoolContainer<T>>> _listPool;
    std::unordered_map<T, ObjectPoolContainer<T>*> _slotOfItem;
    // Some item sits in more than one slot: found by walking, the index unused
    // until the pool is empty again.
    bool _itemsShared = false;
    int _listedCount = 0;
    FactoryFunc _factoryFunc;
    MissingItemHandler _onMissingItem;
    std::int32_t _lastIndex = 0;
};

} // namespace Kivo
