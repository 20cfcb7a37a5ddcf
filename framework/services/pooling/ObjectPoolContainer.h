#pragma once

#include <utility>

namespace Kivo {

// One slot of an object pool: the pooled item and its taken mark. The item is
// set when the slot is made; the mark changes only through Consume and Release.
template <class T>
class ObjectPoolContainer {
public:
    ObjectPoolContainer() = default;

    const T& item() const { return _item; }
    void SetItem(T item) { _item = std::move(item); }

    bool Used() const { return _used; }
    void Consume() { _used = true; }
    void Release() { _used = false; }

private:
    T _item{};
    bool _used = false;
};

} // namespace Kivo
