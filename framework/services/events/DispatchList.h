#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

namespace Kivo {

// An ordered list of comparable callbacks that may be changed while it is
// being walked. A walk covers the entries present when it starts: entries
// removed meanwhile are skipped, entries added take part from the next walk.
// Removed entries stay in place as tombstones until the outermost walk ends,
// so indices stay valid and a running callback is never destroyed under
// itself; a deque keeps the entries where they are when more are appended.
template <class Callback>
class DispatchList {
public:
    void Add(Callback callback) {
        _entries.push_back(Entry{std::move(callback), false});
        ++_live;
    }

    // Whether a live entry equals `callback`.
    bool Contains(const Callback& callback) const {
        for (const Entry& entry : _entries)
            if (!entry.removed && entry.callback == callback) return true;
        return false;
    }

    // Removes the earliest live entry equal to `callback`; false when none is.
    bool Remove(const Callback& callback) {
        for (size_t i = 0; i < _entries.size(); ++i) {
            Entry& entry = _entries[i];
            if (entry.removed || !(entry.callback == callback)) continue;
            --_live;
            if (_walks > 0) {
                entry.removed = true;
                _hasTombstones = true;
            } else {
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    void Clear() {
        _live = 0;
        if (_walks > 0) {
            for (Entry& entry : _entries) entry.removed = true;
            _hasTombstones = !_entries.empty();
        } else {
            _entries.clear();
        }
    }

    size_t Count() const { return _live; }
    bool Empty() const { return _live == 0; }

    // Calls every live entry with the arguments, in list order. An exception
    // from a callback ends the walk and reaches the caller; the list stays
    // consistent.
    template <class... Args>
    void Invoke(Args&&... args) {
        WalkScope scope(*this);
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = _entries[i];
            if (entry.removed) continue;
            entry.callback(args...);
        }
    }

private:
    struct Entry {
        Callback callback;
        bool removed;
    };

    class WalkScope {
    public:
        explicit WalkScope(DispatchList& list) : _list(list) { ++_list._walks; }
        ~WalkScope() {
            if (--_list._walks == 0 && _list._hasTombstones) _list.Compact();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        DispatchList& _list;
    };

    void Compact() {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                       _entries.end());
        _hasTombstones = false;
    }

    std::deque<Entry> _entries;
    size_t _live = 0;
    int _walks = 0;
    bool _hasTombstones = false;
};

} // namespace Kivo
