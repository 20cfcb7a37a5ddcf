#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A subscription token returned by Event::Add.
struct EventToken {
    uint64_t id = 0;
    bool IsNull() const { return id == 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;
};

// A list of callbacks (the counterpart of an event field). Invoke walks a
// fixed length: callbacks removed meanwhile are skipped, callbacks added take
// part from the next invocation.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions are run-time state: a copied event starts empty.
    Event(const Event&) {}
    Event& operator=(const Event&) {
        Clear();
        return *this;
    }
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    EventToken Add(Callback callback) {
        if (!callback) return {};
        const EventToken token{++_nextId};
        _entries.push_back({token.id, std::make_shared<Callback>(std::move(callback))});
        return token;
    }
    bool Remove(EventToken token) {
        for (auto& e : _entries) {
            if (e.id == token.id && e.id != 0) {
                e.id = 0;
                e.callback = nullptr;
                _dirty = true;
                Tidy();
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : _entries) {
            e.id = 0;
            e.callback = nullptr;
        }
        _dirty = !_entries.empty();
        Tidy();
    }
    // A callback that throws stops the walk; the exception reaches the caller.
    void Invoke(Args... args) {
        struct WalkGuard {
            Event& event;
            explicit WalkGuard(Event& e) : event(e) { ++event._walking; }
            ~WalkGuard() {
                --event._walking;
                event.Tidy();
            }
        } guard(*this);
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (_entries[i].id == 0) continue;
            std::shared_ptr<Callback> callback = _entries[i].callback;  // survives its own removal
            (*callback)(args...);
        }
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : _entries) n += e.id != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Callback> callback;
    };
    void Tidy() {
        if (!_dirty || _walking > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
        _dirty = false;
    }

    std::vector<Entry> _entries;
    uint64_t _nextId = 0;
    int _walking = 0;
    bool _dirty = false;
};

} // namespace engine
