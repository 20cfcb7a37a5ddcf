#pragma once

#include <utility>

namespace Kivo {

// One slot of an object pool: the pooled item, its taken mark, and whether the
// slot is the one its item is listed as taken in (an item held by several
// slots is listed for the last of them taken). The item is set when the slot
// is made; the marks change only through Consume, List and Release.
template <class T>
class ObjectPoolContainer {
public:
    ObjectPoolContainer() = default;

    const T& item() const { return _item; }
    void SetItem(T item) { _item = std::move(item); }

    bool Used() const { return _used; }
    void Consume() { _used = true; }
    void Release() {
        _used = false;
        _listed = false;
    }

    bool Listed() const { return _listed; }
    void SetListed(bool listed) { _listed = listed; }

private:
    T _item{};
    bool _used = false;
    bool _listed = false;
};

} // namespace Kivo
