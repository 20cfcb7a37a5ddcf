#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace Kivo {

// A duplicate-free list; insertion order is execution order. It holds the
// items only (for pointers: references to objects owned elsewhere).
// Adding or removing during Execute is safe: an item added joins the next
// run, an item removed is not called again.
template <class T>
class UpdateContainer {
public:
    const std::vector<T>& GetUpdates() const { return _updates; }

    void Add(const T& item) {
        if (std::find(_updates.begin(), _updates.end(), item) == _updates.end()) _updates.push_back(item);
    }
    void Remove(const T& item) {
        auto it = std::find(_updates.begin(), _updates.end(), item);
        if (it != _updates.end()) _updates.erase(it);
    }
    void Execute(const std::function<void(const T&)>& action) {
        if (!action) return;
        // Walk a snapshot; before each call check that the item is still in.
        const std::vector<T> snapshot = _updates;
        for (const T& item : snapshot) {
            if (std::find(_updates.begin(), _updates.end(), item) == _updates.end()) continue;
            action(item);
        }
    }

private:
    std::vector<T> _updates;
};

} // namespace Kivo
