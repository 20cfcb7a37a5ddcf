#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The callback list of a UI control (a button's click, a toggle's change).
// Two kinds of listeners:
// - persistent ones, wired by the code that builds a screen or a template,
//   bound as (object, member function): they are part of the control, copied
//   with it when an object tree is cloned (a target inside the cloned tree
//   then points at its copy), and skipped while their target is dead;
// - run-time ones, added by scripts with AddListener: a copy starts without them.
// Invoke calls the persistent listeners first, then the run-time ones, each
// list over a fixed length (listeners added meanwhile wait for the next call).
template <class... Args>
class UIEvent {
public:
    using Callback = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : _persistent(other._persistent) {}
    UIEvent& operator=(const UIEvent& other) {
        _persistent = other._persistent;
        _runtime.Clear();
        return *this;
    }

    EventToken AddListener(Callback callback) { return _runtime.Add(std::move(callback)); }
    bool RemoveListener(EventToken token) { return _runtime.Remove(token); }
    // Removes the run-time listeners; persistent ones stay.
    void RemoveAllListeners() { _runtime.Clear(); }
    int GetRuntimeListenerCount() const { return static_cast<int>(_runtime.Count()); }

    template <class T>
    void AddPersistentListener(T* target, void (T::*method)(Args...)) {
        Persistent entry;
        entry.target = Ref<Object>(static_cast<Object*>(target));
        entry.call = [method](Object& object, Args... args) {
            if (T* typed = dynamic_cast<T*>(&object)) (typed->*method)(std::forward<Args>(args)...);
        };
        _persistent.push_back(std::move(entry));
    }
    int GetPersistentEventCount() const { return static_cast<int>(_persistent.size()); }
    Object* GetPersistentTarget(int index) const {
        if (index < 0 || index >= static_cast<int>(_persistent.size())) return nullptr;
        return _persistent[static_cast<size_t>(index)].target.Get();
    }
    void RemovePersistentListeners() { _persistent.clear(); }

    void Invoke(Args... args) {
        const size_t count = _persistent.size();
        for (size_t i = 0; i < count && i < _persistent.size(); ++i) {
            // Copied: a listener may rewire the list while it runs.
            const Persistent entry = _persistent[i];
            if (Object* target = entry.target.Get()) entry.call(*target, args...);
        }
        _runtime.Invoke(args...);
    }

private:
    struct Persistent {
        Ref<Object> target;
        std::function<void(Object&, Args...)> call;
    };

    std::vector<Persistent> _persistent;
    Event<Args...> _runtime;
};

} // namespace engine
